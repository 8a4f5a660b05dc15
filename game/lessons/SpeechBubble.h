#pragma once
// The speech bubble in which the lessons talk to the player: two rounded ends
// and a stretched middle along the bottom of the screen, between the item row
// and the idle character, with the lesson's message on it, below the board.

#include "board/Cell.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <string>
#include <vector>

struct SpeechBubble {
    engine::Ptr<engine::Sprite> left, middle, right;
};

// Adds the three pieces to `layer` at z-order 29: the left end against the
// screen's left edge and sitting on the item border, the mirrored right end
// against the character's left edge, the middle stretched between them. The
// bubble is an eighth of the window high, or lower where that would reach
// over the board's bottom edge at `boardBottom`.
SpeechBubble addSpeechBubble(engine::Node& layer, const engine::Node& itemBorder,
                             const engine::Node& character, float boardBottom);

// The lowest edge of the board's cells.
float bottomOfCells(const std::vector<engine::Ptr<Cell>>& cells);

// The lesson's message: black, wrapped to the width of the bubble's middle,
// centred on it, added to `layer` as "guideText" at z-order 30.
engine::Ptr<engine::Label> addGuideLabel(engine::Node& layer, const SpeechBubble& bubble,
                                         const std::string& text, float fontSize);

// Puts a new message on the label, shrunk as a whole when its lines would
// stand out of the bubble.
void sayInBubble(engine::Label& label, const SpeechBubble& bubble, const std::string& text);
