#pragma once
// The world map, the game's home screen: eight stacked pictures that scroll
// up and down, a button per level with its stars, the girl's head over the
// level to play next, the top bar of lives, diamonds and coins, the fruit
// counters and the buttons for options, achievements and leaderboards. It is
// always the child "select" of its scene. After a won level it records the
// stars, unlocks the next level with a short walk of the girl's head and can
// open the preparation popup for it.

#include "economy/EconomyScreens.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "widgets/ButtonWithStar.h"
#include "widgets/ButtonX.h"

#include <array>
#include <optional>
#include <vector>

class SelectLevelScreen : public engine::Layer {
  public:
    static engine::Ptr<SelectLevelScreen> create();
    // The map of a scene (its child "select"), or null.
    static SelectLevelScreen* inScene(engine::Node* scene);

    // Places the level buttons and the girl's head, records the stars of the
    // level played, scrolls the map and, when the player has just completed
    // the current level, unlocks `target` (and with `openNext` opens its
    // preparation popup afterwards).
    void GridInit(int level, int stars, int target, bool openNext);
    void ButtonInit();
    void Update(float dt);
    // Blocks touches, the Back key and scrolling while a popup is open.
    void Pause();
    void Resume();
    // Gives the target level's button its open look.
    void unLock();
    // Ends the unlock walk: opens the preparation popup for the target level
    // when asked to, else gives the map its input back.
    void goNext();

    // --- For the popups and tests -------------------------------------------
    bool isInputBlocked() const { return paused_; }
    engine::ScrollView* scrollView() const { return scrollView_; }
    // The button of a level (from 1), or null when that level has none.
    ButtonWithStar* levelButton(int level) const;
    engine::Sprite* girlHead() const { return girlHead_; }
    ButtonX* optionButton() const { return optionButton_; }
    ButtonX* achievementButton() const { return achievementButton_; }
    ButtonX* leaderboardButton() const { return leaderboardButton_; }
    engine::Sprite* lifeBar() const { return lifeBar_; }
    engine::Sprite* coinBar() const { return coinBar_; }
    engine::Sprite* diamondBar() const { return diamondBar_; }
    int currentLevel() const { return currentLevel_; }
    int targetLevel() const { return targetLevel_; }
    // True while the girl walks to a level just unlocked (then goNext follows).
    bool isUnlocking() const { return unlocking_; }
    // The height of the eight map pictures together.
    float mapHeight() const { return mapHeight_; }

  protected:
    SelectLevelScreen() = default;
    bool init() override;

  private:
    void requestAds();
    void buildMap();
    void buildTopBar();
    void placeLevelButtons();
    void placeGirlHead();
    void finishCurrentLevel();
    void showTargetLevel(bool betterStars);
    void scrollTo(const ButtonWithStar* button);
    void decodePartsNearView(float margin);
    // Where the head stands over a level's button.
    engine::Vec2 headSpotOver(const ButtonWithStar* button) const;

    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);
    bool followCornerButtons(const engine::Touch& touch);
    void followLevelButtons(const engine::Touch& touch);
    // The level (from 1) whose button is pressed and under the touch, or 0.
    int pressedLevelUnder(const engine::Touch& touch) const;
    void openStore(StoreTypeIs goods);
    void openOptions();
    void openPreparePopup(int level);

    engine::Size windowSize_;
    std::vector<engine::Sprite*> mapParts_;
    std::vector<std::size_t> undecodedParts_; // indices of mapParts_ still without their picture
    engine::ScrollView* scrollView_ = nullptr;
    std::vector<engine::Ptr<ButtonWithStar>> levelButtons_; // index i: level i + 1; null without a position
    engine::Sprite* lifeBar_ = nullptr;
    engine::Sprite* coinBar_ = nullptr;
    engine::Sprite* diamondBar_ = nullptr;
    engine::Label* lifeLabel_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    engine::Label* moneyLabel_ = nullptr;
    ButtonX* optionButton_ = nullptr;
    ButtonX* achievementButton_ = nullptr;
    ButtonX* leaderboardButton_ = nullptr;
    engine::Sprite* girlHead_ = nullptr;
    int currentLevel_ = 0;
    int targetLevel_ = 0;
    int earnedStars_ = 0;
    int level_ = 0;
    bool openNext_ = false;
    bool unlocking_ = false;
    bool paused_ = false;
    bool moved_ = false;
    std::optional<unsigned long> resumedOnFrame_; // the Back press that closed a popup is not the map's
    float buttonSize_ = 0;                        // s = W / 9
    float mapHeight_ = 0;
};
