#pragma once
// The two volume knobs of a popup, driven by the finger the same way in the
// pause and options popups.

#include "widgets/VolumeBar.h"

// The move handling of the knobs, music first: a knob the touch comes onto is
// pressed; a pressed knob follows the finger while it stays on it and is let
// go when the finger leaves it. While the music knob is pressed the sound
// knob is not looked at.
void followKnobs(VolumeBar& music, VolumeBar& sound, const engine::Touch& touch, bool buttonSound);
// Lets go of the pressed knob, music first, when the finger lifts.
void releaseKnobs(VolumeBar& music, VolumeBar& sound, bool buttonSound);
