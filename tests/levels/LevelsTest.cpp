// The level tool: grid reading and validation, the solver (against brute force), the
// lesson scripts, the map positions, the folder check and the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "levels/Check.h"
#include "levels/Curve.h"
#include "levels/Difficulty.h"
#include "levels/Generator.h"
#include "levels/Grid.h"
#include "levels/Lessons.h"
#include "levels/Plan.h"
#include "levels/Solver.h"

using namespace levels;

namespace {

const std::string kFixtures = LEVELS_FIXTURES;
const std::string kMap = LEVELS_MAP;
const std::string kLessons = LEVELS_LESSONS;
const std::string kSet = LEVELS_SET;
const std::string kBenchBoards = LEVELS_BENCH_BOARDS;

Grid gridOf(const std::string& text) {
    ParseResult r = parseGrid(text);
    EXPECT_TRUE(r.grid) << r.error;
    return r.grid ? *r.grid : Grid{};
}

// The boy and the girl on two different random cells, the boy on the lower.
void placeBoyAndGirl(Grid& g, Rng& rng) {
    g.start = rng.below(g.size());
    do
        g.goal = rng.below(g.size());
    while (g.goal == g.start);
    g.cells[static_cast<std::size_t>(g.start)] = kHero;
    g.cells[static_cast<std::size_t>(g.goal)] = kHero;
    if (g.start > g.goal)
        std::swap(g.start, g.goal);
}

// Every solution by plain depth-first search, no pruning: the reference for the solver.
int bruteForceCount(const Grid& g) {
    std::vector<bool> used(static_cast<std::size_t>(g.size()), false);
    const int candies = g.count(kCandy);
    int found = 0;
    std::function<void(int, int)> walk = [&](int head, int covered) {
        for (int m : g.neighbours(head)) {
            if (used[static_cast<std::size_t>(m)] || g.cells[static_cast<std::size_t>(m)] == kBrick)
                continue;
            if (m == g.goal) {
                if (covered == candies)
                    ++found;
                continue;
            }
            used[static_cast<std::size_t>(m)] = true;
            walk(m, covered + (g.cells[static_cast<std::size_t>(m)] == kCandy ? 1 : 0));
            used[static_cast<std::size_t>(m)] = false;
        }
    };
    used[static_cast<std::size_t>(g.start)] = true;
    walk(g.start, 0);
    return found;
}

// A fresh folder of level files for one test, removed when the test ends.
class LevelFolder {
  public:
    explicit LevelFolder(const std::string& stem) : path_(makeTempFolder(stem)) {}
    ~LevelFolder() { std::filesystem::remove_all(path_); }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    void put(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string path() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

} // namespace

// ---- Reading and validating grid files: a table of fixture files.

struct GridCase {
    const char* file;
    bool valid;
    const char* error; // part of the fault message when not valid
    int solutions;     // -1: not valid, so not solved
    int rows, cols;
};

// Names the case by its file in test listings (instead of its bytes).
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.file;
}

class GridFiles : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridFiles, ReadValidateAndSolve) {
    const GridCase& c = GetParam();
    const ParseResult r = readGridFile(kFixtures + "/cases/" + c.file);
    ASSERT_EQ(r.grid.has_value(), c.valid) << c.file << ": " << r.error;
    if (!c.valid) {
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.file << ": " << r.error;
        return;
    }
    EXPECT_EQ(r.grid->rows, c.rows);
    EXPECT_EQ(r.grid->cols, c.cols);
    const SolveResult s = solve(*r.grid, {1000, 0});
    EXPECT_EQ(s.solutions, c.solutions) << c.file;
    EXPECT_EQ(s.solutions, bruteForceCount(*r.grid)) << c.file;
    if (s.solved()) {
        EXPECT_TRUE(isSolution(*r.grid, s.solution));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, GridFiles,
    ::testing::Values(
        GridCase{"lesson1.txt", true, "", 1, 3, 3},
        GridCase{"brick_in_the_middle.txt", true, "", 0, 3, 3}, // builds, but no path covers it
        GridCase{"ragged.txt", false, "rectangular", -1, 0, 0},
        GridCase{"three_starts.txt", false, "3 cells of value 1", -1, 0, 0},
        GridCase{"one_start.txt", false, "1 cells of value 1", -1, 0, 0},
        GridCase{"value5.txt", false, "value 5 is not a cell value", -1, 0, 0},
        GridCase{"negative.txt", false, "value -1 is not a cell value", -1, 0, 0},
        GridCase{"letters.txt", false, "'x' is not an integer", -1, 0, 0},
        GridCase{"spaces.txt", false, "not an integer", -1, 0, 0},
        GridCase{"empty.txt", false, "no rows", -1, 0, 0},
        GridCase{"blank_only.txt", false, "no rows", -1, 0, 0}, GridCase{"unsolvable.txt", true, "", 0, 3, 3},
        GridCase{"parity.txt", true, "", 0, 2, 2}, GridCase{"blank_lines_double_tabs.txt", true, "", 1, 3, 3},
        GridCase{"crlf.txt", true, "", 1, 3, 3}, GridCase{"bonuses_no_final_newline.txt", true, "", 1, 3, 3},
        GridCase{"optional_bonus.txt", true, "", 1, 2, 4}, GridCase{"lesson1_misfit.txt", true, "", 1, 3, 3}),
    [](const ::testing::TestParamInfo<GridCase>& param) {
        std::string name = param.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(Grid, ReadsLikeTheGame) {
    EXPECT_EQ(splitFields("1\t\t2\t", '\t'), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(splitLines("a\r\nb \t\n\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(splitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
    const Grid g = gridOf("3\t1\t0\n0\t1\t0\n0\t0\t0\n");
    EXPECT_EQ(g.start, 1); // the first 1 in reading order, bottom row first
    EXPECT_EQ(g.goal, 4);
    EXPECT_EQ(g.at(0, 0), kBrick);
    EXPECT_EQ(g.objectCells(), (std::vector<int>{2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(formatGrid(g), "3\t1\t0\n0\t1\t0\n0\t0\t0\n");
}

// The one lenient reading under both the game and the strict check: what a
// piece reads as, and which line each row came from.
TEST(Grid, TheSharedReadingKeepsEachPiecesLeadingIntegerAndItsLine) {
    const std::vector<GridRow> rows =
        readGridRows({"", "  1\t\t0 1\tx\t+3  ", "\t \t", "-2\t99999999999\t-99999999999\t4z"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[1].line, 4);
    auto values = [](const GridRow& row) {
        std::vector<int> out;
        for (const GridPiece& piece : row.pieces)
            out.push_back(piece.value);
        return out;
    };
    EXPECT_EQ(values(rows[0]), (std::vector<int>{1, 0, 0, 3}));
    EXPECT_EQ(values(rows[1]), (std::vector<int>{-2, INT_MAX, INT_MIN, 4}));
    EXPECT_EQ(rows[0].pieces[1].text, "0 1");
}

TEST(Grid, RejectsBoardsTheGameRefuses) {
    const ParseResult wide = parseGrid("1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\n");
    EXPECT_FALSE(wide.grid);
    EXPECT_NE(wide.error.find("more than 12"), std::string::npos) << wide.error;
    std::string tall = "1\n";
    for (int r = 0; r < 10; ++r)
        tall += "0\n";
    EXPECT_TRUE(parseGrid(tall + "1\n").grid) << "12 rows";
    const ParseResult tooTall = parseGrid(tall + "0\n1\n");
    EXPECT_FALSE(tooTall.grid);
    EXPECT_NE(tooTall.error.find("more than 12"), std::string::npos) << tooTall.error;
}

TEST(CellSet, ShiftsCarryAcrossWords) {
    EXPECT_EQ(CellSet::of(63) << 1, CellSet::of(64));
    EXPECT_EQ(CellSet::of(64) >> 1, CellSet::of(63));
    EXPECT_EQ(CellSet::of(130) >> 70, CellSet::of(60));
    EXPECT_EQ(CellSet::of(10) << 130, CellSet::of(140));
    EXPECT_FALSE(CellSet::of(140) << 60); // off the top
    EXPECT_EQ(CellSet::firstCells(144).count(), 144);
    EXPECT_EQ((CellSet::firstCells(144) >> 100).count(), 44);
    CellSet s = CellSet::of(5) | CellSet::of(77) | CellSet::of(143);
    std::vector<int> cells;
    for (; s; s.dropFirst())
        cells.push_back(s.first());
    EXPECT_EQ(cells, (std::vector<int>{5, 77, 143}));
}

TEST(Grid, ReadsTheLargestBoardTheGameTakes) {
    std::string text;
    for (int r = 0; r < kMaxSide; ++r) {
        for (int c = 0; c < kMaxSide; ++c)
            text += (c ? "\t" : "") + std::string((r == 0 && c < 2) ? "1" : "0");
        text += "\n";
    }
    const ParseResult r = parseGrid(text);
    ASSERT_TRUE(r.grid) << r.error;
    EXPECT_EQ(r.grid->size(), 144);
    EXPECT_EQ(r.grid->goal, 1);
}

// ---- The solver.

TEST(Solver, CountsMatchBruteForceOnRandomBoards) {
    Rng rng(77);
    int solvable = 0;
    for (int round = 0; round < 400; ++round) {
        Grid g;
        g.rows = 2 + rng.below(4);
        g.cols = 2 + rng.below(4);
        g.cells.assign(static_cast<std::size_t>(g.size()), kCandy);
        for (auto& v : g.cells) {
            const int roll = rng.below(10);
            v = roll < 2 ? kBrick : roll == 2 ? kBonus : roll == 3 ? kDoubleBonus : kCandy;
        }
        placeBoyAndGirl(g, rng);
        const int expected = bruteForceCount(g);
        const SolveResult s = solve(g, {100000, 0});
        ASSERT_EQ(s.solutions, expected) << formatGrid(g);
        if (expected > 0) {
            ++solvable;
            EXPECT_TRUE(isSolution(g, s.solution)) << formatGrid(g);
        }
    }
    EXPECT_GT(solvable, 40); // the sample holds both kinds of board
}

// Open boards, a brick or two at most: the prover walks these from the boy first, and
// counts them by a search without probing when the walk leaves the count to it. Counted
// to two (the walk meets both) and without a cap that matters (the search counts).
TEST(Solver, CountsMatchBruteForceOnOpenBoards) {
    Rng rng(5);
    std::array<int, 3> kinds{}; // boards with 0, 1 and 2+ solutions
    for (int round = 0; round < 300; ++round) {
        Grid g;
        g.rows = 3 + rng.below(3);
        g.cols = 3 + rng.below(3);
        g.cells.assign(static_cast<std::size_t>(g.size()), kCandy);
        for (int extra = rng.below(4); extra > 0; --extra)
            g.cells[static_cast<std::size_t>(rng.below(g.size()))] = rng.below(2) ? kBrick : kBonus;
        placeBoyAndGirl(g, rng);
        const int expected = bruteForceCount(g);
        ++kinds[static_cast<std::size_t>(std::min(expected, 2))];
        const SolveResult two = solve(g, {2, 0});
        ASSERT_EQ(two.solutions, std::min(expected, 2)) << formatGrid(g);
        EXPECT_EQ(two.capped, expected >= 2) << formatGrid(g);
        for (const auto* path : {&two.solution, &two.second})
            if (!path->empty()) {
                EXPECT_TRUE(isSolution(g, *path)) << formatGrid(g);
            }
        if (two.solutions == 2) {
            EXPECT_NE(two.solution, two.second) << formatGrid(g);
        }
        ASSERT_EQ(solve(g, {1'000'000, 0}).solutions, expected) << formatGrid(g);
    }
    for (int k : kinds)
        EXPECT_GT(k, 10); // the sample holds every kind of board
}

// Boards with two or three bonus cells, counted in full: a count the search does not
// settle within as many nodes as the board has cells is made choice by choice of the
// bonus cells the path takes, and the choices' counts must add up to the board's.
TEST(Solver, CountsMatchBruteForceOnBoardsWithBonusCells) {
    Rng rng(11);
    int solvable = 0;
    for (int round = 0; round < 200; ++round) {
        Grid g;
        g.rows = 4 + rng.below(2);
        g.cols = 4 + rng.below(2);
        g.cells.assign(static_cast<std::size_t>(g.size()), kCandy);
        for (int bonuses = 2 + rng.below(2); bonuses > 0; --bonuses)
            g.cells[static_cast<std::size_t>(rng.below(g.size()))] = rng.below(2) ? kBonus : kDoubleBonus;
        if (rng.below(2))
            g.cells[static_cast<std::size_t>(rng.below(g.size()))] = kBrick;
        placeBoyAndGirl(g, rng);
        const int expected = bruteForceCount(g);
        const SolveResult all = solve(g, {1'000'000, 0});
        ASSERT_EQ(all.solutions, expected) << formatGrid(g);
        for (const auto* path : {&all.solution, &all.second})
            if (!path->empty()) {
                EXPECT_TRUE(isSolution(g, *path)) << formatGrid(g);
            }
        if (all.solutions >= 2) {
            EXPECT_TRUE(isSolution(g, all.second)) << formatGrid(g);
            EXPECT_NE(all.solution, all.second) << formatGrid(g);
        }
        ASSERT_EQ(solve(g, {2, 0}).solutions, std::min(expected, 2)) << formatGrid(g);
        solvable += expected > 0 ? 1 : 0;
    }
    EXPECT_GT(solvable, 50); // the sample holds boards with paths and without
}

TEST(Solver, CapStopsTheCount) {
    // An open 4 x 4 board from one corner to the next has many solutions.
    const Grid g = gridOf("1\t0\t0\t0\n0\t0\t0\t0\n0\t0\t0\t0\n1\t0\t0\t0\n");
    const SolveResult all = solve(g, {100000, 0});
    EXPECT_EQ(all.solutions, bruteForceCount(g));
    EXPECT_TRUE(all.exact());
    const SolveResult capped = solve(g, {3, 0});
    EXPECT_EQ(capped.solutions, 3);
    EXPECT_TRUE(capped.capped);
    EXPECT_FALSE(capped.exact());
}

TEST(Solver, NodeLimitAborts) {
    const Grid g = gridOf("1\t0\t0\t0\n0\t0\t0\t0\n0\t0\t0\t0\n1\t0\t0\t0\n");
    const SolveResult s = solve(g, {100000, 5});
    EXPECT_TRUE(s.aborted);
    EXPECT_FALSE(s.exact());
}

// A square board of side n, all candies, with the boy and the girl where given and bricks
// at the listed cells.
Grid squareBoard(int n, int boy, int girl, const std::vector<int>& bricks = {},
                 const std::vector<int>& bonuses = {}) {
    Grid g;
    g.rows = g.cols = n;
    g.cells.assign(static_cast<std::size_t>(n * n), kCandy);
    for (int b : bricks)
        g.cells[static_cast<std::size_t>(b)] = kBrick;
    for (int b : bonuses)
        g.cells[static_cast<std::size_t>(b)] = kBonus;
    g.cells[static_cast<std::size_t>(boy)] = kHero;
    g.cells[static_cast<std::size_t>(girl)] = kHero;
    g.start = std::min(boy, girl);
    g.goal = std::max(boy, girl);
    return g;
}

// Bricks that leave one corridor winding up a side-n board from cell 0: along the even
// rows, up through a gap at alternate ends of the odd rows. On an even board the top row
// is bricks too, so the corridor ends on row n - 2.
std::vector<int> serpentineBricks(int n) {
    std::vector<int> bricks;
    for (int r = 1; r <= n - 2; r += 2)
        for (int c = 0; c < n - 1; ++c)
            bricks.push_back(r * n + ((r / 2) % 2 == 0 ? c : c + 1));
    if (n % 2 == 0)
        for (int c = 0; c < n; ++c)
            bricks.push_back((n - 1) * n + c);
    return bricks;
}

// The serpentine with two of its bricks turned into bonus cells beside the first row: the
// path may go round through them or not.
Grid serpentineWithBay(int n, int girl) {
    std::vector<int> bricks;
    for (int b : serpentineBricks(n))
        if (b != n + 3 && b != n + 4)
            bricks.push_back(b);
    return squareBoard(n, 0, girl, bricks, {n + 3, n + 4});
}

// A side-n board of bricks but for a corridor of candies along the bottom row, from the
// boy in one corner to the girl in the next, and, when asked, a ring of four candies in
// the middle: the rules force every step, the ring's too, which closes a loop.
Grid corridorBoard(int n, bool ring) {
    Grid g;
    g.rows = g.cols = n;
    g.cells.assign(static_cast<std::size_t>(n * n), kBrick);
    for (int c = 0; c < n; ++c)
        g.cells[static_cast<std::size_t>(c)] = kCandy;
    if (ring)
        for (int cell :
             {n / 2 * n + n / 2, n / 2 * n + n / 2 + 1, (n / 2 + 1) * n + n / 2, (n / 2 + 1) * n + n / 2 + 1})
            g.cells[static_cast<std::size_t>(cell)] = kCandy;
    g.start = 0;
    g.goal = n - 1;
    g.cells[0] = g.cells[static_cast<std::size_t>(n - 1)] = kHero;
    return g;
}

TEST(Solver, AgreesWithTheWalkFromTheBoyOnLargeBoards) {
    struct Case {
        const char* name;
        Grid grid;
        int solutions; // counted up to two
    };
    const std::vector<Case> cases{
        // Both ends on one colour of an even board: the colours cannot alternate.
        {"12 x 12, parity", squareBoard(12, 0, 2), 0},
        {"12 x 12, girl walled in", squareBoard(12, 0, 143, {142, 131}), 0},
        {"12 x 12, one corridor", squareBoard(12, 0, 120, serpentineBricks(12)), 1},
        {"11 x 11, one corridor", squareBoard(11, 0, 110, serpentineBricks(11)), 1},
        {"10 x 10, the girl one cell short of the corridor's end",
         squareBoard(10, 0, 88, serpentineBricks(10)), 0},
        {"12 x 12, open, corner to corner", squareBoard(12, 0, 11), 2},
        {"12 x 12, a corridor with a bay of bonuses", serpentineWithBay(12, 120), 2},
        // Boards the rules settle alone, on one, two and three words of cells.
        {"8 x 8, a straight corridor", corridorBoard(8, false), 1},
        {"10 x 10, a straight corridor", corridorBoard(10, false), 1},
        {"12 x 12, a straight corridor", corridorBoard(12, false), 1},
        {"8 x 8, a corridor and a ring of candies", corridorBoard(8, true), 0},
        {"10 x 10, a corridor and a ring of candies", corridorBoard(10, true), 0},
        {"12 x 12, a corridor and a ring of candies", corridorBoard(12, true), 0},
    };
    for (const Case& c : cases) {
        const SolveResult fast = solve(c.grid, {2, 0});
        const SolveResult walk = walkPaths(c.grid, {2, 0});
        EXPECT_EQ(fast.solutions, c.solutions) << c.name;
        EXPECT_EQ(fast.solutions, walk.solutions) << c.name;
        if (fast.solved()) {
            EXPECT_TRUE(isSolution(c.grid, fast.solution)) << c.name;
        }
        if (fast.solutions == 2) {
            EXPECT_TRUE(isSolution(c.grid, fast.second)) << c.name;
            EXPECT_NE(fast.solution, fast.second) << c.name;
        }
    }
}

// A board around a random self-avoiding walk: its ends are the boy and the girl, the cells
// it leaves out are bricks, a few of which turn back into candies (which may leave no
// solution) or bonus cells (which may add some).
Grid boardAroundAWalk(Rng& rng) {
    Grid g;
    g.rows = 3 + rng.below(kMaxSide - 2);
    g.cols = 3 + rng.below(kMaxSide - 2);
    g.cells.assign(static_cast<std::size_t>(g.size()), kBrick);
    std::vector<int> walk{rng.below(g.size())};
    g.cells[static_cast<std::size_t>(walk[0])] = kCandy;
    for (;;) {
        std::vector<int> free;
        for (int m : g.neighbours(walk.back()))
            if (g.cells[static_cast<std::size_t>(m)] == kBrick)
                free.push_back(m);
        if (free.empty())
            break;
        walk.push_back(free[static_cast<std::size_t>(rng.below(static_cast<int>(free.size())))]);
        g.cells[static_cast<std::size_t>(walk.back())] = kCandy;
    }
    for (int turn = rng.below(5); turn > 0; --turn) {
        const int c = rng.below(g.size());
        if (g.cells[static_cast<std::size_t>(c)] == kBrick)
            g.cells[static_cast<std::size_t>(c)] = rng.below(3) == 0 ? kCandy : kBonus;
    }
    if (walk.size() < 2)
        walk.push_back(walk[0] == 0 ? 1 : 0);
    g.start = std::min(walk.front(), walk.back());
    g.goal = std::max(walk.front(), walk.back());
    g.cells[static_cast<std::size_t>(g.start)] = kHero;
    g.cells[static_cast<std::size_t>(g.goal)] = kHero;
    return g;
}

TEST(Solver, AgreesWithTheWalkFromTheBoyOnRandomBoards) {
    // Boards of every size up to the largest; the walk is the reference wherever it
    // finishes within its budget.
    Rng rng(2024);
    std::array<int, 3> kinds{}; // boards with 0, 1 and 2+ solutions
    for (int round = 0; round < 300; ++round) {
        const Grid g = boardAroundAWalk(rng);
        const SolveResult walk = walkPaths(g, {3, 200'000});
        if (walk.aborted)
            continue;
        const SolveResult fast = solve(g, {3, 0});
        ASSERT_EQ(fast.solutions, walk.solutions) << formatGrid(g);
        ++kinds[static_cast<std::size_t>(std::min(fast.solutions, 2))];
        for (const auto* path : {&fast.solution, &fast.second})
            if (!path->empty()) {
                EXPECT_TRUE(isSolution(g, *path)) << formatGrid(g);
            }
    }
    for (int k : kinds)
        EXPECT_GT(k, 10); // the sample holds every kind of board
}

TEST(Solver, TheLargeBenchmarkBoardsHaveOneSolutionEach) {
    for (const char* set : {"10x10", "12x12"}) {
        int boards = 0;
        for (int i = 1;; ++i, ++boards) {
            const std::string file = kBenchBoards + "/" + set + "/" + std::to_string(i) + ".txt";
            if (!std::filesystem::exists(file))
                break;
            const ParseResult r = readGridFile(file);
            ASSERT_TRUE(r.grid) << file << ": " << r.error;
            const SolveResult s = solve(*r.grid, {2, 0});
            EXPECT_EQ(s.solutions, 1) << file;
            EXPECT_TRUE(isSolution(*r.grid, s.solution)) << file;
        }
        EXPECT_GT(boards, 10) << set;
    }
}

// Every benchmark board's count, as the SAT solvers and the prover gave it when the
// benchmark wrote it down (bench/levels/proofs.sh --write-counts): the sets one cell away
// from the frozen boards and the open boards hold every kind of board.
TEST(Solver, AgreesWithTheSatSolversOnTheBenchmarkBoards) {
    for (const char* set : {"shipped", "10x10", "12x12", "one-away", "open"}) {
        const std::string dir = kBenchBoards + "/" + set;
        std::ifstream counts(dir + "/counts.txt");
        ASSERT_TRUE(counts) << dir;
        int boards = 0;
        for (std::string line; std::getline(counts, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t space = line.find(' ');
            const std::string file = dir + "/" + line.substr(0, space) + ".txt";
            const ParseResult r = readGridFile(file);
            ASSERT_TRUE(r.grid) << file << ": " << r.error;
            const SolveResult s = solve(*r.grid, {2, 0});
            EXPECT_EQ(s.solutions, std::stoi(line.substr(space + 1))) << file;
            for (const auto* path : {&s.solution, &s.second})
                if (!path->empty()) {
                    EXPECT_TRUE(isSolution(*r.grid, *path)) << file;
                }
            ++boards;
        }
        EXPECT_GT(boards, 10) << set;
    }
}

TEST(Solver, SolutionIsInBoardOrder) {
    const Grid g = gridOf("3\t1\t0\n0\t1\t0\n0\t0\t0\n");
    const SolveResult s = solve(g);
    EXPECT_EQ(s.solution, (std::vector<int>{1, 2, 5, 8, 7, 6, 3, 4}));
    EXPECT_FALSE(isSolution(g, {1, 2, 5, 8, 7, 6, 3}));       // does not end on the girl
    EXPECT_FALSE(isSolution(g, {1, 4}));                      // leaves candies out
    EXPECT_FALSE(isSolution(g, {1, 0, 3, 6, 7, 8, 5, 2, 4})); // enters the brick
}

TEST(Solver, ShippedLevelsSolveQuickly) {
    const CheckReport report = checkDirectory(kMap);
    ASSERT_TRUE(report.ok()) << report.faults.front();
    ASSERT_EQ(report.levels.size(), 100u);
    EXPECT_LT(report.milliseconds, 1000.0);
    for (const auto& r : report.levels) {
        EXPECT_TRUE(isSolution(r.grid, r.solution)) << "level " << r.level;
        EXPECT_EQ(r.solutions, r.fewestSolutions) << "level " << r.level;
    }
    EXPECT_EQ(report.levels[14].solutions, 2); // the reset lesson: its path and its mirror image
    EXPECT_GE(report.curve.overall, 0.9);
    for (const auto& size : report.curve.bySize)
        EXPECT_GE(size.correlation, 0.6) << size.rows << "x" << size.cols;
    // The curve: 3 x 3 at the start, 8 x 8 at the end.
    EXPECT_EQ(report.levels.front().grid.size(), 9);
    EXPECT_EQ(report.levels.back().grid.size(), 64);
}

// ---- Lesson scripts.

TEST(Lessons, ShippedLessonBoardsFit) {
    for (int level : {1, 5, 15, 20}) {
        const LessonScript* script = lessonFor(level);
        ASSERT_NE(script, nullptr);
        const ParseResult r = readGridFile(kLessons + "/" + std::to_string(level) + ".txt");
        ASSERT_TRUE(r.grid) << r.error;
        const auto faults = checkLesson(*r.grid, *script);
        EXPECT_TRUE(faults.empty()) << level << ": " << faults.front();
        const ParseResult shipped = readGridFile(kMap + "/" + std::to_string(level) + ".txt");
        ASSERT_TRUE(shipped.grid);
        EXPECT_EQ(shipped.grid->cells, r.grid->cells)
            << "Map/" << level << ".txt differs from its lesson board";
    }
    EXPECT_EQ(lessonFor(2), nullptr);
}

TEST(Lessons, BoardsThatDoNotFitAreNamed) {
    struct Misfit {
        int level;
        const char* board;
        const char* fault;
    };
    const Misfit misfits[] = {
        {1, "0\t1\t3\n0\t1\t0\n0\t0\t0\n", "are not neighbours"},
        {1, "1\t0\t0\n0\t1\t0\n", "objects, the script needs at least 6"},
        {1, "3\t1\t0\n0\t1\t0\n2\t0\t0\n", "5 candies, the script needs at least 6"},
        {5, "1\t0\t1\n0\t0\t0\n0\t0\t3\n", "the girl stands on cell 2"},
        {5, "1\t1\t0\n0\t0\t0\n0\t0\t0\n", "1 candy cells left out"},
        {5, "1\t1\t0\n3\t0\t0\n0\t0\t0\n", "object 2 must lie on cell 4"},
        {15, "0\t0\t0\n0\t1\t0\n0\t1\t0\n", "3 wide and 3 high"},
        {15, "0\t0\t0\n0\t1\t0\n0\t1\t0\n0\t0\t3\n", "enters the brick on cell 11"},
        {20, "0\t0\t0\n0\t1\t0\n1\t0\t0\n0\t0\t0\n", "candy cell 11 is neither walked nor smashed"},
        {20, "0\t0\t0\n0\t1\t0\n1\t0\t0\n0\t2\t3\n", "hammer cell 10 is not a candy"},
        {20, "0\t0\t0\n0\t1\t0\n0\t0\t1\n0\t0\t3\n", "the girl stands on cell 8"},
    };
    for (const auto& m : misfits) {
        const Grid g = gridOf(m.board);
        const auto faults = checkLesson(g, *lessonFor(m.level));
        ASSERT_FALSE(faults.empty()) << "level " << m.level << " board fits:\n" << m.board;
        bool named = false;
        for (const auto& f : faults)
            named = named || f.find(m.fault) != std::string::npos;
        EXPECT_TRUE(named) << "level " << m.level << ": expected '" << m.fault
                           << "', got: " << faults.front();
    }
}

TEST(Lessons, OnlyTheResetLessonRulesOutOneSolution) {
    // Its path walks every cell of the 3 x 4 board it needs, and so does the path's mirror
    // image, so every board that fits has two solutions; the other scripts leave room.
    for (int level : {1, 5, 15, 20}) {
        const ParseResult r = readGridFile(kLessons + "/" + std::to_string(level) + ".txt");
        ASSERT_TRUE(r.grid) << r.error;
        const SolutionFloor floor = fewestSolutions(*r.grid, *lessonFor(level));
        EXPECT_EQ(floor.fewest, level == 15 ? 2 : 1) << level;
        EXPECT_EQ(floor.why.empty(), level != 15) << level << ": " << floor.why;
    }
}

TEST(Lessons, TheBriefsLevelOneBoardFits) {
    const Grid g = gridOf("3\t1\t0\n0\t1\t0\n0\t0\t0\n");
    EXPECT_TRUE(checkLesson(g, *lessonFor(1)).empty());
}

TEST(Lessons, HammerCellsMustBeCutOff) {
    // A made-up script: walk 0 -> 1, smash 2 and 5, walk 1 -> 4 -> 3 on the girl. On this
    // board cell 2 can still be walked to from cell 1, so the hammer is not needed there.
    LessonScript script;
    script.lesson = "Test";
    script.walks.push_back(
        {"first walk", Walk::Neighbours, {{Stop::Cell, 0}, {Stop::Cell, 1}}, true, false, false, -1});
    script.walks.push_back({"last walk",
                            Walk::Neighbours,
                            {{Stop::Cell, 1}, {Stop::Cell, 4}, {Stop::Cell, 3}},
                            false,
                            true,
                            false,
                            -1});
    script.hammerAfter = 0;
    script.hammerThen = 1;
    script.hammerCells = {2, 5};
    const auto faults = checkLesson(gridOf("1\t0\t0\n1\t0\t0\n"), script);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("hammer cell 2 can still be walked to"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("hammer cell 5 can still be walked to"), std::string::npos) << faults[1];
}

// ---- Map positions.

TEST(LevelPositions, ShippedFileFits) {
    const auto text = readFile(kMap + "/level_pos.txt");
    ASSERT_TRUE(text);
    std::vector<ButtonPos> buttons;
    const auto faults = checkLevelPositions(*text, 100, buttons);
    EXPECT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(buttons.size(), 100u);
    EXPECT_GE(buttons.front().x, 25); // level 1 clear of the round corner buttons
}

TEST(LevelPositions, FaultsAreNamed) {
    std::vector<ButtonPos> b;
    auto has = [](const std::vector<std::string>& faults, const std::string& text) {
        for (const auto& f : faults)
            if (f.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(checkLevelPositions("50\t20\n", 2, b), "1 lines for 2 levels"));
    EXPECT_TRUE(has(checkLevelPositions("50\t20\n55\t30\n", 2, b), "levels 1 and 2 overlap"));
    EXPECT_TRUE(has(checkLevelPositions("95\t20\n", 1, b), "off the map"));
    EXPECT_TRUE(has(checkLevelPositions("50\t1190\n", 1, b), "off the map"));
    EXPECT_TRUE(has(checkLevelPositions("15\t40\n", 1, b), "round corner buttons"));
    EXPECT_TRUE(has(checkLevelPositions("50\n", 1, b), "needs two numbers"));
    EXPECT_TRUE(checkLevelPositions("50\t20\n50\t40\n", 2, b).empty());
    EXPECT_TRUE(
        checkLevelPositions("50\t\t20\textra\n", 1, b).empty()); // empty fields are skipped, as Split does
}

// ---- The folder check.

TEST(CheckDirectory, BrokenFolderNamesEveryFault) {
    const CheckReport r = checkDirectory(kFixtures + "/broken");
    EXPECT_FALSE(r.ok());
    auto has = [&](const std::string& text) {
        for (const auto& f : r.faults)
            if (f.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("level 1 (1.txt): GuideArcade"));
    EXPECT_TRUE(has("level 2 (2.txt): line 2"));
    EXPECT_TRUE(has("level 3 (3.txt): 3 cells of value 1"));
    EXPECT_TRUE(has("level 4 (4.txt): unsolvable"));
    EXPECT_TRUE(has("level 6 (6.txt): 2 solutions; a level must have exactly one"));
}

TEST(CheckDirectory, AFallingCurveIsAFault) {
    const LevelFolder dir("levels-curve");
    // The first lesson's board, then shorter and shorter corridors: one solution each,
    // but easier level by level.
    dir.put("level.txt", "0\n-1\n-1\n-1\n");
    dir.put("1.txt", "3\t1\t0\n0\t1\t0\n0\t0\t0\n");
    dir.put("2.txt", "1\t0\t0\n3\t3\t0\n1\t0\t0\n");
    dir.put("3.txt", "1\t0\t0\n3\t3\t0\n3\t1\t0\n");
    dir.put("4.txt", "1\t0\t0\n3\t3\t1\n");
    const CheckReport r = checkDirectory(dir.path());
    ASSERT_EQ(r.faults.size(), 1u) << (r.faults.empty() ? "" : r.faults.front());
    EXPECT_NE(
        r.faults.front().find("rank correlation of level and difficulty over the set is -1.000, below 0.90"),
        std::string::npos)
        << r.faults.front();
    CheckOptions lenient;
    lenient.overallRank = -1;
    EXPECT_TRUE(checkDirectory(dir.path(), lenient).ok());
}

TEST(CheckDirectory, MissingAndExtraFiles) {
    const LevelFolder dir("levels-test");
    EXPECT_FALSE(checkDirectory(dir.path()).ok()); // no level.txt
    dir.put("level.txt", "0\n-1\n");
    dir.put("1.txt", "3\t1\t0\n0\t1\t0\n0\t0\t0\n"); // level 1 is the first lesson's board
    CheckReport r = checkDirectory(dir.path());
    ASSERT_FALSE(r.ok());
    ASSERT_EQ(r.faults.size(), 1u) << r.faults.front();
    EXPECT_NE(r.faults.front().find("level 2 (2.txt): cannot read"), std::string::npos) << r.faults.front();
    dir.put("2.txt", "1\t0\t1\n");
    dir.put("3.txt", "1\t0\t1\n");
    r = checkDirectory(dir.path());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.faults.front().find("3.txt has no line in level.txt"), std::string::npos) << r.faults.front();
    std::filesystem::remove(dir / "3.txt");
    dir.put("level.txt", "0\nx\n");
    r = checkDirectory(dir.path());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.faults.front().find("level.txt line 2"), std::string::npos);
    dir.put("level.txt", "0\n-1\n");
    dir.put("dark.txt", "10\n");
    r = checkDirectory(dir.path());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.faults.front().find("dark.txt line 1"), std::string::npos);
    dir.put("dark.txt", "2\n");
    EXPECT_TRUE(checkDirectory(dir.path()).ok());
}

// ---- The generator.

TEST(Generator, SameSeedSameBoard) {
    GenerateOptions o;
    o.rows = 5;
    o.cols = 4;
    o.difficulty = 4;
    o.seed = 42;
    o.singles = 1;
    o.doubles = 1;
    const GenerateResult a = generate(o), b = generate(o);
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(formatGrid(a.grid), formatGrid(b.grid));
    EXPECT_EQ(a.grid.rows, 5);
    EXPECT_EQ(a.grid.cols, 4);
    EXPECT_EQ(a.grid.count(kBonus), 1);
    EXPECT_EQ(a.grid.count(kDoubleBonus), 1);
    EXPECT_TRUE(isSolution(a.grid, a.designedPath));
    const ParseResult again = parseGrid(formatGrid(a.grid));
    ASSERT_TRUE(again.grid);
    EXPECT_TRUE(solve(*again.grid).solved());
    o.seed = 43;
    EXPECT_NE(formatGrid(generate(o).grid), formatGrid(a.grid));
}

TEST(Generator, HarderLevelsHaveFewerBricks) {
    GenerateOptions easy, hard;
    easy.rows = hard.rows = 6;
    easy.cols = hard.cols = 6;
    easy.difficulty = 1;
    hard.difficulty = 10;
    easy.seed = hard.seed = 7;
    const GenerateResult e = generate(easy), h = generate(hard);
    ASSERT_TRUE(e.ok && h.ok);
    EXPECT_GT(e.bricks, h.bricks);
    EXPECT_EQ(h.solutions, solve(h.grid, {1000, 0}).solutions);
}

TEST(Generator, EveryShippedSizeGetsOneSolution) {
    // The sizes of the map, each with about as few bricks as its hardest levels have.
    struct Size {
        int rows, cols, bricks, singles;
    };
    for (const Size& size : {Size{3, 3, 2, 1}, Size{4, 3, 3, 0}, Size{4, 4, 2, 1}, Size{5, 4, 3, 0},
                             Size{5, 5, 4, 1}, Size{6, 5, 5, 0}, Size{6, 6, 6, 1}, Size{7, 6, 6, 2},
                             Size{7, 7, 7, 0}, Size{8, 7, 6, 2}, Size{8, 8, 5, 1}}) {
        GenerateOptions o;
        o.rows = size.rows;
        o.cols = size.cols;
        o.bricks = size.bricks;
        o.singles = size.singles;
        o.seed = 3;
        const GenerateResult g = generate(o);
        ASSERT_TRUE(g.ok) << size.rows << "x" << size.cols;
        const SolveResult all = solve(g.grid, {100, 0});
        EXPECT_EQ(all.solutions, 1) << formatGrid(g.grid);
        EXPECT_TRUE(all.exact());
        EXPECT_EQ(all.solution, g.designedPath);
        EXPECT_EQ(g.grid.count(kBonus), size.singles);
        EXPECT_NEAR(g.bricks, size.bricks, 1);
    }
}

// ---- The difficulty measure and its curve.

TEST(Difficulty, CountsCellsDrawnAndMovesRuledOut) {
    // From the boy (cell 0) the step right would strand cell 3 beside him: one move ruled
    // out; then 3, 4, 1, 2 and the girl are drawn with no other sensible move.
    const Difficulty d = measureDifficulty(gridOf("1\t0\t0\n0\t0\t1\n"));
    EXPECT_TRUE(d.solved);
    EXPECT_TRUE(d.exact);
    EXPECT_DOUBLE_EQ(d.effort, 6.0);
    EXPECT_EQ(d.forced, 5);
    EXPECT_EQ(d.choices, 0);
    EXPECT_EQ(d.deductions, 1);
    EXPECT_DOUBLE_EQ(d.wasted, 0.0);
    EXPECT_FALSE(measureDifficulty(gridOf("1\t0\n0\t1\n")).solved); // the colours of the cells allow no path
    // A budget too small for the board: the figure is what was tried, and says so.
    const ParseResult last = readGridFile(kMap + "/100.txt");
    ASSERT_TRUE(last.grid);
    const Difficulty cut = measureDifficulty(*last.grid, 50);
    EXPECT_FALSE(cut.exact);
    EXPECT_GT(cut.effort, 0.0);
    EXPECT_LT(cut.effort, measureDifficulty(*last.grid).effort);
}

TEST(Difficulty, EffortIsThePathItsDeductionsAndItsWrongTurns) {
    const CheckReport report = checkDirectory(kMap);
    ASSERT_EQ(report.levels.size(), 100u);
    int withWrongTurns = 0;
    for (const auto& r : report.levels) {
        if (r.solutions != 1)
            continue;
        const Difficulty& d = r.difficulty;
        EXPECT_NEAR(d.effort, static_cast<double>(r.solution.size() - 1) + d.deductions + d.wasted, 1e-6)
            << "level " << r.level;
        EXPECT_EQ(d.forced + d.choices, static_cast<int>(r.solution.size() - 1)) << "level " << r.level;
        withWrongTurns += d.wasted > 0 ? 1 : 0;
    }
    EXPECT_GT(withWrongTurns, 50); // most boards leave the player something to try
}

TEST(Curve, RankCorrelation) {
    struct Case {
        std::vector<double> a, b;
        double rho;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {9, 5, 2, 1}, -1.0},
        {{1, 2, 3, 4}, {1, 1, 2, 2}, 4 / std::sqrt(20.0)}, // ties share their average rank
        {{1, 2, 3}, {5, 5, 5}, 0.0},                       // nothing to rank
        {{1}, {1}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rankCorrelation(c.a, c.b), c.rho, 1e-9);
}

TEST(Curve, GroupsBoardsBySize) {
    const Curve curve =
        difficultyCurve({{1, 3, 3, 5}, {2, 3, 3, 7}, {3, 4, 3, 6}, {4, 3, 3, 6}, {5, 4, 3, 9}});
    EXPECT_EQ(curve.levels, 5);
    ASSERT_EQ(curve.bySize.size(), 2u);
    EXPECT_EQ(curve.bySize[0].rows, 3);
    EXPECT_EQ(curve.bySize[0].levels, 3);
    EXPECT_NEAR(curve.bySize[0].correlation, 0.5, 1e-9);
    EXPECT_NEAR(curve.bySize[1].correlation, 1.0, 1e-9);
    EXPECT_NEAR(curve.overall, 6.5 / std::sqrt(95.0), 1e-9);
}

// ---- The level set file and its seeds.

TEST(LevelSet, SeedsMakeTheShippedLevelsAgain) {
    const auto text = readFile(kSet);
    ASSERT_TRUE(text);
    std::vector<std::string> faults;
    const LevelSet set = parseLevelSet(*text, faults);
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(set.lines.size(), 100u);
    EXPECT_EQ(formatLevelSet(set), *text); // the planner writes the file just so
    // A few levels of every kind of size, made again from their lines.
    for (int level : {2, 9, 33, 64, 100}) {
        const SetLine& line = set.lines[static_cast<std::size_t>(level - 1)];
        ASSERT_FALSE(line.lesson);
        const GenerateResult made = generate(line.options);
        ASSERT_TRUE(made.ok) << "level " << level;
        const auto shipped = readFile(kMap + "/" + std::to_string(level) + ".txt");
        ASSERT_TRUE(shipped);
        EXPECT_EQ(formatGrid(made.grid), *shipped) << "level " << level;
    }
    for (int level : {1, 5, 15, 20})
        EXPECT_TRUE(set.lines[static_cast<std::size_t>(level - 1)].lesson) << level;
}

TEST(LevelSet, FaultsNameTheLine) {
    std::vector<std::string> faults;
    parseLevelSet("# a set\n1 lesson lessons/1.txt\n3 generate 3 3 1 - 0 0 7\n2 shuffle\n2 generate 3 3\n",
                  faults);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("line 3: expected level 2"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("line 4: unknown kind 'shuffle'"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("line 5: missing fields"), std::string::npos) << faults[2];
}

TEST(LevelSet, PlanningOrdersABoardSizeByDifficulty) {
    std::vector<std::string> faults;
    LevelSet set = parseLevelSet("1 lesson lessons/1.txt\n"
                                 "2 generate 5 5 5 - 0 0 0\n"
                                 "3 generate 5 5 5 - 0 0 0\n"
                                 "4 generate 5 5 5 - 0 0 0\n"
                                 "5 generate 5 5 5 - 0 0 0\n",
                                 faults);
    ASSERT_TRUE(faults.empty());
    PlanOptions options;
    options.seedsPerLevel = 8;
    options.jobs = 2;
    faults = planSeeds(set, kLessons + "/..", options);
    ASSERT_TRUE(faults.empty()) << faults.front();
    std::vector<double> level, difficulty;
    for (const SetLine& line : set.lines) {
        if (line.lesson)
            continue;
        EXPECT_GE(line.options.seed, static_cast<std::uint64_t>(line.level) * 100);
        EXPECT_LT(line.options.seed, static_cast<std::uint64_t>(line.level) * 100 + 8);
        const GenerateResult made = generate(line.options);
        ASSERT_TRUE(made.ok);
        level.push_back(line.level);
        difficulty.push_back(measureDifficulty(made.grid).effort);
    }
    EXPECT_GE(rankCorrelation(level, difficulty), 0.8);
}
