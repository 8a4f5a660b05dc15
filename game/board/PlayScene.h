#pragma once
// A scene that opens one level's board straight away, through the same
// create and MapInit as a level started from the map (for level design and
// tests: candytrail --level N).

#include "engine/Layer.h"

// The scene with the play layer as "gaming", or null when the level's files
// are broken (a message box has said why).
engine::Ptr<engine::Scene> createPlayScene(int level);
