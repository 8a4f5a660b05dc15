#include "levels/Generator.h"

#include <algorithm>
#include <cmath>

#include "levels/Solver.h"

namespace levels {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

constexpr int kCountCap = 200;              // solutions counted per board: enough to tell better from worse
constexpr std::uint64_t kNodeLimit = 40000; // search budget per board (nodes: deterministic)
constexpr int kWalkedCells = 64;            // boards counted by the walk from the boy (see countSolutions)
constexpr int kAttempts = 400;              // first layouts tried before giving up
constexpr int kImproveSteps = 400;          // local-search steps from each first layout
constexpr int kPatience = 250;              // steps without fewer solutions before a layout is dropped

template <class T> const T& pickOne(const std::vector<T>& v, Rng& rng) {
    return v[static_cast<std::size_t>(rng.below(static_cast<int>(v.size())))];
}

// A self-avoiding walk that mostly moves to the neighbour with the fewest free
// neighbours (Warnsdorff's rule), so it covers most of the board before it sticks.
std::vector<int> randomWalk(const Grid& shape, Rng& rng, double greed) {
    const int n = shape.size();
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    std::vector<int> open;
    for (int i = 0; i < n; ++i) {
        if (shape.cells[static_cast<std::size_t>(i)] == kBrick)
            used[static_cast<std::size_t>(i)] = true; // a brick laid beforehand is never walked
        else
            open.push_back(i);
    }
    if (open.empty())
        return {};
    std::vector<int> path{pickOne(open, rng)};
    used[static_cast<std::size_t>(path[0])] = true;
    for (;;) {
        std::vector<int> options;
        for (int m : shape.neighbours(path.back()))
            if (!used[static_cast<std::size_t>(m)])
                options.push_back(m);
        if (options.empty())
            break;
        int pick = pickOne(options, rng);
        if (rng.unit() < greed) {
            int best = 99;
            std::vector<int> ties;
            for (int m : options) {
                int free = 0;
                for (int k : shape.neighbours(m))
                    free += used[static_cast<std::size_t>(k)] ? 0 : 1;
                if (free < best) {
                    best = free;
                    ties.clear();
                }
                if (free == best)
                    ties.push_back(m);
            }
            pick = pickOne(ties, rng);
        }
        used[static_cast<std::size_t>(pick)] = true;
        path.push_back(pick);
    }
    return path;
}

// The first path of a board: its cells are the ones that are not bricks.
struct Layout {
    std::vector<int> path;
    std::vector<int> bonusCells; // inner cells of the path; the first `singles` are single bonuses
    int singles = 0;
};

// The bonus cells lie inside the designed path; a move of the path can push one onto an
// end or off the path, and then it is laid again on a random inner cell.
void placeBonuses(Layout& l, int bonuses, Rng& rng) {
    std::vector<int> inner;
    for (std::size_t i = 1; i + 1 < l.path.size(); ++i)
        inner.push_back(l.path[i]);
    std::vector<int> kept;
    for (int b : l.bonusCells)
        if (std::find(inner.begin(), inner.end(), b) != inner.end() &&
            std::find(kept.begin(), kept.end(), b) == kept.end())
            kept.push_back(b);
    for (int b : kept)
        inner.erase(std::find(inner.begin(), inner.end(), b));
    while (static_cast<int>(kept.size()) < bonuses && !inner.empty()) {
        const int k = rng.below(static_cast<int>(inner.size()));
        kept.push_back(inner[static_cast<std::size_t>(k)]);
        inner.erase(inner.begin() + k);
    }
    l.bonusCells = std::move(kept);
}

// A first layout: a walk over the whole board, or around bricks scattered beforehand,
// cut at its ends until it leaves the wanted number of bricks.
Layout firstLayout(const Grid& shape, Rng& rng, int wanted, int difficulty, bool scatter) {
    const int n = shape.size();
    Layout l;
    if (!scatter) {
        l.path = randomWalk(shape, rng, 0.7 + 0.03 * difficulty);
    } else {
        // Bricks scattered first make narrow places all over the board, which cut the
        // number of solutions more than one heap of bricks left at the walk's ends.
        Grid scattered = shape;
        for (int b = 0; b < wanted; ++b)
            scattered.cells[static_cast<std::size_t>(rng.below(n))] = kBrick;
        for (int tries = 0; tries < 8; ++tries) {
            std::vector<int> walk = randomWalk(scattered, rng, 0.85 + 0.01 * difficulty);
            if (walk.size() > l.path.size())
                l.path = std::move(walk);
        }
    }
    int bricks = n - static_cast<int>(l.path.size());
    while (bricks < wanted && l.path.size() > 3) { // too few bricks: drop cells at the ends
        if (rng.below(2))
            l.path.pop_back();
        else
            l.path.erase(l.path.begin());
        ++bricks;
    }
    return l;
}

// The board a layout makes: bricks off the path, the boy and the girl on its ends (the
// lower cell index is the boy, as the game reads the first 1 as the start).
Grid boardOf(const Grid& shape, Layout& l) {
    auto& path = l.path;
    if (path.front() > path.back())
        std::reverse(path.begin(), path.end());
    Grid g = shape;
    g.cells.assign(static_cast<std::size_t>(shape.size()), kBrick);
    for (int c : path)
        g.cells[static_cast<std::size_t>(c)] = kCandy;
    for (std::size_t b = 0; b < l.bonusCells.size(); ++b)
        g.cells[static_cast<std::size_t>(l.bonusCells[b])] =
            static_cast<int>(b) < l.singles ? kBonus : kDoubleBonus;
    g.cells[static_cast<std::size_t>(path.front())] = kHero;
    g.cells[static_cast<std::size_t>(path.back())] = kHero;
    g.start = path.front();
    g.goal = path.back();
    return g;
}

constexpr int kNoBoard = 1 << 30; // the count of a board with no solution, or whose count ran out of budget

struct Count {
    int solutions = kNoBoard;
    CellSet parting; // where the first two solutions part: cells whose steps differ
};

Count countSolutions(const Grid& g, int cap) {
    // Up to 8 x 8 the walk from the boy counts, as it did when the shipped levels were made
    // from their seeds; larger boards it cannot count within the budget.
    const SolveResult r =
        g.size() <= kWalkedCells ? walkPaths(g, {cap, kNodeLimit}) : solve(g, {cap, kNodeLimit});
    Count c;
    if (!r.solved() || r.aborted)
        return c;
    c.solutions = r.solutions;
    if (r.second.empty())
        return c;
    // A step is an unordered pair of cells; a cell whose steps differ between the two
    // solutions is where they part.
    std::vector<CellSet> stepsA(static_cast<std::size_t>(g.size())), stepsB = stepsA;
    auto record = [](const std::vector<int>& path, std::vector<CellSet>& steps) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            steps[static_cast<std::size_t>(path[i - 1])].set(path[i]);
            steps[static_cast<std::size_t>(path[i])].set(path[i - 1]);
        }
    };
    record(r.solution, stepsA);
    record(r.second, stepsB);
    for (int i = 0; i < g.size(); ++i)
        if (stepsA[static_cast<std::size_t>(i)] != stepsB[static_cast<std::size_t>(i)])
            c.parting.set(i);
    return c;
}

