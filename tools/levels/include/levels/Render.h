// Pictures of levels with cairo: one board with its solution, or a contact sheet.
#pragma once

#include <string>
#include <vector>

#include "levels/Grid.h"

namespace levels {

struct SheetEntry {
    std::string title; // drawn above the board
    Grid grid;
    std::vector<int> solution;
};

// Returns an empty text on success, else what went wrong.
std::string renderLevel(const Grid& grid, const std::vector<int>& solution, const std::string& pngPath,
                        int cellPixels = 72);
std::string renderSheet(const std::vector<SheetEntry>& entries, const std::string& pngPath, int columns = 10,
                        int boxPixels = 150);

} // namespace levels
