/*
 * Uses mkdtemp, which picks an unused name and creates the folder in one step.
 */
#include "TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

std::string makeTempFolder(const std::string& stem) {
    const char* system = std::getenv("TMPDIR");
    std::string pattern =
        std::string(system && *system ? system : "/tmp") + "/candytrail-" + stem + "-XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder like " + pattern + ": " + std::strerror(errno));
    }
    return name.data();
}
