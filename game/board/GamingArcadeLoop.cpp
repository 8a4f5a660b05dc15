// The frame loop of a level: the clock, the star marks and the time bar, the
// boy's walk, the verdict, and half a second later the result popup.
#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "player/Database.h"

using namespace engine;

int GamingArcade::Rating() {
    // Strict: exactly one third of the time already costs the third star.
    if (elapsed < timeLimit / 3) {
        return 3;
    }
    if (elapsed < 2 * timeLimit / 3) {
        return 2;
    }
    return 1;
}

void GamingArcade::cellUpdate(float dt) {
    for (auto& cell : cells) {
        cell->Update(dt);
    }
}

void GamingArcade::Update(float dt) {
    // Nothing to play until MapInit has built a board.
    if (state == kFinished || !boardBuilt_) {
        return;
    }
    if (state == kWon || state == kLost) {
        finishLevel(dt);
        return;
    }

    if (elapsed < timeLimit) {
        if (elapsed <= timeLimit - dt) {
            elapsed += dt;
        } else {
            // Out of time: no stars and nothing earned.
            elapsed = timeLimit;
            showResult(0, 0, 0);
        }
    }
    updateStarMarks();
    updateTimeBar();
    // Once the time is up the level is over: no more walking, no second verdict.
    if (state == kPlaying || state == kDestinationEntered) {
        walkBoy();
        judgeArrivalAtGirl();
    }
    cellUpdate(dt);
    for (ButtonX* button : {undoButton.get(), resetButton.get(), hammerButton.get(), pauseButton.get()}) {
        button->Update(dt);
    }
}

void GamingArcade::updateStarMarks() {
    const int stars = Rating();
    if (stars == 2 && thirdStarMark->getColor() == Color3B::white()) {
        thirdStarMark->setColor(Color3B::gray());
    } else if (stars == 1 && secondStarMark->getColor() == Color3B::white()) {
        secondStarMark->setColor(Color3B::gray());
    }
}

// The middle piece grows to the right from the left cap with the time used
// (at the limit its horizontal scale equals its vertical one); the right cap
// moves with it.
void GamingArcade::updateTimeBar() {
    const float limit = timeLimit > 0 ? timeLimit : 1;
    timeBarMiddle->setScaleX(elapsed * timeBarMiddle->getScaleY() / limit);
    const float leftWidth = timeBarLeft->getBoundingBox().size.width;
    const float middleWidth = timeBarMiddle->getBoundingBox().size.width;
    const float rightWidth = timeBarRight->getBoundingBox().size.width;
    timeBarMiddle->setPositionX(timeBarLeft->getPositionX() + middleWidth / 2 + leftWidth / 2);
    timeBarRight->setPositionX(timeBarMiddle->getPositionX() + rightWidth / 2 + middleWidth / 2);
}

// Judged only when the drawn path ends at the girl: a boy who steps onto her
// just as her cell is undone walks back and the level goes on.
void GamingArcade::judgeArrivalAtGirl() {
    if (!board.isDestinationEntered() || cellIndexAt(boyHead->getPosition()) != board.destinationCell()) {
        return;
    }
    if (board.isAllCovered()) {
        state = kWon;
        playEffect("Audio/win.wav");
    } else {
        state = kLost;
        playEffect("Audio/lose.wav");
    }
}

// The captions show over the girl at once when the boy has reached her; the
// result waits for the end delay.
void GamingArcade::finishLevel(float dt) {
    if (boyHead->getPosition() == girlHead->getPosition()) {
        boyHead->setScale(0);
        girlHead->setScale(0);
        label18->setScale(1);
        labelNotForChild->setScale(1);
    }
    if (endTimer < endDelay) {
        endTimer += dt;
        return;
    }
    const bool won = state == kWon;
    if (won) {
        Database* record = Database::getInstance();
        if (chungCakes > 0) {
            record->addChungCake(chungCakes);
            chungCakes = 0;
        }
        if (papayas > 0) {
            record->addPapaya(papayas);
            papayas = 0;
        }
        if (watermelons > 0) {
            record->addWatermelon(watermelons);
            watermelons = 0;
        }
        if (isDarkLesson() && !record->guideDarkDone) {
            record->guideDarkDone = true;
        }
    }
    showResult(won ? Rating() : 0, won ? coinsEarned : 0, won ? diamondsEarned : 0);
}

void GamingArcade::showResult(int stars, int coins, int diamonds) {
    if (opener_) {
        opener_->showResult(level, stars, static_cast<int>(elapsed), coins, diamonds);
    }
    state = kFinished;
    pause();
}
