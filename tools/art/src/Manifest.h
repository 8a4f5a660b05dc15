#pragma once

#include <string>
#include <vector>

namespace art {

// The image names of manifest.txt, built into the program so that the
// generator, the build and the asset test all work from the same list.
std::vector<std::string> manifestNames();

} // namespace art
