#pragma once
// How a screen hears the finger and the keys, and drives its buttons: every
// screen registers one touch listener that does not swallow (the screens and
// the scroll view beneath still hear the touch) and one key listener.

#include "engine/EventListener.h"
#include "engine/Node.h"
#include "widgets/ButtonX.h"

#include <functional>

void listenToTouches(engine::Node& screen, std::function<bool(engine::Touch&)> began,
                     std::function<void(engine::Touch&)> moved, std::function<void(engine::Touch&)> ended);
void listenToKeys(engine::Node& screen, std::function<void(engine::KeyCode)> released);

// How every popup hears the finger: a touch that begins is handled as a move
// (so a press shows at once) and claimed; its key handler hears key releases
// and its Update runs every frame.
void listenAsPopup(engine::Node& popup, std::function<void(engine::Touch&)> moved,
                   std::function<void(engine::Touch&)> ended,
                   std::function<void(engine::KeyCode)> keyReleased, std::function<void(float)> update);

// Follows the finger on one button: presses it when the touch comes onto it
// (unless it is disabled) and releases it when the touch leaves it. Returns
// whether the button changed, so that a screen can stop at the first one.
bool followTouch(ButtonX* button, const engine::Touch& touch, bool sound);

// The sound-effects switch that every press and release passes on.
bool buttonSound();
