#include "lessons/GuideUndo.h"

#include "engine/Action.h"
#include "lessons/GuideHand.h"
#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Touch.h"

using namespace engine;

namespace {
constexpr int kUndoStep = 4;     // waiting for the finger to lift on the pressed undo button
constexpr int kUndoneCell = 3;   // where the undo takes the boy back to
constexpr int kUndoneObject = 2; // the candy of the wrong move, shown again
const std::vector<int> kWalkToGirl = {6, 7, 4, 5, 2, 1};
} // namespace

Ptr<GuideUndo> GuideUndo::create() {
    Ptr<GuideUndo> layer(new GuideUndo());
    return layer->init() ? layer : nullptr;
}

GuideUndo::GuideUndo()
    : GuideItem({"You received 2 undo item.",
                 "With this item, you can turn back 1 move.",
                 "Oops! We make a wrong move, try again. Use undo item to turn back.",
                 0,
                 {3, 4},
                 9,
                 2,
                 &Database::undoCount,
                 Balance::MostUndos,
                 &Database::guideUndoDone}) {}

// The walk to the girl starts at the step where the undo is waited for,
// once the undo is made.
void GuideUndo::touchAfterButton(const Touch& touch) {
    if (undone_) {
        walkAfterItem(touch, kUndoStep, kWalkToGirl, -1);
    }
}

// Only a finger lifted on the undo button undoes; lifted elsewhere, the
// button stays pressed and the lesson waits.
void GuideUndo::liftAfterButton(const Touch& touch) {
    if (step != kUndoStep || !isTouched(touch, undoButton)) {
        return;
    }
    releaseItemButton();
    undone_ = true;
    // The queue is dropped, so that a boy still on his way does not walk on.
    clearWalkQueue();
    boyHead->stopAllActions();
    boyHead->runAction(MoveTo::create(kQuickHand, centreOfCell(kUndoneCell)));
    if (objects.size() > kUndoneObject) {
        objects[kUndoneObject]->setVisible(true);
    }
    useLessonItem();
    say("Allright, follow me.");
    steadyHand();
    // Round the board and onto the girl.
    std::vector<HandLeg> legs;
    for (auto cell = kWalkToGirl.begin(); cell + 1 != kWalkToGirl.end(); ++cell) {
        legs.push_back({centreOfCell(*cell), kQuickHand});
    }
    legs.push_back({girlHead->getPosition(), kQuickHand});
    loopHand(*hand, centreOfCell(kUndoneCell), legs, centreOfCell(kUndoneCell));
}

// The undo lesson alone asks the sound setting.
void GuideUndo::stepSound() {
    if (Database::getInstance()->getSoundFX()) {
        playLessonEffect("Audio/replace_scene.wav");
    }
}
