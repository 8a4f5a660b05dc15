#pragma once
// The pointing hand of the lessons: it travels a loop of places for ever, or
// blinks where the player should press.

#include "engine/Sprite.h"

#include <vector>

// One move of the hand: where to, and in how many seconds.
struct HandLeg {
    engine::Vec2 to;
    float seconds;
};

// Stops what the hand was doing, places it at `from`, then repeats for ever:
// the legs in turn, then a jump to `jumpTo`.
void loopHand(engine::Sprite& hand, engine::Vec2 from, const std::vector<HandLeg>& legs, engine::Vec2 jumpTo);

// Stops what the hand was doing and shows it at `at`, fading in over 0.3 s
// and out over 0.3 s for ever.
void blinkHand(engine::Sprite& hand, engine::Vec2 at);

// Stops the hand and hides it.
void hideHand(engine::Sprite& hand);
