// A level board as the game reads it: rows bottom first, cells numbered
// row x K + column, values 0 candy, 1 boy/girl, 2 single bonus, 3 brick, 4 double bonus.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/CellSet.h"
#include "levels/GridText.h"

namespace levels {

enum CellValue : int { kCandy = 0, kHero = 1, kBonus = 2, kBrick = 3, kDoubleBonus = 4 };

// The game refuses a board of more rows or columns than this.
inline constexpr int kMaxSide = 12;
inline constexpr int kMaxCells = kMaxSide * kMaxSide;
static_assert(CellSet::kBits >= kMaxCells, "a cell set holds the largest board");

struct Grid {
    int rows = 0;           // R: number of non-empty lines
    int cols = 0;           // K: values per row
    std::vector<int> cells; // row-major, bottom row first
    int start = -1;         // the first 1 in reading order: the boy
    int goal = -1;          // the second 1: the girl

    [[nodiscard]] int size() const { return rows * cols; }
    [[nodiscard]] int at(int r, int c) const { return cells[static_cast<std::size_t>(r * cols + c)]; }
    [[nodiscard]] int row(int cell) const { return cell / cols; }
    [[nodiscard]] int col(int cell) const { return cell % cols; }
    [[nodiscard]] bool adjacent(int a, int b) const;
    [[nodiscard]] int count(int value) const;
    // Objects as the board numbers them: candies and bonuses in the order of their cells.
    [[nodiscard]] std::vector<int> objectCells() const;
    // Up to four orthogonal neighbours of a cell.
    [[nodiscard]] std::vector<int> neighbours(int cell) const;
};

// The outcome of reading a grid file: a grid, or the first fault found.
struct ParseResult {
    std::optional<Grid> grid;
    std::string error; // empty when grid is set
};

// Reads a board with the game's own reading (levels/GridText.h), then
// validates it strictly: at least one row, rectangular, values 0..4 written as plain integers,
// exactly two 1s, at most 12 rows and 12 columns.
ParseResult parseGrid(std::string_view text);
ParseResult readGridFile(const std::string& path);

// The committed format: one line per row, bottom row first, tab-separated, "\n" ends.
std::string formatGrid(const Grid& grid);

// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> readFile(const std::string& path);

} // namespace levels
