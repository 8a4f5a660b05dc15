/*
 * Supplies the map positions of the level buttons, either parsed from a text file or computed as a
 * sine wave.
 */
#include "LevelPositions.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace art {

std::vector<MapSpot> readLevelPositions(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<MapSpot> spots;
    std::string line;
    // Blank lines are skipped but still counted, so an error names the line as an editor shows it.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream fields(line);
        MapSpot spot;
        if (!(fields >> spot.x >> spot.y))
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": expected \"x<TAB>y\"");
        spots.push_back(spot);
    }
    return spots;
}

std::vector<MapSpot> defaultLevelPositions() {
    std::vector<MapSpot> spots;
    // x swings between 29 and 85; y climbs from 8 to 1156.4.
    for (int i = 0; i < 100; ++i)
        spots.push_back({57 + 28 * std::sin(i * 0.55), 8 + i * 11.6}); // clear of the corner buttons
    return spots;
}

} // namespace art
