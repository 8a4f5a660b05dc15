#pragma once

#include "Track.h"

#include <functional>
#include <string>
#include <vector>

namespace sound {

// How one sound is made: its asset name and the function that composes it.
struct SoundRecipe {
    std::string name;
    std::function<Track()> make;
    float peak = 0.89f; // loudest sample after normalising, about -1 dBFS
};

std::vector<SoundRecipe> effectRecipes();
SoundRecipe musicRecipe();

} // namespace sound
