#include "levels/Solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace levels {

namespace {

inline CellSet bit(int i) {
    return CellSet{1} << i;
}

class Search {
  public:
    Search(const Grid& g, const SolveOptions& o) : grid_(g), options_(o) {
        const int n = g.size();
        board_ = n == 64 ? ~CellSet{0} : (bit(n) - 1);
        for (int i = 0; i < n; ++i) {
            const int v = g.cells[static_cast<std::size_t>(i)];
            for (int m : g.neighbours(i))
                nbr_[static_cast<std::size_t>(i)] |= bit(m);
            if (v != kBrick && i != g.start && i != g.goal)
                open_ |= bit(i);
            if (v == kCandy)
                required_ |= bit(i);
            if (v == kBonus || v == kDoubleBonus)
                optional_ |= bit(i);
            if ((g.row(i) + g.col(i)) % 2 == 0)
                colour_[0] |= bit(i);
            if (g.col(i) == 0)
                firstCol_ |= bit(i);
            if (g.col(i) == g.cols - 1)
                lastCol_ |= bit(i);
        }
        colour_[1] = board_ & ~colour_[0];
        goalBit_ = bit(g.goal);
    }

    SolveResult run() {
        path_.clear();
        path_.push_back(grid_.start);
        dfs(grid_.start, open_, required_);
        return std::move(result_);
    }

  private:
    [[nodiscard]] CellSet dilate(CellSet s) const {
        const int k = grid_.cols;
        CellSet d = s | (s << k) | (s >> k) | ((s & ~firstCol_) >> 1) | ((s & ~lastCol_) << 1);
        return d & board_;
    }

    [[nodiscard]] int colourOf(int cell) const { return (colour_[0] & bit(cell)) ? 0 : 1; }

    // Whether the rest of the board can still hold a path from head to the girl.
    [[nodiscard]] bool feasible(int head, CellSet free, CellSet need) const {
        // One region: once the path enters a part of the free cells it can leave it only
        // for the girl, so every remaining candy must lie in one connected part that
        // touches the path's end and the girl.
        const CellSet headNbr = nbr_[static_cast<std::size_t>(head)];
        CellSet reach = 0;
        if (need) {
            reach = need & (~need + 1); // the lowest remaining candy
            for (;;) {
                const CellSet next = reach | (dilate(reach) & free);
                if (next == reach)
                    break;
                reach = next;
            }
            if ((need & ~reach) != 0)
                return false;
            if ((reach & headNbr) == 0)
                return false;
            if ((dilate(reach) & goalBit_) == 0)
                return false;
        } else {
            reach = headNbr & free;
            for (;;) {
                const CellSet next = reach | (dilate(reach) & free);
                if (next == reach)
                    break;
                reach = next;
            }
        }

        // Dead ends: a candy needs a way in and a way out.
        int forced = 0;
        for (CellSet s = need; s; s &= s - 1) {
            const int c = std::countr_zero(s);
            const CellSet cn = nbr_[static_cast<std::size_t>(c)];
            const int exits = std::popcount(cn & free);
            const bool touchesHead = (headNbr & bit(c)) != 0;
            const bool touchesGoal = (cn & goalBit_) != 0;
            if (!touchesHead) {
                if (exits == 0)
                    return false;
                if (exits == 1) {
                    if (!touchesGoal || ++forced > 1)
                        return false;
                }
            } else if (exits == 0) {
                // Entered from the head, it can only go on to the girl: it must be the last candy.
                if (!touchesGoal || ++forced > 1 || std::popcount(need) > 1)
                    return false;
            }
        }

        // Checkerboard parity: the cells still to walk alternate in colour after the head.
        const int h = colourOf(head), o = 1 - h;
        const int gc = colourOf(grid_.goal);
        const CellSet opt = optional_ & reach;
        const int needH = std::popcount(need & colour_[h]) + (gc == h ? 1 : 0);
        const int needO = std::popcount(need & colour_[o]) + (gc == o ? 1 : 0);
        const int optH = std::popcount(opt & colour_[h]);
        const int optO = std::popcount(opt & colour_[o]);
        // With t cells of the head's colour, the other colour has t + 1 (girl of the
        // other colour: an odd number of steps) or t (girl of the head's colour).
        const int shift = gc == o ? 1 : 0;
        const int lo = std::max(needH, needO - shift);
        const int hi = std::min(needH + optH, needO + optO - shift);
        return lo <= hi;
    }

