#pragma once
// The scene the game opens with: the level select map (or, for level design
// and tests, one level's board).

#include "engine/Layer.h"

#include <optional>

engine::Ptr<engine::Scene> createFirstScene(std::optional<int> startLevel);
