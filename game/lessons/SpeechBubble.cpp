/*
 * Builds the lessons' speech bubble from three sprites and fits text into it. The height is
 * settled first from the room between item border and board, the ends are scaled to it, and the
 * middle fills what is left between them. The label takes its width and place from the middle
 * piece, so the bubble must be laid out before a label is added. Later messages reuse that label
 * and are fitted afresh.
 */
#include "lessons/SpeechBubble.h"

#include "board/BoardImages.h"
#include "engine/Director.h"

#include <algorithm>

using namespace engine;

namespace {
// The bubble's height: an eighth of the window, lowered to stay clear of the
// board, but never below half of that, where its message would be too small to read.
float bubbleHeight(float roomAboveBorder) {
    const float usual = director().getWinSize().height / 8;
    // In a window 800 high the usual height is 100: room of 70 gives 70, while room of 20, or a
    // negative one, gives 50 and the bubble overlaps the board.
    return std::clamp(roomAboveBorder, usual / 2, usual);
}
} // namespace

float bottomOfCells(const std::vector<Ptr<Cell>>& cells) {
    // With no cells the window's height is returned, as if the board left everything below free.
    float bottom = director().getWinSize().height;
    for (const auto& cell : cells) {
        bottom = std::min(bottom, cell->getBoundingBox().minY());
    }
    return bottom;
}

SpeechBubble addSpeechBubble(Node& layer, const Node& itemBorder, const Node& character, float boardBottom) {
    const float borderTop = itemBorder.getBoundingBox().maxY();
    const float height = bubbleHeight(boardBottom - borderTop);
    SpeechBubble bubble;
    bubble.left = boardSprite("images/bubble1.png");
    bubble.right = boardSprite("images/bubble1.png");
    bubble.middle = boardSprite("images/bubble2.png");

    const float scale = scaleFor(height, bubble.left->getContentSize().height);
    bubble.left->setScale(scale);
    bubble.right->setScale(scale);
    bubble.right->setFlippedX(true);
    // Read after scaling, since the positions below need the width as shown.
    const float endWidth = bubble.left->getBoundingBox().size.width;
    const float y = borderTop + height / 2;
    bubble.left->setPosition(endWidth / 2, y);
    bubble.right->setPosition(character.getBoundingBox().minX() - endWidth / 2, y);

    // With ends 50 wide and the character's left edge at 400, the end centres lie at 25 and 375,
    // leaving a gap of 300.
    const float gap = bubble.right->getPositionX() - bubble.left->getPositionX() - endWidth;
    bubble.middle->setScale(scaleFor(gap, bubble.middle->getContentSize().width), scale);
    bubble.middle->setPosition((bubble.left->getPositionX() + bubble.right->getPositionX()) / 2, y);

    for (Sprite* piece : {bubble.left.get(), bubble.middle.get(), bubble.right.get()}) {
        layer.addChild(Ptr<Node>(piece), 29);
    }
    return bubble;
}

Ptr<Label> addGuideLabel(Node& layer, const SpeechBubble& bubble, const std::string& text, float fontSize) {
    const float width = bubble.middle->getBoundingBox().size.width;
    auto label = Label::createWithTTF(text, "fonts/Marker Felt.ttf", fontSize, Size{width, 0},
                                      TextHAlignment::Center, TextVAlignment::Center);
    label->setTextColor({0, 0, 0, 255});
    label->setPosition(bubble.middle->getPosition());
    layer.addChild(label, 30, "guideText");
    // Goes through the same fitting as later messages, so a long first text is shrunk too.
    sayInBubble(*label, bubble, text);
    return label;
}

void sayInBubble(Label& label, const SpeechBubble& bubble, const std::string& text) {
    // The rim of the bubble takes about a tenth of its height at either edge.
    const float room = 0.8f * bubble.middle->getBoundingBox().size.height;
    label.setString(text);
    // Measured after the new text is set. For a middle piece 100 high the room is 80, so text 160
    // high is scaled to 0.5; text that fits goes back to 1, undoing an earlier shrink.
    const float height = label.getContentSize().height;
    label.setScale(height > room ? room / height : 1.0f);
}
