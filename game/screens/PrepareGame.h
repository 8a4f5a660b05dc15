#pragma once
// The popup between choosing a level and playing it: the level's number and
// stars, the undo and reset items with the number owned, and the play button.
// From here the player starts the level (or its lesson), opens the shop of an
// item, or closes it and goes back to the map. With no life left, play opens
// the lives store over the popup instead.

#include "economy/EconomyScreens.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "widgets/ButtonX.h"

#include <array>

class PrepareGame : public engine::Layer {
  public:
    static engine::Ptr<PrepareGame> create();
    // Builds the popup for a level (from 1).
    void LayerInit(int level);
    void Update(float dt);
    // Brings an item slot to life when its unlock tint has finished.
    void callbackTintTo(ButtonX* button);

    int level() const { return level_; }
    int reachedLevel() const { return reachedLevel_; }
    ButtonX* closeButton() const { return closeButton_; }
    ButtonX* undoButton() const { return undoButton_; }
    ButtonX* resetButton() const { return resetButton_; }
    ButtonX* playButton() const { return playButton_; }
    engine::Label* undoCountLabel() const { return undoCountLabel_; }
    engine::Label* resetCountLabel() const { return resetCountLabel_; }
    engine::Sprite* undoPlus() const { return undoPlus_; }
    engine::Sprite* resetPlus() const { return resetPlus_; }
    const std::array<engine::Sprite*, 3>& stars() const { return stars_; }

  protected:
    PrepareGame() = default;
    bool init() override;

  private:
    struct ItemSlot {
        ButtonX* button;
        engine::Label* count;
        engine::Sprite* plus;
    };
    // A slot at (x, y) whose count keeps within `countSpace` to its right.
    ItemSlot addItemSlot(const std::string& image, float x, float y, int owned, float countSpace);
    void lockItemSlots();
    void runUnlock(ButtonX* button);

    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void close();
    void openShop(ShopItem item);
    void play();

    int level_ = 0;
    int levelStars_ = 0;
    int reachedLevel_ = 0;
    float u_ = 0;
    engine::Label* undoCountLabel_ = nullptr;
    engine::Label* resetCountLabel_ = nullptr;
    engine::Sprite* undoPlus_ = nullptr;
    engine::Sprite* resetPlus_ = nullptr;
    ButtonX* closeButton_ = nullptr;
    ButtonX* undoButton_ = nullptr;
    ButtonX* resetButton_ = nullptr;
    ButtonX* playButton_ = nullptr;
    std::array<engine::Sprite*, 3> stars_{};
};
