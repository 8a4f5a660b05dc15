// Placeholder until the result popup lands: keeps what it is handed.
#include "screens/ResultScreen.h"

engine::Ptr<ResultScreen> ResultScreen::create() { return engine::Ptr<ResultScreen>(new ResultScreen()); }

void ResultScreen::LayerInit(int level, int stars, int seconds, int coins, int diamonds) {
    level_ = level;
    earnedStars_ = stars;
    seconds_ = seconds;
    coins_ = coins;
    diamonds_ = diamonds;
}
