#pragma once
// Reading a level: its line in the level list and its grid file. A level is
// checked whole before any of its board is built, so a broken file is turned
// away with a message naming what is wrong instead of crashing the board.
//
// The grid file "Map/<n>.txt" has one line per row of cells, the bottom row
// first, values separated by tabs (runs of tabs and blank lines are ignored):
// 0 a candy, 1 the start (first) and the destination (second), 2 a single
// bonus, 3 a brick, 4 a double bonus.

#include <optional>
#include <string>
#include <vector>

// What the board is built from.
struct LevelFile {
    // Rows of cell values, the bottom row first. Every row holds at least as
    // many values as the first; further values are not part of the board.
    std::vector<std::vector<int>> grid;
    // The level has never been won, so its bonuses pay diamonds.
    bool diamondLevel = false;

    int rows() const { return static_cast<int>(grid.size()); }
    int columns() const { return grid.empty() ? 0 : static_cast<int>(grid.front().size()); }
};

// A level file's rows, read as the level tool reads them (levels/GridText.h):
// every line trimmed and cut at tabs, the pieces read as integers (leading
// digits with an optional sign; none reads as 0); lines without pieces are
// skipped.
std::vector<std::vector<int>> parseGrid(const std::vector<std::string>& lines);

// Why a grid cannot be played ("row 3 has 4 cells, the first row has 5."),
// or nothing when it can. A board has at most 12 rows and 12 columns.
std::optional<std::string> findGridFault(const std::vector<std::vector<int>>& grid);

// The grid file's name for a level: level 12 reads "Map/12.txt".
std::string gridFileName(int level);

struct LevelLoad {
    std::optional<LevelFile> level; // set when the level can be played
    std::string fault;              // otherwise the message that says why
};

// Reads the level list and the grid file of a level and checks them.
LevelLoad loadLevelFile(int level);
