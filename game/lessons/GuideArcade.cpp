#include "lessons/GuideArcade.h"

#include "board/BoardImages.h"
#include "board/Explosion.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/SaveFiles.h"
#include "lessons/GuideHand.h"
#include "player/Database.h"
#include "util/Touch.h"

#include <optional>

using namespace engine;

namespace {
constexpr float kCircleDegreesPerSecond = 60;
constexpr float kSecondsPerCell = 0.1f;
constexpr std::uint8_t kDimmed = 100;
} // namespace

Ptr<GuideArcade> GuideArcade::create() {
    Ptr<GuideArcade> layer(new GuideArcade());
    return layer->init() ? layer : nullptr;
}

// Not the play layer's set-up: no flame follows the finger in a lesson, and
// the play layer's values stay at 0.
bool GuideArcade::init() {
    if (!Layer::init()) {
        return false;
    }
    step = 0;
    auto keys = KeyListener::create();
    keys->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    addEventListener(keys);
    schedule([this](float dt) { Update(dt); }, "update");
    return true;
}

float GuideArcade::messageFontSize() const {
    const float height = director().getWinSize().height;
    return height * 0.7f * 9 / (16 * static_cast<float>(grid.front().size())) / 5;
}

void GuideArcade::addBubbleWithMessage(const std::string& text, float fontSize) {
    bubble_ = addSpeechBubble(*this, *itemBorder, *character, bottomOfCells(cells));
    guideLabel = addGuideLabel(*this, bubble_, text, fontSize);
}

void GuideArcade::say(const std::string& text) {
    sayInBubble(*guideLabel, bubble_, text);
}

void GuideArcade::createBoard() {
    const float fontSize = messageFontSize();
    GamingArcade::createBoard();
    startWalkQueue();
    addBubbleWithMessage("Hi,tap to begin your lesson.", fontSize);

    const float boyHeight = boyHead->getBoundingBox().size.height;
    addHighlightCircle(boyHead->getPosition(), 1.2f * boyHeight);
    addHighlightCircle(girlHead->getPosition(), 1.2f * boyHeight);
    for (const auto& object : objects) {
        addHighlightCircle(object->getPosition(), 1.1f * boyHeight);
    }

    hand = boardSprite("images/old/hand.png");
    hand->setVisible(false);
    hand->setPosition(boyHead->getPosition());
    addChild(hand, 9);
    UnHighLightAll();
}

void GuideArcade::addHighlightCircle(Vec2 at, float height) {
    auto circle = boardSprite("images/old/circle.png");
    circle->setScale(scaleFor(height, circle->getContentSize().height));
    circle->setVisible(false);
    circle->setPosition(at);
    highlightCircles.push_back(circle);
    addChild(circle, 9);
}

void GuideArcade::UnHighLightAll() {
    for (Sprite* sprite : {boyHead.get(), girlHead.get()}) {
        sprite->setOpacity(kDimmed);
        sprite->setColor(Color3B::gray());
    }
    for (auto& object : objects) {
        object->setOpacity(kDimmed);
        object->setColor(Color3B::gray());
    }
}

// --- Touches ------------------------------------------------------------------------

bool GuideArcade::onTouchBegan(Touch& touch) {
    playLessonEffect("Audio/button_release.wav");
    TouchCellControl(touch);
    return true;
}

void GuideArcade::onTouchMoved(Touch& touch) {
    TouchCellControl(touch);
}

// Back does not leave the lesson.
void GuideArcade::onKeyReleased(KeyCode) {}

int GuideArcade::indexOfObject(const Sprite& object) const {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].get() == &object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GuideArcade::startWalkQueue() {
    board.clearWalkQueue();
    queueWalk(board.startCell());
}

void GuideArcade::queueWalk(int cell) {
    // A lesson's cell missing from a changed board is skipped.
    if (cell < 0 || cell >= board.cellCount()) {
        return;
    }
    board.queueWalk(cell);
    path = centresOf(board.walkQueue());
}

void GuideArcade::clearWalkQueue() {
    board.clearWalkQueue();
    path.clear();
}

Sprite* GuideArcade::pathTarget(int forStep) const {
    // The candies in the order of the one path the lesson teaches, then the girl.
    static constexpr int kObjectOrder[] = {0, 2, 5, 4, 3, 1};
    const int index = forStep - kFirstPathStep;
    if (index >= 0 && index < static_cast<int>(std::size(kObjectOrder))) {
        const auto object = static_cast<std::size_t>(kObjectOrder[index]);
        return object < objects.size() ? objects[object].get() : nullptr;
    }
    return forStep == kGirlTouchedStep - 1 ? girlHead.get() : nullptr;
}

// One target per step; every other touch is ignored. The boy walks to each
// target in turn; no cell is passed and nothing is counted.
void GuideArcade::TouchCellControl(const Touch& touch) {
    startPathEarlyOnFirstCandy(touch);
    Sprite* target = pathTarget(step);
    if (!target || !isTouched(touch, target)) {
        return;
    }
    ++step;
    queueWalk(target == girlHead ? board.destinationCell() : cellOfObject(indexOfObject(*target)));
    if (target == girlHead) {
        say("Successful.");
    }
}

// Once the lesson has said "TAP or SWIPE to move the boy.", a finger on the
// first candy starts the path there, with the last explanations skipped:
// the notice is shown and the hand goes away, as their taps would have done.
void GuideArcade::startPathEarlyOnFirstCandy(const Touch& touch) {
    if (step < kTapOrSwipeStep || step >= kFirstPathStep || objects.empty() ||
        !isTouched(touch, objects[0])) {
        return;
    }
    if (step == kTapOrSwipeStep) {
        say("NOTICE you must collect all of the candies.");
    }
    hand->setScale(0);
    hand->stopAllActions();
    step = kFirstPathStep;
}