    // Returns false when the search is to stop (cap reached or node limit).
    bool dfs(int head, CellSet free, CellSet need) {
        ++result_.nodes;
        if (options_.nodeLimit && result_.nodes > options_.nodeLimit) {
            result_.aborted = true;
            return false;
        }
        const CellSet headNbr = nbr_[static_cast<std::size_t>(head)];
        if (need == 0 && (headNbr & goalBit_)) {
            if (result_.solutions < 2) {
                auto& kept = result_.solutions == 0 ? result_.solution : result_.second;
                kept = path_;
                kept.push_back(grid_.goal);
            }
            if (++result_.solutions >= options_.cap) {
                result_.capped = true;
                return false;
            }
        }
        if (!feasible(head, free, need))
            return true;

        // Try the cells with the fewest onward exits first: that finds a solution soonest.
        std::array<std::pair<int, int>, 4> moves{};
        int count = 0;
        for (CellSet s = headNbr & free; s; s &= s - 1) {
            const int m = std::countr_zero(s);
            if (need == 0 && !(optional_ & bit(m)))
                continue;
            const int exits = std::popcount(nbr_[static_cast<std::size_t>(m)] & free & ~bit(m));
            // Insertion by exits (a full sort of four entries trips a GCC array-bounds warning).
            int j = count++;
            while (j > 0 && moves[static_cast<std::size_t>(j - 1)].first > exits) {
                moves[static_cast<std::size_t>(j)] = moves[static_cast<std::size_t>(j - 1)];
                --j;
            }
            moves[static_cast<std::size_t>(j)] = {exits, m};
        }
        for (int i = 0; i < count; ++i) {
            const int m = moves[static_cast<std::size_t>(i)].second;
            path_.push_back(m);
            const bool go = dfs(m, free & ~bit(m), need & ~bit(m));
            path_.pop_back();
            if (!go)
                return false;
        }
        return true;
    }

    const Grid& grid_;
    const SolveOptions& options_;
    std::array<CellSet, kMaxCells> nbr_{};
    std::array<CellSet, 2> colour_{};
    CellSet board_ = 0, open_ = 0, required_ = 0, optional_ = 0, goalBit_ = 0, firstCol_ = 0, lastCol_ = 0;
    std::vector<int> path_;
    SolveResult result_;
};

} // namespace

SolveResult solve(const Grid& grid, const SolveOptions& options) {
    SolveOptions o = options;
    if (o.cap < 1)
        o.cap = 1;
    Search search(grid, o);
    return search.run();
}

bool isSolution(const Grid& grid, const std::vector<int>& path) {
    if (path.size() < 2 || path.front() != grid.start || path.back() != grid.goal)
        return false;
    std::vector<bool> seen(static_cast<std::size_t>(grid.size()), false);
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int c = path[i];
        if (c < 0 || c >= grid.size() || seen[static_cast<std::size_t>(c)])
            return false;
        if (grid.cells[static_cast<std::size_t>(c)] == kBrick)
            return false;
        if (i > 0 && !grid.adjacent(path[i - 1], c))
            return false;
        if (i > 0 && i + 1 < path.size() && c == grid.goal)
            return false;
        seen[static_cast<std::size_t>(c)] = true;
    }
    for (int c = 0; c < grid.size(); ++c)
        if (grid.cells[static_cast<std::size_t>(c)] == kCandy && !seen[static_cast<std::size_t>(c)])
            return false;
    return true;
}

int choicePoints(const Grid& grid, const std::vector<int>& path) {
    std::vector<bool> used(static_cast<std::size_t>(grid.size()), false);
    int choices = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        used[static_cast<std::size_t>(path[i])] = true;
        int options = 0;
        for (int m : grid.neighbours(path[i]))
            if (!used[static_cast<std::size_t>(m)] && grid.cells[static_cast<std::size_t>(m)] != kBrick)
                ++options;
        if (options > 1)
            ++choices;
    }
    return choices;
}

} // namespace levels
