// Makes the benchmark's board sets that are not made by the level generator, from a seed,
// the same on every machine:
//
//   levels_boards one-away --seed S --out DIR SET_DIR...
//       for each board of the sets in turn, one board one cell away from it: a brick
//       added (a candy or bonus cell walled up), a brick taken away (it becomes a candy),
//       or a candy moved to a neighbouring cell that is not a candy (whatever was there
//       takes the candy's place). The board is kept as the change leaves it: solvable or
//       not, with one solution or many.
//   levels_boards open --seed S --count N --out DIR
//       open boards of 8 to 12 rows and columns with a few bricks (none to five), the
//       boy and the girl anywhere, and now and then a bonus cell or two; only boards
//       whose colours can alternate along a path (see coloursCanAlternate).
//
// Writes DIR/1.txt, DIR/2.txt, ... and DIR/made.txt, a line per board saying how it was made.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "BoardSet.h"
#include "levels/Generator.h"
#include "levels/Grid.h"

namespace {

using levels::Grid;
using levels::Rng;

std::size_t at(int cell) {
    return static_cast<std::size_t>(cell);
}

std::string place(const Grid& g, int cell) {
    return "(" + std::to_string(g.row(cell)) + "," + std::to_string(g.col(cell)) + ")";
}

// The cells of the grid holding one of the values.
std::vector<int> cellsOf(const Grid& g, std::initializer_list<int> values) {
    std::vector<int> found;
    for (int c = 0; c < g.size(); ++c)
        for (int v : values)
            if (g.cells[at(c)] == v)
                found.push_back(c);
    return found;
}

int pick(Rng& rng, const std::vector<int>& from) {
    return from[static_cast<std::size_t>(rng.below(static_cast<int>(from.size())))];
}

// One random change of one cell; returns what it did.
std::string changeOneCell(Grid& g, Rng& rng) {
    const auto walls = cellsOf(g, {levels::kCandy, levels::kBonus, levels::kDoubleBonus});
    const auto bricks = cellsOf(g, {levels::kBrick});
    std::vector<std::pair<int, int>> moves; // a candy and a neighbour that is not one
    for (int c : cellsOf(g, {levels::kCandy}))
        for (int m : g.neighbours(c))
            if (g.cells[at(m)] != levels::kCandy)
                moves.emplace_back(c, m);
    for (;;) {
        switch (rng.below(3)) {
        case 0:
            if (walls.empty())
                continue;
            {
                const int c = pick(rng, walls);
                g.cells[at(c)] = levels::kBrick;
                return "brick added at " + place(g, c);
            }
        case 1:
            if (bricks.empty())
                continue;
            {
                const int c = pick(rng, bricks);
                g.cells[at(c)] = levels::kCandy;
                return "brick taken away at " + place(g, c);
            }
        default:
            if (moves.empty())
                continue;
            {
                const auto [c, m] =
                    moves[static_cast<std::size_t>(rng.below(static_cast<int>(moves.size())))];
                std::swap(g.cells[at(c)], g.cells[at(m)]);
                return "candy moved from " + place(g, c) + " to " + place(g, m);
            }
        }
    }
}

Grid openBoard(Rng& rng) {
    Grid g;
    g.rows = 8 + rng.below(5);
    g.cols = 8 + rng.below(5);
    g.cells.assign(at(g.size()), levels::kCandy);
    auto freeCell = [&] {
        for (;;)
            if (const int c = rng.below(g.size()); g.cells[at(c)] == levels::kCandy)
                return c;
    };
    for (int bricks = rng.below(6); bricks > 0; --bricks)
        g.cells[at(freeCell())] = levels::kBrick;
    if (rng.below(3) == 0)
        for (int bonuses = 1 + rng.below(2); bonuses > 0; --bonuses)
            g.cells[at(freeCell())] = rng.below(2) ? levels::kBonus : levels::kDoubleBonus;
    for (int hero = 0; hero < 2; ++hero)
        g.cells[at(freeCell())] = levels::kHero;
    // The boy is the first 1 of the board, as the game reads it.
    const auto heroes = cellsOf(g, {levels::kHero});
    g.start = heroes[0];
    g.goal = heroes[1];
    return g;
}

// Whether the checkerboard colours of the cells the path must take can alternate from the
// boy to the girl, with the bonus cells it may take. A board where they cannot has no
// solution, which counting the colours shows at once; a SAT solver on the encoding has to
// find it out step by step (this is the mutilated chessboard, whose refutation grows
// exponentially in the board: on one 11 x 12 board of the first draw PicoSAT took 1.4 s,
// CaDiCaL 0.7 s and CryptoMiniSat 14 s), so the open set keeps only boards where the
// colours can alternate: the ones whose proof takes a search.
bool coloursCanAlternate(const Grid& g) {
    std::array<int, 2> need{}, may{};
    for (int c = 0; c < g.size(); ++c) {
        const auto colour = static_cast<std::size_t>((g.row(c) + g.col(c)) & 1);
        const int v = g.cells[at(c)];
        if (v == levels::kCandy || v == levels::kHero)
            ++need[colour];
        else if (v == levels::kBonus || v == levels::kDoubleBonus)
            ++may[colour];
    }
    const auto own = static_cast<std::size_t>((g.row(g.start) + g.col(g.start)) & 1), other = 1 - own;
    const int lead = own == static_cast<std::size_t>((g.row(g.goal) + g.col(g.goal)) & 1) ? 1 : 0;
    return std::max(need[other], need[own] - lead) <=
           std::min(need[other] + may[other], need[own] + may[own] - lead);
}

std::string describeOpen(const Grid& g) {
    return std::to_string(g.rows) + "x" + std::to_string(g.cols) + ", " +
           std::to_string(g.count(levels::kBrick)) + " bricks, " +
           std::to_string(g.count(levels::kBonus) + g.count(levels::kDoubleBonus)) + " bonus cells";
}

std::vector<Grid> readSet(const std::string& dir, std::vector<std::string>& names) {
    std::vector<Grid> grids = bench::readBoardSet(dir, "levels_boards");
    for (std::size_t i = 1; i <= grids.size(); ++i)
        names.push_back(std::filesystem::path(dir).filename().string() + "/" + std::to_string(i));
    return grids;
}

int usage() {
    std::fprintf(stderr, "usage: levels_boards one-away --seed S --out DIR SET_DIR...\n"
                         "       levels_boards open --seed S --count N --out DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string kind = argv[1];
    std::uint64_t seed = 1;
    int count = 0;
    std::string out;
    std::vector<std::string> sets;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--count" && i + 1 < argc)
            count = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            sets.push_back(a);
    }
    if (out.empty() || (kind != "one-away" && kind != "open"))
        return usage();
    Rng rng(seed);
    std::vector<Grid> boards;
    std::vector<std::string> made;
    if (kind == "one-away") {
        for (const std::string& dir : sets) {
            std::vector<std::string> names;
            std::vector<Grid> grids = readSet(dir, names);
            for (std::size_t j = 0; j < grids.size(); ++j) {
                made.push_back(names[j] + ": " + changeOneCell(grids[j], rng));
                boards.push_back(grids[j]);
            }
        }
    } else {
        while (static_cast<int>(boards.size()) < count)
            if (const Grid g = openBoard(rng); coloursCanAlternate(g)) {
                boards.push_back(g);
                made.push_back(describeOpen(g));
            }
    }
    std::filesystem::create_directories(out);
    std::ofstream index(out + "/made.txt");
    index << "# levels_boards " << kind << " --seed " << seed << ": a line per board\n";
    for (std::size_t i = 0; i < boards.size(); ++i) {
        std::ofstream(out + "/" + std::to_string(i + 1) + ".txt", std::ios::binary)
            << levels::formatGrid(boards[i]);
        index << i + 1 << ": " << made[i] << "\n";
    }
    return 0;
}
