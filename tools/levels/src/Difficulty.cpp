#include "levels/Difficulty.h"

#include <array>
#include <vector>

namespace levels {

namespace {

// What the model player meets below one cell of the path.
// Effort counts one for each cell drawn and one for each move ruled out.
struct Branch {
    double effort = 0;   // of the whole tree of sensible moves below, this cell included
    bool wins = false;   // some way through it wins
    double expected = 0; // effort from here until the path is right (when it wins)
    double wasted = 0;   // of it, on wrong turns
    int forced = 0;      // along the path the player ends up drawing: steps with one sensible move
    int choices = 0;     // steps with more than one
    int deductions = 0;  // moves ruled out
};

template <class CellSet> class ModelPlayer {
  public:
    ModelPlayer(const Grid& g, std::uint64_t nodeLimit) : grid_(g), nodeLimit_(nodeLimit) {
        for (int i = 0; i < g.size(); ++i) {
            for (int m : g.neighbours(i))
                nbr_[static_cast<std::size_t>(i)] |= CellSet::of(m);
            const int v = g.cells[static_cast<std::size_t>(i)];
            if (v != kBrick && i != g.start && i != g.goal)
                open_ |= CellSet::of(i);
            if (v == kCandy)
                candies_ |= CellSet::of(i);
        }
        goal_ = CellSet::of(g.goal);
    }

    Difficulty run() {
        const Branch root = explore(grid_.start, open_, candies_);
        Difficulty d;
        d.solved = root.wins;
        d.exact = nodes_ <= nodeLimit_;
        if (!d.exact && !root.wins) {
            d.effort = root.effort; // what the budget let the player try: less than it takes
            return d;
        }
        if (!root.wins)
            return d;
        d.effort = root.expected - 1; // the boy's cell is not drawn
        d.wasted = root.wasted;
        d.forced = root.forced;
        d.choices = root.choices;
        d.deductions = root.deductions;
        return d;
    }

  private:
    [[nodiscard]] CellSet neighbours(int cell) const { return nbr_[static_cast<std::size_t>(cell)]; }

    [[nodiscard]] CellSet flood(CellSet seeds, CellSet within) const {
        CellSet reach = seeds & within, frontier = reach;
        while (frontier) {
            CellSet next;
            for (CellSet s = frontier; s; s.dropFirst())
                next |= neighbours(s.first());
            next &= within & ~reach;
            reach |= next;
            frontier = next;
        }
        return reach;
    }

    // Whether the path, just extended to head, plainly fails: the girl or a candy cut
    // off, or a candy left with no way in and out.
    [[nodiscard]] bool plainlyFails(int head, CellSet free, CellSet need) const {
        const CellSet reach = flood(neighbours(head), free);
        if (need & ~reach)
            return true;
        CellSet around = neighbours(head);
        for (CellSet s = reach; s; s.dropFirst())
            around |= neighbours(s.first());
        if (!(around & goal_))
            return true;
        int lastBeforeGirl = 0; // a candy with one way in can only be the last cell
        for (CellSet s = need; s; s.dropFirst()) {
            const int c = s.first();
            const int exits = (neighbours(c) & free).count();
            const bool nextToHead = neighbours(head).test(c);
            const bool nextToGirl = (neighbours(c) & goal_).any();
            const int needed = nextToHead ? 1 : 2; // ways left in and out, besides the girl
            if (exits + (nextToGirl ? 1 : 0) < needed)
                return true;
            if (exits < needed && (++lastBeforeGirl > 1 || (nextToHead && need.count() > 1)))
                return true;
        }
        return false;
    }

    Branch explore(int head, CellSet free, CellSet need) {
        ++nodes_;
        Branch here;
        here.effort = 1;
        if (head == grid_.goal) {
            here.wins = !need;
            here.expected = 1;
            return here;
        }
        if (nodes_ > nodeLimit_)
            return here;
        // The sensible moves: the girl once every candy is covered (the player ends
        // there), otherwise any free cell whose drawing does not plainly fail.
        std::vector<Branch> moves;
        int ruledOut = 0;
        if (!need && (neighbours(head) & goal_)) {
            moves.push_back(explore(grid_.goal, free, need));
        } else {
            for (CellSet s = neighbours(head) & free; s; s.dropFirst()) {
                const int m = s.first();
                if (plainlyFails(m, free & ~CellSet::of(m), need & ~CellSet::of(m)))
                    ++ruledOut;
                else
                    moves.push_back(explore(m, free & ~CellSet::of(m), need & ~CellSet::of(m)));
            }
        }
        here.effort += ruledOut;
        int winning = 0;
        double lost = 0;
        const Branch* first = nullptr;
        for (const Branch& b : moves) {
            here.effort += b.effort;
            if (b.wins) {
                ++winning;
                here.expected += b.expected;
                here.wasted += b.wasted;
                if (!first)
                    first = &b;
            } else {
                lost += b.effort;
            }
        }
        if (winning == 0)
            return here;
        // In a random order of the moves, a losing one comes before every winning one
        // with chance 1 / (winning + 1), and is then drawn out in full.
        here.wins = true;
        here.expected = 1 + ruledOut + here.expected / winning + lost / (winning + 1);
        here.wasted = here.wasted / winning + lost / (winning + 1);
        here.forced = first->forced + (moves.size() == 1 ? 1 : 0);
        here.choices = first->choices + (moves.size() > 1 ? 1 : 0);
        here.deductions = first->deductions + ruledOut;
        return here;
    }

    const Grid& grid_;
    const std::uint64_t nodeLimit_;
    std::uint64_t nodes_ = 0;
    std::array<CellSet, kMaxCells> nbr_{};
    CellSet open_, candies_, goal_;
};

} // namespace

Difficulty measureDifficulty(const Grid& grid, std::uint64_t nodeLimit) {
    if (grid.start < 0 || grid.goal < 0)
        return {0, 0, 0, 0, 0, false, true};
    return forBoardSize(grid.size(),
                        [&](auto set) { return ModelPlayer<decltype(set)>(grid, nodeLimit).run(); });
}

} // namespace levels
