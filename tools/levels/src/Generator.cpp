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

constexpr int kCountCap = 200;               // solutions counted per board
constexpr std::uint64_t kNodeLimit = 200000; // search budget per board (nodes: deterministic)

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

// The designed path over the cells that are not bricks.
struct Layout {
    std::vector<int> path;
    std::vector<bool> onPath;
};

// One backbite move: an end of the path steps onto a neighbour that the path already
// covers and the loop so made is cut open; the end moves and every cell stays.
void backbite(Layout& l, const Grid& shape, Rng& rng) {
    auto& path = l.path;
    if (path.size() < 3)
        return;
    if (rng.below(2))
        std::reverse(path.begin(), path.end());
    std::vector<int> options;
    for (int m : shape.neighbours(path.back()))
        if (l.onPath[static_cast<std::size_t>(m)] && m != path[path.size() - 2])
            options.push_back(m);
    if (options.empty())
        return;
    const auto at = std::find(path.begin(), path.end(), pickOne(options, rng));
    std::reverse(at + 1, path.end());
}

// Moves a brick: one end of the path gives up its cell, the other grows onto a brick
// next to it (or the same end does both), so the number of bricks stays.
void shiftBrick(Layout& l, const Grid& shape, Rng& rng) {
    auto& path = l.path;
    if (path.size() < 4)
        return;
    if (rng.below(2))
        std::reverse(path.begin(), path.end());
    std::vector<int> grow;
    for (int m : shape.neighbours(path.back()))
        if (!l.onPath[static_cast<std::size_t>(m)])
            grow.push_back(m);
    if (grow.empty())
        return;
    const int add = pickOne(grow, rng);
    const bool sameEnd = rng.below(3) == 0;
    const int drop = sameEnd ? path.back() : path.front();
    if (sameEnd) {
        // The end cell becomes a brick and the path goes on from the cell before it:
        // only when the new cell touches that one.
        if (!shape.adjacent(path[path.size() - 2], add))
            return;
        path.back() = add;
    } else {
        path.erase(path.begin());
        path.push_back(add);
    }
    l.onPath[static_cast<std::size_t>(drop)] = false;
    l.onPath[static_cast<std::size_t>(add)] = true;
}

struct Scored {
    Grid grid;
    std::vector<int> path;
    int solutions = 0;
    bool exact = false;
    int choices = 0;
    double score = 1e18;
};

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
    const int candidates = o.candidates > 0 ? o.candidates : std::clamp(8 * n, 40, 480);
    const int variants = n <= 12 ? 3 : 8;           // endpoint moves tried per brick layout
    const int improveSteps = n <= 12 ? 30 : 16 * n; // local search on the best board
    const int bonuses = o.singles + o.doubles;

    Grid shape;
    shape.rows = o.rows;
    shape.cols = o.cols;
    shape.cells.assign(static_cast<std::size_t>(n), kCandy);
    Rng rng(o.seed * 0x2545F4914F6CDD1DULL + static_cast<std::uint64_t>(n * 131 + d));

    auto evaluate = [&](Layout layout, int cap) {
        Scored s;
        auto& path = layout.path;
        if (static_cast<int>(path.size()) < 3 + bonuses)
            return s;
        if (path.front() > path.back())
            std::reverse(path.begin(), path.end());
        Grid g = shape;
        g.cells.assign(static_cast<std::size_t>(n), kBrick);
        for (int c : path)
            g.cells[static_cast<std::size_t>(c)] = kCandy;
        g.cells[static_cast<std::size_t>(path.front())] = kHero;
        g.cells[static_cast<std::size_t>(path.back())] = kHero;
        g.start = path.front();
        g.goal = path.back();
        // Bonuses lie on the designed path, so one solution collects them all.
        std::vector<int> inner(path.begin() + 1, path.end() - 1);
        for (int b = 0; b < bonuses; ++b) {
            const int k = rng.below(static_cast<int>(inner.size()));
            g.cells[static_cast<std::size_t>(inner[static_cast<std::size_t>(k)])] =
                b < o.singles ? kBonus : kDoubleBonus;
            inner.erase(inner.begin() + k);
        }
        const SolveResult r = solve(g, {cap, kNodeLimit});
        if (!r.solved())
            return s; // the budget ran out before any solution: not a board to ship
        s.solutions = r.aborted ? std::max(cap, r.solutions) : r.solutions;
        s.exact = r.exact();
        s.choices = choicePoints(g, path);
        // Fewest solutions first; then, the harder the level, the more choice points.
        s.score = 1000.0 * (s.solutions - 1) - s.choices * (0.5 + d) + rng.unit() * 0.01;
        s.grid = std::move(g);
        s.path = std::move(path);
        return s;
    };

    Scored best;
    Layout bestLayout;
    for (int attempt = 0, made = 0; attempt < candidates * 20 && made < candidates; ++attempt) {
        Layout l;
        const int wanted = lo + rng.below(hi - lo + 1);
        if (made % 2 == 0) {
            l.path = randomWalk(shape, rng, 0.7 + 0.03 * d);
        } else {
            // Bricks scattered first make narrow places all over the board, which cut the
            // number of solutions more than one heap of bricks left at the walk's ends.
            Grid scattered = shape;
            for (int b = 0; b < wanted; ++b)
                scattered.cells[static_cast<std::size_t>(rng.below(n))] = kBrick;
            for (int tries = 0; tries < 8; ++tries) {
                std::vector<int> walk = randomWalk(scattered, rng, 0.85 + 0.01 * d);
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
        if (bricks < lo || bricks > hi || static_cast<int>(l.path.size()) < 3 + bonuses)
            continue;
        ++made;
        l.onPath.assign(static_cast<std::size_t>(n), false);
        for (int c : l.path)
            l.onPath[static_cast<std::size_t>(c)] = true;
        for (int v = 0; v < variants; ++v) {
            if (v > 0)
                for (int k = 1 + rng.below(3); k > 0; --k)
                    backbite(l, shape, rng);
            Scored s = evaluate(l, kCountCap);
            if (s.score < best.score) {
                best = std::move(s);
                bestLayout = l;
            }
        }
    }
    // Local search from the best board: move its ends and its bricks while that does not
    // add solutions.
    for (int step = 0; step < improveSteps && best.solutions > 1; ++step) {
        Layout l = bestLayout;
        for (int k = 1 + rng.below(2); k > 0; --k) {
            if (rng.below(2))
                backbite(l, shape, rng);
            else
                shiftBrick(l, shape, rng);
        }
        // Counting one past the best so far is enough to tell worse from not worse.
        Scored s = evaluate(l, best.solutions + 1);
        if (s.score <= best.score) {
            best = std::move(s);
            bestLayout = std::move(l);
        }
    }
    if (best.solutions == 0)
        return result;
    result.grid = std::move(best.grid);
    result.designedPath = std::move(best.path);
    result.solutions = best.solutions;
    result.exact = best.exact;
    result.choices = best.choices;
    result.bricks = result.grid.count(kBrick);
    result.ok = true;
    return result;
}

} // namespace levels
