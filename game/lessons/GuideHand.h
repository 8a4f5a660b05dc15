#pragma once
// The pointing hand of the lessons: it travels a loop of places for ever, or
// blinks where the player should press. Its fingertip is the picture's
// centre; on the board the hand lies down to the right of it, at a button
// it is turned to lie up to the right, clear of the count at the button's
// lower right corner and of the window's edges.

#include "engine/Sprite.h"

#include <vector>

// One move of the hand: where to, and in how many seconds.
struct HandLeg {
    engine::Vec2 to;
    float seconds;
};

// Stops what the hand was doing, places it at `from` on the board, then
// repeats for ever: the legs in turn, then a jump to `jumpTo`.
void loopHand(engine::Sprite& hand, engine::Vec2 from, const std::vector<HandLeg>& legs, engine::Vec2 jumpTo);

// Stops what the hand was doing and shows it pointing at a button at `at`,
// fading in over 0.3 s and out over 0.3 s for ever.
void blinkHand(engine::Sprite& hand, engine::Vec2 at);

// Moves the hand's fingertip to a cell's centre or to a button's, keeping
// what it does.
void pointHandAtCell(engine::Sprite& hand, engine::Vec2 centre);
void pointHandAtButton(engine::Sprite& hand, engine::Vec2 centre);

// Stops the hand and hides it.
void hideHand(engine::Sprite& hand);
