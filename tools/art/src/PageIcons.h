#pragma once

#include "ArtBook.h"

#include <filesystem>

namespace art {

// Writes the web page's app icons (icon-192.png, icon-512.png) into `out`.
void writePageIcons(const ArtBook& book, const std::filesystem::path& out);

} // namespace art
