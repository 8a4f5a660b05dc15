/*
 * Turns a level number into a checked board, or into a message saying why it cannot be played.
 * loadLevelFile looks for the level's line in the level list, then reads the grid file, passes its
 * lines through parseGrid and hands the result to findGridFault. The first problem found ends the
 * load, so the result carries either a level or a fault.
 */
#include "board/LevelFile.h"

#include "levels/GridText.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

namespace {
constexpr const char* kLevelList = "Map/level.txt";
// The cells of a larger board would be too small to touch, and building one
// of hundreds of rows takes seconds and a great deal of memory.
constexpr std::size_t kMostRowsOrColumns = 12;

std::string cellWord(std::size_t count) {
    return count == 1 ? " cell" : " cells";
}
} // namespace

std::vector<std::vector<int>> parseGrid(const std::vector<std::string>& lines) {
    std::vector<std::vector<int>> grid;
    for (const levels::GridRow& read : levels::readGridRows(lines)) {
        std::vector<int> row;
        row.reserve(read.pieces.size());
        for (const levels::GridPiece& piece : read.pieces) {
            row.push_back(piece.value);
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

// Checks run from the whole board down to single cells, and the first fault found is the one
// reported. The size limits come first, so an oversized grid is refused without walking its cells.
std::optional<std::string> findGridFault(const std::vector<std::vector<int>>& grid) {
    if (grid.empty()) {
        return "it has no rows.";
    }
    const std::size_t columns = grid.front().size();
    if (grid.size() > kMostRowsOrColumns) {
        return "it has " + std::to_string(grid.size()) + " rows; a board has at most " +
               std::to_string(kMostRowsOrColumns) + ".";
    }
    if (columns > kMostRowsOrColumns) {
        return "it has " + std::to_string(columns) + " columns; a board has at most " +
               std::to_string(kMostRowsOrColumns) + ".";
    }
    int ends = 0;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        const auto& row = grid[r];
        // Only shorter rows are refused: with 5 values in the first row, a row of 4 is a fault,
        // while a row of 7 passes with its last two values neither checked nor counted.
        if (row.size() < columns) {
            return "row " + std::to_string(r + 1) + " has " + std::to_string(row.size()) +
                   cellWord(row.size()) + ", the first row has " + std::to_string(columns) + ".";
        }
        for (std::size_t c = 0; c < columns; ++c) {
            int value = row[c];
            if (value < 0 || value > 4) {
                return "row " + std::to_string(r + 1) + ", cell " + std::to_string(c + 1) + " holds " +
                       std::to_string(value) + "; a cell holds 0 to 4.";
            }
            ends += value == 1 ? 1 : 0;
        }
    }
    if (ends != 2) {
        return "it has " + std::to_string(ends) + cellWord(static_cast<std::size_t>(ends)) +
               " of value 1; a level needs exactly two, the start and the destination.";
    }
    return std::nullopt;
}

std::string gridFileName(int level) {
    return "Map/" + integer2string(level) + ".txt";
}

LevelLoad loadLevelFile(int level) {
    const std::string refused = "Level " + integer2string(level) + " cannot be played: ";

    // The player's copy of the list, rewritten after every level, shadows the asset.
    std::vector<std::string> list;
    readAllLine(kLevelList, list);
    // Level 0 needs its own test: it would pass the size check, and level - 1 would then index
    // outside the list. With 3 lines, levels 1 to 3 pass.
    if (level < 1 || static_cast<std::size_t>(level) > list.size()) {
        return {std::nullopt, refused + std::string(kLevelList) + " has no line for it."};
    }

    const std::string gridFile = gridFileName(level);
    std::vector<std::string> lines;
    readAllLine(gridFile, lines);
    LevelFile file;
    file.grid = parseGrid(lines);
    if (file.grid.empty()) {
        return {std::nullopt, refused + gridFile + " is missing or empty."};
    }
    if (auto fault = findGridFault(file.grid)) {
        return {std::nullopt, refused + gridFile + ": " + *fault};
    }
    // Line n of the list belongs to level n, hence level - 1. Only the exact text "0" sets the
    // flag.
    file.diamondLevel = list[static_cast<std::size_t>(level - 1)] == "0";
    return {std::move(file), {}};
}
