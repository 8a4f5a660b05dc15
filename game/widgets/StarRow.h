#pragma once
// The three stars of the preparation and result popups: a big one in the
// middle and a smaller one tilted outwards on each side.

#include "engine/Sprite.h"

#include <array>

// Adds the row to `popup`, earned stars first. The side stars stand
// `sideRise` and the middle one `middleRise` above the panel's centre.
std::array<engine::Sprite*, 3> addStarRow(engine::Node& popup, int earned, engine::Vec2 centre,
                                          engine::Size panel, float sideRise, float middleRise);

// The tray behind the items or the rewards, 0.15 of the panel's height below its centre.
engine::Sprite* addItemTray(engine::Node& popup, engine::Vec2 centre, engine::Size panel);
// Where the inside of the tray ends on the right, clear of its rim: the
// counts beside the last icon on it keep to the left of this.
float trayInsideRight(const engine::Sprite& tray);
