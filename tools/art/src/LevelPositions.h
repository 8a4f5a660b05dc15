#pragma once

#include "ArtBook.h"

#include <filesystem>
#include <vector>

namespace art {

// Reads the level buttons' places: one line per level, "x<TAB>y" in map
// units. Throws with the line number when a line cannot be read.
std::vector<MapSpot> readLevelPositions(const std::filesystem::path& file);

// A gentle zig-zag of a hundred places, used until the level list exists.
std::vector<MapSpot> defaultLevelPositions();

} // namespace art
