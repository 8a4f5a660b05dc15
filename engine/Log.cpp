/*
 * Writes one tagged line to standard error for each call.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

void logDebug(const std::string& tag, const std::string& text) {
    std::fprintf(stderr, "D/%s: %s\n", tag.c_str(), text.c_str());
}

} // namespace engine
