#pragma once

#include "ArtBook.h"

#include <filesystem>
#include <vector>

namespace art {

// Mock-ups of the game's screens at 440 x 660, with every image scaled and
// placed the way the screens place them, to judge the art in use.
void writePreviews(const ArtBook& book, const std::vector<MapSpot>& levels,
                   const std::filesystem::path& folder);

} // namespace art
