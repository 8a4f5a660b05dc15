// The whole-folder check behind `candytrail-levels check DIR`.
#pragma once

#include <string>
#include <vector>

#include "levels/Curve.h"
#include "levels/Difficulty.h"
#include "levels/Grid.h"

namespace levels {

// Map/level_pos.txt: where the map puts each level button, in % of W.
struct MapLimits {
    double minX = 27, maxX = 88;       // clear of the corner buttons' column (W/6 wide) at every scroll
    double minY = 8, maxY = 1185;      // the map is 12 W tall; the girl's head stands above the top one
    double minDistance = 17;           // button, stars, label and the girl's head need this much room
    double cornerX = 25, cornerY = 60; // the round buttons in the first screen's lower left corner
};

struct ButtonPos {
    double x = 0, y = 0;
};

// Parses the file and returns its faults (empty when fine); positions are filled in.
std::vector<std::string> checkLevelPositions(const std::string& text, int levels, std::vector<ButtonPos>& out,
                                             const MapLimits& limits = {});

struct LevelReport {
    int level = 0;
    Grid grid;
    int candies = 0, bonuses = 0;
    int solutions = 0;
    bool capped = false;
    double milliseconds = 0;
    std::string lesson;      // the lesson script it was checked against, if any
    int fewestSolutions = 1; // more only for a lesson whose script rules out one
    bool dark = false;       // dark.txt names it: played with only the cells around the path's end in view
    std::vector<int> solution;
    Difficulty difficulty;
};

struct CheckReport {
    std::vector<LevelReport> levels;
    std::vector<std::string> faults; // each names the file or level and what is wrong
    double milliseconds = 0;         // solving time of all levels together
    Curve curve;                     // level number against difficulty
    [[nodiscard]] bool ok() const { return faults.empty(); }
};

struct CheckOptions {
    int cap = 100; // count solutions up to this many
    // The difficulty curve: the least rank correlation of level and measure over the set
    // and among the boards of each size, required of groups of at least curveLevels levels
    // (fewer say little about a curve).
    double overallRank = 0.9, sizeRank = 0.6;
    int curveLevels = 4;
};

// Checks DIR laid out like assets/data/Map: level.txt, 1.txt .. N.txt, and beside them
// level_pos.txt and dark.txt when present.
CheckReport checkDirectory(const std::string& dir, const CheckOptions& options = {});

// One line for a level: size, candies, bonuses, solutions up to the cap, difficulty, time.
std::string formatReportLine(const LevelReport& r, int cap);
// The closing lines: levels with one solution and the difficulty curve.
std::vector<std::string> formatSummary(const CheckReport& report, const CheckOptions& options = {});

} // namespace levels
