#include <algorithm>
#include <array>

#include "levels/Solver.h"

namespace levels {

namespace {

template <class CellSet> class Walk {
  public:
    Walk(const Grid& g, const SolveOptions& o) : grid_(g), options_(o) {
        const int n = g.size();
        board_ = CellSet::firstCells(n);
        for (int i = 0; i < n; ++i) {
            const int v = g.cells[static_cast<std::size_t>(i)];
            for (int m : g.neighbours(i))
                nbr_[static_cast<std::size_t>(i)] |= CellSet::of(m);
            if (v != kBrick && i != g.start && i != g.goal)
                open_ |= CellSet::of(i);
            if (v == kCandy)
                required_ |= CellSet::of(i);
            if (v == kBonus || v == kDoubleBonus)
                optional_ |= CellSet::of(i);
            if ((g.row(i) + g.col(i)) % 2 == 0)
                colour_[0] |= CellSet::of(i);
            if (g.col(i) == 0)
                firstCol_ |= CellSet::of(i);
            if (g.col(i) == g.cols - 1)
                lastCol_ |= CellSet::of(i);
        }
        colour_[1] = board_ & ~colour_[0];
        goalBit_ = CellSet::of(g.goal);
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

    [[nodiscard]] int colourOf(int cell) const { return colour_[0].test(cell) ? 0 : 1; }

    // Whether the rest of the board can still hold a path from head to the girl.
    [[nodiscard]] bool feasible(int head, CellSet free, CellSet need) const {
        // One region: once the path enters a part of the free cells it can leave it only
        // for the girl, so every remaining candy must lie in one connected part that
        // touches the path's end and the girl.
        const CellSet headNbr = nbr_[static_cast<std::size_t>(head)];
        CellSet reach;
        if (need) {
            reach = need.lowest(); // the lowest remaining candy
            for (;;) {
                const CellSet next = reach | (dilate(reach) & free);
                if (next == reach)
                    break;
                reach = next;
            }
            if (need & ~reach)
                return false;
            if (!(reach & headNbr))
                return false;
            if (!(dilate(reach) & goalBit_))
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
        for (CellSet s = need; s; s.dropFirst()) {
            const int c = s.first();
            const CellSet cn = nbr_[static_cast<std::size_t>(c)];
            const int exits = (cn & free).count();
            const bool touchesHead = headNbr.test(c);
            const bool touchesGoal = (cn & goalBit_).any();
            if (!touchesHead) {
                if (exits == 0)
                    return false;
                if (exits == 1) {
                    if (!touchesGoal || ++forced > 1)
                        return false;
                }
            } else if (exits == 0) {
                // Entered from the head, it can only go on to the girl: it must be the last candy.
                if (!touchesGoal || ++forced > 1 || need.count() > 1)
                    return false;
            }
        }

        // Checkerboard parity: the cells still to walk alternate in colour after the head.
        const int h = colourOf(head), o = 1 - h;
        const int gc = colourOf(grid_.goal);
        const CellSet opt = optional_ & reach;
        const int needH = (need & colour_[h]).count() + (gc == h ? 1 : 0);
        const int needO = (need & colour_[o]).count() + (gc == o ? 1 : 0);
        const int optH = (opt & colour_[h]).count();
        const int optO = (opt & colour_[o]).count();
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
        if (!need && (headNbr & goalBit_)) {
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
        for (CellSet s = headNbr & free; s; s.dropFirst()) {
            const int m = s.first();
            if (!need && !optional_.test(m))
                continue;
            const int exits = (nbr_[static_cast<std::size_t>(m)] & free & ~CellSet::of(m)).count();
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
            const bool go = dfs(m, free & ~CellSet::of(m), need & ~CellSet::of(m));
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
    CellSet board_, open_, required_, optional_, goalBit_, firstCol_, lastCol_;
    std::vector<int> path_;
    SolveResult result_;
};

} // namespace

SolveResult walkPaths(const Grid& grid, const SolveOptions& options) {
    SolveOptions o = options;
    if (o.cap < 1)
        o.cap = 1;
    return forBoardSize(grid.size(), [&](auto set) { return Walk<decltype(set)>(grid, o).run(); });
}

} // namespace levels