// The boy is the first 1 in reading order, the girl the second.
void findHeroes(Grid& g) {
    g.start = g.goal = -1;
    for (int i = 0; i < g.size(); ++i)
        if (g.cells[static_cast<std::size_t>(i)] == kHero)
            (g.start < 0 ? g.start : g.goal) = i;
}

// One small change of a board that keeps its number of bricks, bonuses and candies: a
// brick, the boy or the girl, or a bonus trades places with a cell next to it, or a brick
// with a candy anywhere. The change is made at or next to the focus cells (anywhere when
// there are none). Returns false when the drawn change is not possible on this board.
bool nudge(Grid& g, Rng& rng, CellSet focus) {
    auto near = [&](int cell) {
        if (!focus || focus.test(cell))
            return true;
        for (int m : g.neighbours(cell))
            if (focus.test(m))
                return true;
        return false;
    };
    std::vector<int> movable;
    const int kind = rng.below(5);
    for (int i = 0; i < g.size(); ++i) {
        const int v = g.cells[static_cast<std::size_t>(i)];
        if ((kind == 2 && v == kBrick) || (kind <= 1 && v == kBrick && near(i)) ||
            (kind == 3 && v == kHero && near(i)) ||
            (kind == 4 && (v == kBonus || v == kDoubleBonus) && near(i)))
            movable.push_back(i);
    }
    if (movable.empty())
        return false;
    const int from = pickOne(movable, rng);
    std::vector<int> to;
    if (kind == 2) { // a brick jumps to a candy where the solutions part
        for (int i = 0; i < g.size(); ++i)
            if (g.cells[static_cast<std::size_t>(i)] == kCandy && near(i))
                to.push_back(i);
    } else {
        for (int m : g.neighbours(from)) {
            const int v = g.cells[static_cast<std::size_t>(m)];
            if (v != kBrick && v != kHero)
                to.push_back(m);
        }
    }
    if (to.empty())
        return false;
    std::swap(g.cells[static_cast<std::size_t>(from)], g.cells[static_cast<std::size_t>(pickOne(to, rng))]);
    findHeroes(g);
    return true;
}

