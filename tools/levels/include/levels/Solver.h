// Exact solver for the game's move rule: one path of orthogonal steps from the
// boy through every candy cell to the girl, no brick, no cell twice, bonuses optional.
#pragma once

#include <cstdint>
#include <memory>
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

// Proves a board: counts its solutions up to the cap. The search decides, step by
// step, which of the board's steps (pairs of neighbouring cells) the path takes. After
// each decision it draws every consequence: a candy with two open neighbours uses both, a
// cell that has its steps closes the rest, a bonus cell is passed through or not at all,
// and a step that would close a loop, or reach the girl with candies left over, is ruled
// out. A branch ends as soon as the candies left cannot be reached from the boy, or the
// checkerboard colours of the cells left cannot alternate along one path.
SolveResult solve(const Grid& grid, const SolveOptions& options = {});

// solve() in two parts, for a benchmark that times the search alone (as a SAT solver's
// time leaves out making its clauses): the board is made ready when the proof is made, and
// proved by run(), once.
class Proof {
  public:
    explicit Proof(const Grid& grid, const SolveOptions& options = {});
    ~Proof();
    Proof(const Proof&) = delete;
    Proof& operator=(const Proof&) = delete;
    SolveResult run();

    struct Runner; // the search for the board's width of cell sets

  private:
    std::unique_ptr<Runner> runner_; // null for a board without a boy and a girl
};

// The first solver: walks the path from the boy, cell by cell, fewest exits first. The
// generator keeps it because its node budget and the order in which it meets solutions
// decide which board a seed makes, and the shipped levels are made from seeds.
SolveResult walkPaths(const Grid& grid, const SolveOptions& options = {});

// Whether a path (cell indices from the boy to the girl) is a solution of the grid.
bool isSolution(const Grid& grid, const std::vector<int>& path);

// Steps of a solution at which the player had more than one cell to choose from.
int choicePoints(const Grid& grid, const std::vector<int>& path);

} // namespace levels
