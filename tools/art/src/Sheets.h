#pragma once

#include "ArtBook.h"
#include "Image.h"

#include <filesystem>
#include <vector>

namespace art {

// Paints one asset onto a fresh transparent picture of its size.
Image render(const AssetArt& asset);

// Every asset side by side with its name, on a checkerboard that shows
// transparency, for review.
void writeContactSheet(const ArtBook& book, const std::filesystem::path& file);

// The eight map pictures stacked as the game shows them, with a ring and the
// number of every level place, to check that the road meets each button.
void writeMapSheet(const ArtBook& book, const std::vector<MapSpot>& levels,
                   const std::filesystem::path& file);

} // namespace art
