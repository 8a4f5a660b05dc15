#pragma once
// The popup over the board when a level ends, won or lost.

#include "engine/Layer.h"

class ResultScreen : public engine::Layer {
public:
    static engine::Ptr<ResultScreen> create();
    // Settles and shows the result of a level: the stars earned (0 when lost),
    // the whole seconds played, and the coins and diamonds collected.
    void LayerInit(int level, int stars, int seconds, int coins, int diamonds);

    int level() const { return level_; }
    int earnedStars() const { return earnedStars_; }
    int seconds() const { return seconds_; }
    int coins() const { return coins_; }
    int diamonds() const { return diamonds_; }

protected:
    ResultScreen() = default;

private:
    int level_ = 0;
    int earnedStars_ = 0;
    int seconds_ = 0;
    int coins_ = 0;
    int diamonds_ = 0;
};
