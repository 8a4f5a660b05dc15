// What the lesson scripts (first lesson, undo, reset, hammer) expect of their boards, as data.
#pragma once

#include <string>
#include <vector>

#include "levels/Grid.h"

namespace levels {

// A place a script names: the boy, the girl, a cell index or an object index
// (objects are the candies and bonuses in the order of their cells).
struct Stop {
    enum Kind { Boy, Girl, Cell, Object } kind;
    int index = 0;
};

struct Walk {
    std::string name;
    enum Rule { Neighbours, StraightLines } rule = Neighbours; // how consecutive stops connect
    std::vector<Stop> stops;
    bool fromBoy = false;  // starts on the boy's cell
    bool toGirl = false;   // ends on the girl's cell
    bool solution = false; // is a whole solution of the board (every candy, no brick, no cell twice)
    int sameAs = -1;       // covers the same cells in the same order as that walk
};

struct LessonScript {
    int level = 0;
    std::string lesson;
    int cols = 0, rows = 0; // 0: any size
    int boyCell = -1, girlCell = -1;
    int minObjects = 0, minCandies = 0, minCells = 0;
    std::vector<std::pair<int, int>> objectOnCell; // (object index, cell index)
    std::vector<Walk> walks;
    // The hammer: after walk hammerAfter the boy stands at its end; the cells below are
    // candies that only the hammer reaches; then walk hammerThen leads to the girl.
    int hammerAfter = -1, hammerThen = -1;
    std::vector<int> hammerCells;
};

const std::vector<LessonScript>& lessonScripts();
const LessonScript* lessonFor(int level);

// Every way the grid fails the script; empty when it fits.
std::vector<std::string> checkLesson(const Grid& grid, const LessonScript& script);

// The fewest solutions that a board fitting the script can have, and why, when the
// script itself rules out one: it fixes the board's size and teaches a path over every
// cell whose mirror image also runs from the boy to the girl, so on every board that
// fits, the mirror image is a second solution. {1, ""} otherwise.
struct SolutionFloor {
    int fewest = 1;
    std::string why;
};
SolutionFloor fewestSolutions(const Grid& grid, const LessonScript& script);

} // namespace levels