// The board turned or mirrored by one of its symmetries, drawn at random: the same puzzle
// seen another way round, so that the boy (the first 1 in reading order) does not always
// stand near the bottom. A turn by a quarter needs a square board.
Grid turned(const Grid& g, Rng& rng) {
    const int way = rng.below(g.rows == g.cols ? 8 : 4);
    Grid out = g;
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) {
            int nr = (way & 1) ? g.rows - 1 - r : r;
            int nc = (way & 2) ? g.cols - 1 - c : c;
            if (way & 4)
                std::swap(nr, nc);
            out.cells[static_cast<std::size_t>(nr * out.cols + nc)] = g.at(r, c);
        }
    findHeroes(out);
    return out;
}

} // namespace

GenerateResult generate(const GenerateOptions& o) {
    GenerateResult result;
    const int n = o.rows * o.cols;
    if (o.rows < 1 || o.cols < 1 || n < 3 || n > kMaxCells)
        return result;
    const int d = std::clamp(o.difficulty, 1, 10);
    // Bricks: about 30 % of the board on the first levels, a few per cent on the last.
    const double fraction = 0.30 - 0.26 * (d - 1) / 9.0;
    const int target = o.bricks >= 0 ? o.bricks : static_cast<int>(std::lround(fraction * n));
    const int lo = std::max(0, target - 1), hi = std::max(lo, target + 1);
    const int bonuses = o.singles + o.doubles;
    const int attempts = o.candidates > 0 ? o.candidates : kAttempts;
    // A board larger than 8 x 8 takes more small changes to reach one solution.
    const int improveSteps = kImproveSteps * std::max(n, kWalkedCells) / kWalkedCells;
    const int patience = kPatience * std::max(n, kWalkedCells) / kWalkedCells;

    Grid shape;
    shape.rows = o.rows;
    shape.cols = o.cols;
    shape.cells.assign(static_cast<std::size_t>(n), kCandy);
    Rng rng(o.seed * 0x2545F4914F6CDD1DULL + static_cast<std::uint64_t>(n * 131 + d));

    for (int attempt = 0; attempt < attempts; ++attempt) {
        Layout l = firstLayout(shape, rng, lo + rng.below(hi - lo + 1), d, (attempt + o.seed) % 2 == 1);
        const int bricks = n - static_cast<int>(l.path.size());
        if (static_cast<int>(l.path.size()) < 3 + bonuses || bricks < lo || bricks > hi)
            continue;
        l.singles = o.singles;
        placeBonuses(l, bonuses, rng);
        Grid board = boardOf(shape, l);
        Count count = countSolutions(board, kCountCap);
        // Local search: small changes, half of them where two solutions part, are kept
        // while they do not add solutions (and leave at least one), until one solution is
        // left; a layout that stops getting better is dropped.
        for (int step = 0, since = 0; count.solutions > 1 && count.solutions < kNoBoard; ++step, ++since) {
            if (step == improveSteps || since == patience)
                break;
            Grid next = board;
            if (!nudge(next, rng, rng.below(2) ? count.parting : CellSet{}))
                continue;
            // Counting one past the count so far tells worse from not worse; at the cap,
            // as many is as good, so a board with very many solutions drifts until it has fewer.
            const Count c = countSolutions(next, std::min(count.solutions + 1, kCountCap));
            if (c.solutions <= count.solutions) {
                if (c.solutions < count.solutions)
                    since = 0;
                count = c;
                board = std::move(next);
            }
        }
        if (count.solutions != 1)
            continue;
        result.grid = turned(board, rng);
        result.designedPath = solve(result.grid, {1, 0}).solution;
        result.solutions = 1;
        result.exact = true;
        result.choices = choicePoints(result.grid, result.designedPath);
        result.bricks = result.grid.count(kBrick);
        result.attempts = attempt + 1;
        result.ok = true;
        return result;
    }
    return result;
}

} // namespace levels
