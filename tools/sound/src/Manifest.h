#pragma once

#include <string>
#include <vector>

namespace sound {

// The sound names of manifest.txt, built into the program.
std::vector<std::string> manifestNames();

} // namespace sound
