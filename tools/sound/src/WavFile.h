#pragma once

#include "Track.h"

#include <filesystem>

namespace sound {

// Writes the track as a 44.1 kHz, 16-bit stereo WAV file.
void writeWav(const Track& track, const std::filesystem::path& file);

} // namespace sound
