#include "lessons/GuideItem.h"

#include "board/BoardImages.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"
#include "lessons/GuideHand.h"
#include "player/Database.h"
#include "util/Saturating.h"
#include "util/TextUtils.h"
#include "util/Touch.h"

#include <algorithm>

using namespace engine;

namespace {
constexpr int kFlowerParticles = 100;
constexpr int kFlowerZ = 23; // with the item buttons, over them (added later), under their counts (24)
} // namespace

void GuideItem::createBoard() {
    const float fontSize = messageFontSize();
    GamingArcade::createBoard();
    startWalkQueue();
    addBubbleWithMessage(script_.receivedText, fontSize);
    showLessonItems();
    flower_ = playFlower(*this, *itemButton());
    hand = boardSprite("images/old/hand.png");
    hand->setVisible(false);
    hand->setPosition(boyHead->getPosition());
    // As wide as the boy wherever it shows: on a cell or at a button.
    hand->setScale(scaleFor(boyHead->getBoundingBox().size.width, hand->getContentSize().width));
    addChild(hand, 30);
}

// A swirl of sparks on the item given while the gift is announced, so that
// it shows where the gift is; its count stays readable over it.
Ptr<ParticleSystem> GuideItem::playFlower(Node& layer, const Node& button) {
    auto flower = ParticleFlower::createWithTotalParticles(kFlowerParticles);
    if (auto texture = textures().addImage("meteor.png")) {
        flower->setTexture(texture);
    }
    flower->setPosition(button.getPosition());
    layer.addChild(flower, kFlowerZ);
    return flower;
}

void GuideItem::showLessonItems() {
    // A player holding none sees the button pressed; the lesson's items are there to use.
    itemButton()->setTouch(false, false);
    itemCountLabel()->setString(integer2string(lessonItems_));
    itemCountLabel()->setVisible(lessonItems_ > 0);
}

void GuideItem::useLessonItem() {
    lessonItems_ = std::max(0, lessonItems_ - 1);
    itemCountLabel()->setString(integer2string(lessonItems_));
}

// What the player held stays; the lesson's items are added, up to the most
// the player may hold (a count already above it is not lowered).
void GuideItem::markLessonDone(Database& record) {
    record.*script_.doneFlag = true;
    int& held = record.*script_.heldItems;
    const int most = record.balance(script_.mostHeldLine);
    held = std::max(held, std::min(saturatingAdd(held, lessonItems_), most));
}

// --- Touches ------------------------------------------------------------------------

void GuideItem::TouchCellControl(const Touch& touch) {
    if (step >= 1 && step < buttonStep()) {
        touchFirstWalk(touch);
    } else if (step == buttonStep()) {
        pressButtonStep(touch);
    } else if (step > buttonStep()) {
        touchAfterButton(touch);
    }
}

void GuideItem::onTouchEnded(Touch& touch) {
    playLessonEffect("Audio/button_pressed.wav");
    if (step == 0) {
        step = 1;
        // The sparks die away, so that the button is seen plainly when it is wanted.
        flower_->stopSystem();
        say(script_.itemText);
        stepSound();
    } else if (step < buttonStep()) {
        liftOnFirstWalk();
    } else if (step == buttonStep()) {
        say(script_.wrongMoveText);
        blinkHand(*hand, itemButton()->getPosition());
        stepSound();
    } else {
        liftAfterButton(touch);
    }
}

// The hand leads from cell to cell; the last cell of the walk is the wrong
// move, and the hand goes away. A player who touches the first cell before
// lifting the finger anywhere else gets the guide here.
void GuideItem::touchFirstWalk(const Touch& touch) {
    const auto& walk = script_.firstWalk;
    const int index = step - 1;
    const int cell = walk[static_cast<std::size_t>(index)];
    if (!touchesCell(touch, cell)) {
        return;
    }
    if (step == 1) {
        showGuide();
    }
    ++step;
    queueCell(cell);
    if (step < buttonStep()) {
        loopHandBetween(cell, walk[static_cast<std::size_t>(index) + 1], kSlowHand);
    } else {
        hideHand(*hand);
    }
}

// The first lift shows the hand; later ones start again the loop that the
// last touch began.
void GuideItem::liftOnFirstWalk() {
    if (step == 1) {
        showGuide();
        loopHandBetween(script_.startCell, script_.firstWalk.front(), kSlowHand);
        return;
    }
    const auto& walk = script_.firstWalk;
    const auto last = static_cast<std::size_t>(step - 2);
    loopHandBetween(walk[last], walk[last + 1], kSlowHand);
    stepSound();
}

void GuideItem::showGuide() {
    say("Let's begin, tap follow my guide.");
    hand->setVisible(true);
    hand->setOpacity(255);
}

void GuideItem::pressButtonStep(const Touch& touch) {
    ButtonX* button = itemButton();
    const bool sound = Database::getInstance()->getSoundFX();
    if (isTouched(touch, button)) {
        button->setTouch(true, sound);
        ++step;
    } else {
        button->setTouch(false, sound);
    }
}

void GuideItem::releaseItemButton() {
    itemButton()->setTouch(false, Database::getInstance()->getSoundFX());
}

void GuideItem::walkAfterItem(const Touch& touch, int firstStep, const std::vector<int>& walk, int jumpTo) {
    const int index = step - firstStep;
    if (index < 0 || index >= static_cast<int>(walk.size())) {
        return;
    }
    const int cell = walk[static_cast<std::size_t>(index)];
    if (!touchesCell(touch, cell)) {
        return;
    }
    queueCell(cell);
    if (index + 1 == static_cast<int>(walk.size())) {
        say("Well, we finished.");
        hideHand(*hand);
        return;
    }
    ++step;
    const std::vector<int> rest(walk.begin() + index + 1, walk.end());
    loopHandThrough(cell, rest, jumpTo < 0 ? cell : jumpTo);
}

// --- The hand and the cells -------------------------------------------------------------

Vec2 GuideItem::centreOfCell(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return at < cells.size() ? cells[at]->getPosition() : boyHead->getPosition();
}

bool GuideItem::touchesCell(const Touch& touch, int index) const {
    const auto at = static_cast<std::size_t>(index);
    return at < cells.size() && isTouched(touch, cells[at]);
}

void GuideItem::queueCell(int index) {
    queueWalk(index);
}

void GuideItem::loopHandBetween(int from, int to, float seconds) {
    loopHand(*hand, centreOfCell(from), {{centreOfCell(to), seconds}}, centreOfCell(from));
}

void GuideItem::loopHandThrough(int from, const std::vector<int>& through, int jumpTo) {
    std::vector<HandLeg> legs;
    for (int cell : through) {
        legs.push_back({centreOfCell(cell), kQuickHand});
    }
    loopHand(*hand, centreOfCell(from), legs, centreOfCell(jumpTo));
}

void GuideItem::steadyHand() {
    hand->stopAllActions();
    hand->setOpacity(255);
}

// --- The frame ------------------------------------------------------------------------

// The boy collects only where he stands still, walks the queue, and ends the
// lesson when he stands on the girl at the final step.
void GuideItem::Update(float dt) {
    if (!boyHead) {
        return; // no board was built
    }
    if (step > 1) {
        const bool moving = boyHead->getNumberOfRunningActions() > 0;
        if (!moving) {
            collectUnderBoy();
        }
        if (moving || board.walkQueue().empty()) {
            if (boyIsAtGirl() && step == script_.finalStep) {
                step = script_.finalStep + 1;
                finishLesson();
                return;
            }
        } else {
            walkBoyOn();
        }
    }
    itemButton()->Update(dt);
    Database::getInstance()->Update();
}