void GuideArcade::onTouchEnded(Touch&) {
    playLessonEffect("Audio/button_pressed.wav");
    switch (step) {
    case 0:
        pointOutBoy();
        break;
    case 1:
        pointOutGirl();
        break;
    case 2:
        pointOutCandies();
        break;
    case 3:
        say("CANNOT get over brick or empty cell");
        playLessonEffect("Audio/replace_scene.wav");
        break;
    case 4:
        showHowToMove();
        break;
    case 5:
        say("NOTICE you must collect all of the candies.");
        break;
    case 6:
        hand->setScale(0);
        hand->stopAllActions();
        break;
    case kGirlTouchedStep:
        break;
    default:
        // Waiting for the next target, or for the boy to reach the girl.
        return;
    }
    ++step;
}

void GuideArcade::pointOutBoy() {
    boyHead->setOpacity(255);
    boyHead->setColor(Color3B::white());
    say("This is current position.");
    playLessonEffect("Audio/replace_scene.wav");
    highlightCircles[0]->setVisible(true);
    playLessonEffect("Audio/count.wav");
}

void GuideArcade::pointOutGirl() {
    girlHead->setOpacity(255);
    girlHead->setColor(Color3B::white());
    say("This is destination position.");
    playLessonEffect("Audio/replace_scene.wav");
    highlightCircles[0]->setVisible(false);
    highlightCircles[1]->setVisible(true);
    playLessonEffect("Audio/count.wav");
}

void GuideArcade::pointOutCandies() {
    highlightCircles[1]->setScale(0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->setColor(Color3B::white());
        objects[i]->setOpacity(255);
        highlightCircles[i + 2]->setVisible(true);
        playLessonEffect("Audio/count.wav");
    }
    say("These are CANDIES that you must collect.");
    playLessonEffect("Audio/replace_scene.wav");
}

// The hand draws the lesson's path over and over: right, up two, left two,
// down, and right onto the girl.
void GuideArcade::showHowToMove() {
    for (std::size_t i = 2; i < highlightCircles.size(); ++i) {
        highlightCircles[i]->setVisible(false);
    }
    say("TAP or SWIPE to move the boy.");
    playLessonEffect("Audio/replace_scene.wav");
    hand->setVisible(true);
    hand->setScale(scaleFor(boyHead->getBoundingBox().size.width, hand->getContentSize().width));
    auto centreOf = [this](std::size_t index) {
        return index < cells.size() ? cells[index]->getPosition() : boyHead->getPosition();
    };
    loopHand(*hand, boyHead->getPosition(),
             {{centreOf(2), 0.3f},
              {centreOf(8), 0.6f},
              {centreOf(6), 0.6f},
              {centreOf(3), 0.3f},
              {girlHead->getPosition(), 0.3f}},
             boyHead->getPosition());
}

// --- The frame ------------------------------------------------------------------------

void GuideArcade::Update(float dt) {
    if (!boyHead) {
        return; // no board was built
    }
    for (std::size_t i = 0; i < highlightCircles.size(); ++i) {
        const float turn = (i == 2 || i == 4 ? -1.0f : 1.0f) * kCircleDegreesPerSecond * dt;
        highlightCircles[i]->setRotation(highlightCircles[i]->getRotation() + turn);
    }
    if (step > kFirstPathStep) {
        collectUnderBoy();
        if (!walkBoyOn() && boyIsAtGirl() && step == kWalkingToGirlStep) {
            step = kDoneStep;
            finishLesson();
        }
    }
    Database::getInstance()->Update();
}

void GuideArcade::collectUnderBoy() {
    for (auto& object : objects) {
        if (object->isVisible() && object->getPosition() == boyHead->getPosition()) {
            object->setVisible(false);
            ExploreParticleWithSprite(object, this);
            playLessonEffect("Audio/collected.wav");
        }
    }
}

bool GuideArcade::walkBoyOn() {
    if (boyHead->getNumberOfRunningActions() > 0) {
        return false;
    }
    const std::optional<int> next = board.takeNextWalk();
    if (!next) {
        return false;
    }
    boyHead->runAction(
        MoveTo::create(kSecondsPerCell, cells.at(static_cast<std::size_t>(*next))->getPosition()));
    path = centresOf(board.walkQueue());
    return true;
}

bool GuideArcade::boyIsAtGirl() const {
    return boyHead->getPosition() == girlHead->getPosition();
}

void GuideArcade::finishLesson() {
    boyHead->setScale(0);
    girlHead->setScale(0);
    auto over = Label::createWithTTF("18+", "fonts/Marker Felt.ttf", 50);
    auto under = Label::createWithTTF("not for child", "fonts/Marker Felt.ttf", 20);
    styleCaption(*over);
    styleCaption(*under);
    const Vec2 girl = girlHead->getPosition();
    over->setPosition(girl);
    under->setPosition(girl.x, girl.y - over->getContentSize().height / 2);
    addChild(over, 9);
    addChild(under, 9);

    // The lesson's end is one change of the saves: the flag, what the lesson
    // leaves the player, and the result with its coins and its win. A game
    // closed half way through it finds the lesson still to do, with nothing
    // of it paid.
    engine::SaveBatch lessonEnd;
    markLessonDone(*Database::getInstance());
    if (opener_) {
        opener_->showResult(level, 3, static_cast<int>(elapsed), kLessonCoins, 0);
    }
    pause();
}

void GuideArcade::markLessonDone(Database& record) {
    record.guideArcadeDone = true;
}

void GuideArcade::playLessonEffect(const std::string& file) {
    audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
