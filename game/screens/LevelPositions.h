#pragma once
// Where each level's button stands on the world map: "Map/level_pos.txt", one
// line per level in level order, x and y separated by tabs, each a percentage
// of the window width in the map's own space (y from the map's bottom).

#include "engine/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// The position of level i + 1 at index i, in map points for a window `width`
// wide; nothing for a line with fewer than two fields. Lines beyond the last
// of `levelCount` levels are left out. Faulty lines are named once per run on
// standard error.
std::vector<std::optional<engine::Vec2>> readLevelPositions(const std::string& file, std::size_t levelCount,
                                                            float width);
