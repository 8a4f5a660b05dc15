#pragma once
// The popup over the board when a level ends, won or lost. It settles the
// level in the player record (the ad counter, a life back on a first win, the
// coins and diamonds, the lesson and level achievements), reports the result,
// and shows it: the winning or losing bear, the stars, the coins and diamonds.
// Home goes back to the map; next (or replay after a loss) goes on through
// the preparation popup, or to the lives store when no life is left.

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "widgets/ButtonX.h"

class ResultScreen : public engine::Layer {
  public:
    static engine::Ptr<ResultScreen> create();
    // Settles and shows the result of a level: the stars earned (0 when lost),
    // the whole seconds played, and the coins and diamonds collected.
    void LayerInit(int level, int stars, int seconds, int coins, int diamonds);
    void Update(float dt);

    int level() const { return level_; }
    int earnedStars() const { return earnedStars_; }
    int seconds() const { return seconds_; }
    // The coins and diamonds collected on the board, as handed over.
    int coins() const { return collectedCoins_; }
    int diamonds() const { return diamonds_; }
    // What this result credited: the coins collected plus the first-win bonus.
    int creditedCoins() const { return coins_; }
    bool isLastLevel() const { return isLastLevel_; }
    bool isWon() const { return earnedStars_ > 0; }
    // The level the buttons and Back lead to: the next after a win, the same after a loss.
    int targetLevel() const;

    ButtonX* homeButton() const { return homeButton_; }
    ButtonX* nextButton() const { return nextButton_; }
    engine::Label* coinLabel() const { return coinLabel_; }
    engine::Label* diamondLabel() const { return diamondLabel_; }

  protected:
    ResultScreen() = default;
    bool init() override;

  private:
    void countPlayForAd();
    void grantLessonAchievement();
    void grantLevelAchievement();
    void buildContent();

    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void onKeyReleased(engine::KeyCode key);
    void goOn();
    void goHome();

    ButtonX* homeButton_ = nullptr;
    ButtonX* nextButton_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* diamondLabel_ = nullptr;
    int earnedStars_ = 0;
    int seconds_ = 0;
    int level_ = 0;
    int coins_ = 0; // credited
    int collectedCoins_ = 0;
    int diamonds_ = 0;
    bool isLastLevel_ = false;
};
