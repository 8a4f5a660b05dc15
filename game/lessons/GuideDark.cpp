/*
 * Holds back a dark-mode level until its opening messages have been tapped away. While
 * messageShowing is true, the overrides keep frames and touches from GamingDark, and each lifted
 * finger moves messageStep on. Once it is false they hand everything to the base class.
 */
#include "lessons/GuideDark.h"

#include "engine/Director.h"
#include "lessons/SpeechBubble.h"

using namespace engine;

Ptr<GuideDark> GuideDark::create() {
    Ptr<GuideDark> layer(new GuideDark());
    return layer->init() ? layer : nullptr;
}

bool GuideDark::init() {
    if (!GamingDark::init()) {
        return false;
    }
    messageShowing = true;
    messageStep = 0;
    return true;
}

// The grid must have its rows before this runs, as their number divides the font size: a width of
// 600 over 6 rows gives 14.
void GuideDark::createBoard() {
    // 0.7 W / R, divided by 5: the message grows with fewer rows.
    const float fontSize = 0.14f * director().getWinSize().width / static_cast<float>(grid.size());
    // The base goes first because the bubble is placed from the border, character and cells.
    GamingDark::createBoard();
    SpeechBubble bubble = addSpeechBubble(*this, *itemBorder, *character, bottomOfCells(cells));
    bubbleLeft = bubble.left;
    bubbleMiddle = bubble.middle;
    bubbleRight = bubble.right;
    guideLabel = addGuideLabel(*this, bubble, "Wellcome to dark mode.", fontSize);
}

// While the messages show, only the covers follow the path's end: the clock
// stands still and the boy does not move.
void GuideDark::Update(float dt) {
    if (messageShowing) {
        cellUpdate(dt);
        return;
    }
    GamingDark::Update(dt);
}

bool GuideDark::onTouchBegan(Touch& touch) {
    if (messageShowing) {
        return true;
    }
    return GamingDark::onTouchBegan(touch);
}

void GuideDark::onTouchMoved(Touch& touch) {
    if (!messageShowing) {
        GamingDark::onTouchMoved(touch);
    }
}

void GuideDark::onTouchEnded(Touch& touch) {
    if (messageShowing) {
        // The lift that closes the bubble also returns here, so it never reaches the game.
        showNextMessage();
        return;
    }
    GamingDark::onTouchEnded(touch);
}

void GuideDark::say(const std::string& text) {
    sayInBubble(*guideLabel, {bubbleLeft, bubbleMiddle, bubbleRight}, text);
}

void GuideDark::showNextMessage() {
    // The first message is set in createBoard, so steps 0 and 1 bring the second and third, and
    // the tap at step 2 closes the bubble.
    switch (messageStep) {
    case 0:
        say("In this mode, you can see only 5 cells.");
        break;
    case 1:
        say("Let try hard with yourself. Goodluck!!!");
        break;
    default:
        messageShowing = false;
        for (Node* piece : {static_cast<Node*>(bubbleLeft.get()), static_cast<Node*>(bubbleMiddle.get()),
                            static_cast<Node*>(bubbleRight.get()), static_cast<Node*>(guideLabel.get())}) {
            piece->setVisible(false);
        }
        break;
    }
    ++messageStep;
}
