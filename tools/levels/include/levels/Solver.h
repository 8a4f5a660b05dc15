// Exact solver for the game's move rule: one path of orthogonal steps from the
// boy through every candy cell to the girl, no brick, no cell twice, bonuses optional.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/Grid.h"

namespace levels {

struct SolveOptions {
    int cap = 1;                 // stop counting at this many solutions
    std::uint64_t nodeLimit = 0; // 0: no limit; otherwise give up after this many nodes
};

struct SolveResult {
    std::vector<int> solution; // the first solution found: cell indices from boy to girl
    std::vector<int> second;   // the second one, when the cap let the search find it
    int solutions = 0;         // solutions found, at most cap
    bool capped = false;       // the count reached the cap (there may be more)
    bool aborted = false;      // the node limit ran out before the search ended
    std::uint64_t nodes = 0;   // search nodes visited

    [[nodiscard]] bool solved() const { return solutions > 0; }
    // The count is exact: the search ran to its end without reaching the cap.
    [[nodiscard]] bool exact() const { return !capped && !aborted; }
};

// Depth-first search with pruning at every node: the remaining candies must be
// reachable from the path's end without passing the girl; a candy with fewer than
// two free neighbours that is not next to the path's end must be the last cell
// before the girl (at most one such cell, and it must touch her); and the checkerboard
// colours of what is left must fit a path of alternating colours ending on the girl.
SolveResult solve(const Grid& grid, const SolveOptions& options = {});

// Whether a path (cell indices from the boy to the girl) is a solution of the grid.
bool isSolution(const Grid& grid, const std::vector<int>& path);

// Steps of a solution at which the player had more than one cell to choose from.
int choicePoints(const Grid& grid, const std::vector<int>& path);

} // namespace levels
