// The level set file (tools/levels/levelset.txt) and the choice of its seeds. Each
// generated level tries a handful of seeds; of the boards they make, every level takes
// the one whose difficulty lies nearest the level's place on the curve, so that the set
// grows harder along the map, also among the boards of one size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/Generator.h"
#include "levels/Grid.h"

namespace levels {

// One line of the set: a generated level with its settings, or a lesson board's file.
struct SetLine {
    int level = 0;
    bool lesson = false;
    std::string lessonFile; // relative to the set file's folder
    GenerateOptions options;
};

struct LevelSet {
    std::vector<std::string> header; // the comment lines before the first level
    std::vector<SetLine> lines;
};

// Parses the set; faults name the line. Levels must run 1, 2, 3, ... in order.
LevelSet parseLevelSet(const std::string& text, std::vector<std::string>& faults);
std::string formatLevelSet(const LevelSet& set);

struct PlanOptions {
    int seedsPerLevel = 12; // seeds tried for every generated level
    int jobs = 6;           // boards made side by side
};

// Gives every generated level of the set the seed whose board fits the curve best; the
// lesson boards are read from lessonDir and keep their places. Faults name what failed.
std::vector<std::string> planSeeds(LevelSet& set, const std::string& lessonDir,
                                   const PlanOptions& options = {});

} // namespace levels
