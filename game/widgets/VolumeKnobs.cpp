/*
 * Offers one touch to two volume knobs in turn, so that a single move changes at most one of them,
 * with each knob's own pressed state deciding between pressing, dragging and letting go.
 */
#include "widgets/VolumeKnobs.h"

#include "util/Touch.h"

namespace {
// Returns whether the knob took the touch.
bool followKnob(VolumeBar& bar, const engine::Touch& touch, bool sound) {
    ButtonX* knob = bar.knob();
    if (!knob) {
        return false;
    }
    bool inside = isTouched(touch, knob);
    if (!knob->isTouching()) {
        if (inside) {
            knob->setTouch(true, sound);
            return true;
        }
        return false;
    }
    if (inside) {
        bar.drag(touch);
    } else {
        knob->setTouch(false, sound);
    }
    // Also true for the move that lets go, so the same move cannot press the other knob.
    return true;
}
} // namespace

void followKnobs(VolumeBar& music, VolumeBar& sound, const engine::Touch& touch, bool buttonSound) {
    if (!followKnob(music, touch, buttonSound)) {
        followKnob(sound, touch, buttonSound);
    }
}

void releaseKnobs(VolumeBar& music, VolumeBar& sound, bool buttonSound) {
    for (VolumeBar* bar : {&music, &sound}) {
        if (bar->knob() && bar->knob()->isTouching()) {
            bar->knob()->setTouch(false, buttonSound);
            // Stops at the first pressed knob; a second pressed one would stay pressed.
            return;
        }
    }
}
