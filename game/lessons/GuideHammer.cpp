/*
 * Supplies the hammer's own part of an item lesson: the constructor gives GuideItem the texts,
 * cells and player fields, and two handlers take over after the first press of the button. Both
 * read the shared step. A touch on the right cell moves it on, and the lift of that finger then
 * sees the new step and places the hand for it.
 */
#include "lessons/GuideHammer.h"

#include "board/Explosion.h"
#include "lessons/GuideHand.h"
#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Touch.h"

using namespace engine;

namespace {
// After the first press of the hammer: smash the first cell, press again,
// smash the second, then the last step to the girl.
constexpr int kFirstSmashStep = 9;
constexpr int kSecondPressStep = 10;
constexpr int kSecondSmashStep = 11;
constexpr int kLastStep = 12;
constexpr int kFirstTarget = 10;
constexpr int kSecondTarget = 9;
// Must stay the last cell of the walk given in the constructor, since the closing hand loop starts
// from it.
constexpr int kWrongMoveCell = 3; // where the first walk left the boy
constexpr int kGirlCell = 6;
const Color3B kGreyedOut{70, 70, 70};
} // namespace

Ptr<GuideHammer> GuideHammer::create() {
    Ptr<GuideHammer> layer(new GuideHammer());
    return layer->init() ? layer : nullptr;
}

// The pointers to Database members tell the shared lesson code which item count and which done
// flag belong to this lesson.
GuideHammer::GuideHammer()
    : GuideItem({"You received 2 hammer item.",
                 "With this item, you can turn pass 1 cell each item.",
                 "Oops! We make a wrong move, try again. Use hammer item to pass these cells.",
                 4,
                 {7, 8, 5, 2, 1, 0, 3},
                 kLastStep,
                 2,
                 &Database::hammerCount,
                 Balance::MostHammers,
                 &Database::guideHammerDone}) {}

void GuideHammer::touchAfterButton(const Touch& touch) {
    switch (step) {
    case kFirstSmashStep:
        if (touchesCell(touch, kFirstTarget)) {
            // The step moves on whether or not smash finds a candy, so the lesson cannot stall
            // here; a touch elsewhere leaves it waiting.
            step = kSecondPressStep;
            smash(kFirstTarget);
        }
        break;
    case kSecondPressStep:
        pressButtonStep(touch);
        break;
    case kSecondSmashStep:
        if (touchesCell(touch, kSecondTarget)) {
            step = kLastStep;
            smash(kSecondTarget);
        }
        break;
    case kLastStep:
        walkAfterItem(touch, kLastStep, {kGirlCell}, -1);
        break;
    default:
        break;
    }
}

void GuideHammer::liftAfterButton(const Touch& touch) {
    switch (step) {
    case kFirstSmashStep:
    case kSecondSmashStep:
        // The hammer is armed only when the finger lifts on its button.
        if (isTouched(touch, hammerButton)) {
            releaseItemButton();
            greyAllButTargets();
            // One branch serves both rounds: step 9 sends the hand to cell 10, step 11 to cell 9.
            pointHandAtCell(*hand, centreOfCell(step == kFirstSmashStep ? kFirstTarget : kSecondTarget));
        }
        break;
    case kSecondPressStep:
        pointHandAtButton(*hand, hammerButton->getPosition());
        break;
    // The second smash has already set this step, so the lift of that same touch starts the hand
    // moving from cell 3 to cell 6.
    case kLastStep:
        steadyHand();
        loopHandBetween(kWrongMoveCell, kGirlCell, kSlowHand);
        break;
    default:
        break;
    }
}

void GuideHammer::smash(int cell) {
    const Vec2 centre = centreOfCell(cell);
    for (auto& object : objects) {
        if (object->isVisible() && object->getPosition() == centre) {
            object->setVisible(false);
            ExploreParticleWithSprite(object, this);
            playLessonEffect("Audio/collected.wav");
            break;
        }
    }
    // Runs even when no candy matched, because it undoes the greying done when the hammer was
    // armed.
    whitenCells();
}

void GuideHammer::greyAllButTargets() {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Both targets stay white in both rounds, also the one already smashed.
        const bool target = i == kFirstTarget || i == kSecondTarget;
        cells[i]->setColor(target ? Color3B::white() : kGreyedOut);
    }
}

void GuideHammer::whitenCells() {
    for (auto& cell : cells) {
        cell->setColor(Color3B::white());
    }
}
