#include "lessons/GuideReset.h"

#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Touch.h"

using namespace engine;

namespace {
constexpr int kStartCell = 4;
constexpr int kResetStep = 11; // waiting for the finger to lift on the pressed reset button
const std::vector<int> kWalkToGirl = {5, 2, 1, 0, 3, 6, 9, 10, 11, 8, 7};
} // namespace

Ptr<GuideReset> GuideReset::create() {
    Ptr<GuideReset> layer(new GuideReset());
    return layer->init() ? layer : nullptr;
}

GuideReset::GuideReset()
    : GuideItem({"You received 1 reset item.",
                 "With this item, you can turn back to start cell.",
                 "Oops! We make a wrong move so far, try again. Use reset item to turn back.",
                 kStartCell,
                 {5, 8, 11, 10, 9, 6, 3, 0, 1},
                 21,
                 1,
                 &Database::resetCount,
                 Balance::MostResets,
                 &Database::guideResetDone}) {}

// The walk to the girl starts once the reset is made; every loop of it
// starts again from the start cell.
void GuideReset::touchAfterButton(const Touch& touch) {
    if (reset_) {
        walkAfterItem(touch, kResetStep, kWalkToGirl, kStartCell);
    }
}

void GuideReset::liftAfterButton(const Touch& touch) {
    if (step != kResetStep || !isTouched(touch, resetButton)) {
        return;
    }
    releaseItemButton();
    reset_ = true;
    // Back on the start at once, with nothing left to walk.
    clearWalkQueue();
    boyHead->stopAllActions();
    boyHead->setPosition(centreOfCell(kStartCell));
    for (auto& object : objects) {
        object->setVisible(true);
    }
    useLessonItem();
    say("Allright, follow me.");
    steadyHand();
    loopHandThrough(kStartCell, kWalkToGirl, kStartCell);
}
