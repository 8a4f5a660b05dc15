#pragma once
// New scenes holding the world map, the way the game goes back to it: from
// start-up, from the pause popup and from the result popup.

#include "engine/Layer.h"

// A new scene with a fresh map as its child "select" at z-order 0, set up
// with GridInit(level, stars, target, openNext).
engine::Ptr<engine::Scene> createMapScene(int level, int stars, int target, bool openNext);
// The scene the game opens with: the map after GridInit(1, -1, 1, true).
engine::Ptr<engine::Scene> createMapScene();
// Puts the preparation popup for a level over the map of `scene` (as its
// child "prepare" at z-order 1) and pauses the map.
void addPreparePopup(engine::Scene& scene, int level);
