#pragma once
// The store: a popup that sells one kind of goods (lives, coins, diamonds or
// combos) as rows in a short scrolling list under the title "Recharge". The
// screen that opens it stops its own input and says what closing the store
// does (giving that screen its input back, which it finds by its own child
// name); closing does that, then removes the store.

#include "economy/EconomyScreens.h"
#include "economy/StoreItem.h"
#include "economy/StoreOpeningGrace.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "widgets/ButtonX.h"

#include <vector>

// The heights of the rows' centres in a list `listHeight` high, top first:
// a tenth of the height goes to the gaps above, between and below the rows.
std::vector<float> storeRowCentres(float listHeight, int count);

class Store : public engine::Layer {
  public:
    static engine::Ptr<Store> create();
    // Builds the popup and its rows for what the store sells.
    void LayerInit(StorePreviusScreenIs previous, StoreTypeIs type);
    // What the opener has closing the store do, before the store goes.
    void setWhenClosed(WhenClosed then) { whenClosed = std::move(then); }
    // Another store lies on top: the list ignores touches until Resume.
    void Pause() { storePaused = true; }
    void Resume() { storePaused = false; }
    void Update(float dt);

    bool isStorePaused() const { return storePaused; }
    StoreTypeIs getStoreType() const { return storeType; }
    StorePreviusScreenIs getPreviousScreen() const { return previousScreen; }
    ButtonX* getCloseButton() const { return closeButton; }
    engine::ScrollView* getList() const { return itemList; }
    const std::vector<engine::Ptr<StoreItem>>& getRows() const { return rows; }

  protected:
    Store() = default;
    bool init() override;

  private:
    void addRows();
    bool onListTouchBegan(const engine::Touch& touch);
    void onListTouch(const engine::Touch& touch);
    void onListTouchEnded(const engine::Touch& touch);
    // Where a row's button is on the screen now, following the list's scrolling.
    engine::Rect buttonRectOnScreen(const StoreItem& row) const;
    void grantFirstTouchAchievement();
    void close();

    bool storePaused = false;
    StoreOpeningGrace openingGrace; // a double tap's second tap does not reach the rows
    StoreTypeIs storeType = StoreTypeGold;
    StorePreviusScreenIs previousScreen = StorePreviusScreenMap;
    WhenClosed whenClosed;                    // from the opener; it resumes the opener
    ButtonX* closeButton = nullptr;           // a child of the store
    engine::ScrollView* itemList = nullptr;   // a child of the store
    std::vector<engine::Ptr<StoreItem>> rows; // top first
};
