// A quick walk for boards with many solutions. On an open board the prover's node, with
// its probing trials and its flood of the board, costs more than the whole of a cheap
// depth-first walk from the boy, which finds a path there with hardly a wrong turn. The
// walk goes first on such boards with a small budget of nodes: it ends the proof when it
// meets as many solutions as the count asks for, or runs to its end within the budget
// (its count is exact then); otherwise the prover starts afresh.
//
// The walk steps from the boy to a free neighbour, the one with the fewest free
// neighbours of its own first (among as few, the one farther from the girl), and backs
// out of a cell as soon as the path cannot go on from it: a candy beside the cell left
// behind has fewer than two ways in and out, the girl none, the colours of the cells left
// cannot alternate (which only bonus cells passed by can change), or the cells left split
// so that the girl's part lacks a candy or the head. A split is looked for with a flood
// only when the head's free neighbours are not joined around it (through the cells at its
// corners): otherwise taking it cannot split the rest.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "levels/Grid.h"
#include "levels/Solver.h"

namespace levels::quick {

enum class Walked {
    kDone,        // the count is settled: the cap was reached or the walk ran to its end
    kOutOfBudget, // the walk gave up; nothing in the result is to be kept
};

// What the walk needs of the board's shape alone, made once with the proof's board.
struct Shape {
    // Per cell, the cells at its corners: up-right, down-right, down-left, up-left (as the
    // sides up, right, down, left go round), kMaxCells off the board.
    std::array<std::array<std::uint8_t, 4>, kMaxCells> corners{};
    std::array<std::uint8_t, kMaxCells> distance{}; // from each cell to the girl, in steps on an open board
    std::array<std::uint8_t, kMaxCells> colour{};   // of the checkerboard: (row + column) % 2
    std::vector<int> bonuses;                       // the bonus cells

    explicit Shape(const Grid& g) {
        const int goalRow = g.row(g.goal), goalCol = g.col(g.goal);
        for (int r = 0, c = 0; r < g.rows; ++r)
            for (int k = 0; k < g.cols; ++k, ++c) {
                auto cellAt = [&](int dr, int dk) {
                    const int rr = r + dr, kk = k + dk;
                    return static_cast<std::uint8_t>(
                        rr >= 0 && rr < g.rows && kk >= 0 && kk < g.cols ? rr * g.cols + kk : kMaxCells);
                };
                corners[static_cast<std::size_t>(c)] = {cellAt(1, 1), cellAt(-1, 1), cellAt(-1, -1),
                                                        cellAt(1, -1)};
                distance[static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::abs(r - goalRow) + std::abs(k - goalCol));
                colour[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((r + k) & 1);
                if (g.cells[static_cast<std::size_t>(c)] == kBonus ||
                    g.cells[static_cast<std::size_t>(c)] == kDoubleBonus)
                    bonuses.push_back(c);
            }
    }
};

template <class Set> class Walk {
  public:
    // `possible` holds, per cell, the directions (down, left, right, up: offsets -cols, -1,
    // +1, +cols) of its steps still possible; the walk takes no other. The walk goes from
    // the boy to the girl.
    Walk(const Grid& g, const Shape& shape, const std::array<std::uint8_t, kMaxCells>& possible)
        : grid_(g), shape_(shape), cols_(g.cols), goal_(g.goal) {
        const std::array<int, 4> offset{-g.cols, -1, 1, g.cols};
        for (int c = 0; c < g.size(); ++c) {
            const auto i = at(c);
            possible_[i] = possible[i];
            for (unsigned u = possible[i]; u; u &= u - 1)
                next_[i][nextCount_[i]++] =
                    static_cast<std::uint8_t>(c + offset[static_cast<std::size_t>(std::countr_zero(u))]);
            if (possible[i] & 4)
                right_.set(c);
            if (possible[i] & 8)
                up_.set(c);
            const int v = g.cells[i];
            if (v != kBrick && c != g.start) {
                free_.set(c);
                isFree_[i] = 1;
            }
            if (v == kCandy) {
                candies_.set(c);
                ++candiesLeft_;
            }
            if (v == kCandy || c == g.goal)
                ++needed_[shape.colour[i]];
        }
        for (int c = 0; c < g.size(); ++c)
            for (int j = 0; j < nextCount_[at(c)]; ++j)
                freeNext_[at(c)] = static_cast<std::uint8_t>(
                    freeNext_[at(c)] + isFree_[next_[at(c)][static_cast<std::size_t>(j)]]);
    }

    Walked run(int cap, std::uint64_t budget, SolveResult& result) {
        cap_ = cap;
        budget_ = budget;
        result_ = &result;
        path_.clear();
        path_.push_back(grid_.start);
        if (!girlsPartHoldsAll(grid_.start))
            return Walked::kDone; // nothing to find (the prover's root has ruled this out)
        step(grid_.start);
        result.nodes = nodes_;
        if (outOfBudget_)
            return Walked::kOutOfBudget;
        result.capped = result.solutions >= cap;
        return Walked::kDone;
    }

  private:
    [[nodiscard]] static std::size_t at(int c) { return static_cast<std::size_t>(c); }

    // Puts a cell on the path, or takes it back off.
    void enter(int c) {
        free_.reset(c);
        isFree_[at(c)] = 0;
        for (int j = 0; j < nextCount_[at(c)]; ++j)
            --freeNext_[next_[at(c)][static_cast<std::size_t>(j)]];
        if (candies_.test(c)) {
            --candiesLeft_;
            --needed_[shape_.colour[at(c)]];
        }
    }
    void leave(int c) {
        free_.set(c);
        isFree_[at(c)] = 1;
        for (int j = 0; j < nextCount_[at(c)]; ++j)
            ++freeNext_[next_[at(c)][static_cast<std::size_t>(j)]];
        if (candies_.test(c)) {
            ++candiesLeft_;
            ++needed_[shape_.colour[at(c)]];
        }
    }

    // Searches on from the head. False when the walk is to stop.
    bool step(int head) {
        if (++nodes_ > budget_) {
            outOfBudget_ = true;
            return false;
        }
        std::array<int, 4> moves{};
        std::array<int, 4> order{};
        int count = 0;
        const auto h = at(head);
        for (int j = 0; j < nextCount_[h]; ++j) {
            const int m = next_[h][static_cast<std::size_t>(j)];
            if (!isFree_[at(m)])
                continue;
            if (m == goal_) {
                if (candiesLeft_ == 0 && !record())
                    return false;
                continue; // the girl ends the path: it never goes through her
            }
            // Fewest ways on first, and among as few the cell farther from the end: the
            // end is left for last. Insertion keeps the board's order among equals.
            const int key = freeNext_[at(m)] * 64 - shape_.distance[at(m)];
            int i = count++;
            for (; i > 0 && order[static_cast<std::size_t>(i - 1)] > key; --i) {
                moves[static_cast<std::size_t>(i)] = moves[static_cast<std::size_t>(i - 1)];
                order[static_cast<std::size_t>(i)] = order[static_cast<std::size_t>(i - 1)];
            }
            moves[static_cast<std::size_t>(i)] = m;
            order[static_cast<std::size_t>(i)] = key;
        }
        for (int i = 0; i < count; ++i) {
            const int m = moves[static_cast<std::size_t>(i)];
            enter(m);
            path_.push_back(m);
            const bool goOn = !canGoOn(head, m) || step(m);
            path_.pop_back();
            leave(m);
            if (!goOn)
                return false;
        }
        return true;
    }

    // After the head moved from `left` to `head`: whether the path can still be finished.
    [[nodiscard]] bool canGoOn(int left, int head) const {
        // Only the cell left behind stopped being a way in or out for its neighbours (two
        // neighbours of one cell are never neighbours, so the head is none of theirs): a
        // candy needs two ways still, the girl one.
        const auto l = at(left);
        for (int j = 0; j < nextCount_[l]; ++j) {
            const int m = next_[l][static_cast<std::size_t>(j)];
            if (!isFree_[at(m)])
                continue;
            if (m == goal_ ? freeNext_[at(m)] < 1 : candies_.test(m) && freeNext_[at(m)] < 2)
                return false;
        }
        if (!shape_.bonuses.empty() && !coloursCanAlternate(head))
            return false;
        switch (joinedAround(head)) {
        case 0:
            return false; // a dead end: the girl is still to be reached
        case 1:
            return true; // taking the head split nothing
        default:
            return girlsPartHoldsAll(head);
        }
    }

    // Whether the rest of the path, from a neighbour of the head to the girl through every
    // candy left and any bonus cell it can still pass through, can alternate colours. On a
    // board without bonus cells that holds all along when it held at the start; with them,
    // a bonus cell passed by can leave the colours one short, which the walk would
    // otherwise only find at the end of every way on.
    [[nodiscard]] bool coloursCanAlternate(int head) const {
        std::array<int, 2> may{};
        for (int b : shape_.bonuses) {
            if (!isFree_[at(b)])
                continue;
            int ways = freeNext_[at(b)];
            for (int j = 0; j < nextCount_[at(b)]; ++j)
                ways += next_[at(b)][static_cast<std::size_t>(j)] == head ? 1 : 0;
            may[shape_.colour[at(b)]] += ways >= 2 ? 1 : 0;
        }
        const auto own = static_cast<std::size_t>(1 - shape_.colour[at(head)]), other = 1 - own;
        const int lead = own == shape_.colour[at(goal_)] ? 1 : 0;
        const int low = std::max(needed_[other], needed_[own] - lead);
        const int high = std::min(needed_[other] + may[other], needed_[own] + may[own] - lead);
        return low <= high;
    }

    // How many runs the head's free neighbours make around it, each joined to the next
    // through the free cell at the corner between them (0 when it has none).
    [[nodiscard]] int joinedAround(int head) const {
        // Around the head: up, right, down, left, through possible steps, and the corners
        // between them in the same order.
        const unsigned p = possible_[at(head)];
        const std::array<bool, 4> side{(p & 8) && isFree_[at(head + cols_)], (p & 4) && isFree_[at(head + 1)],
                                       (p & 1) && isFree_[at(head - cols_)],
                                       (p & 2) && isFree_[at(head - 1)]};
        const auto& corners = shape_.corners[at(head)];
        int sides = 0, joins = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            sides += side[i] ? 1 : 0;
            const bool corner = isFree_[corners[i]] != 0;
            joins += side[i] && corner && side[(i + 1) % 4] ? 1 : 0;
        }
        if (sides == 0)
            return 0;
        return sides == 4 && joins == 4 ? 1 : sides - joins;
    }

    // The cells left, flooded from the girl through possible steps: every candy left must
    // lie in her part, and the head beside it.
    [[nodiscard]] bool girlsPartHoldsAll(int head) const {
        Set reach = Set::of(goal_);
        const Set right = right_ & free_, up = up_ & free_; // steps from a free cell
        for (;;) {
            const Set next = reach | (((reach & right).movedUp(1) | (reach & up).movedUp(cols_)) & free_) |
                             (reach.movedDown(1) & right) | (reach.movedDown(cols_) & up);
            if (next == reach)
                break;
            reach = next;
        }
        if ((candies_ & free_) & ~reach)
            return false;
        for (int j = 0; j < nextCount_[at(head)]; ++j)
            if (reach.test(next_[at(head)][static_cast<std::size_t>(j)]))
                return true;
        return false;
    }

    // A path from the boy to the girl through every candy. False when the cap is reached.
    bool record() {
        auto& kept = result_->solutions == 0 ? result_->solution : result_->second;
        if (result_->solutions < 2) {
            kept = path_;
            kept.push_back(goal_);
        }
        return ++result_->solutions < cap_;
    }

    const Grid& grid_;
    const Shape& shape_; // the proof's
    const int cols_;
    const int goal_; // the girl
    std::array<std::uint8_t, kMaxCells> possible_{};
    std::array<std::array<std::uint8_t, 4>, kMaxCells> next_{}; // the cells a possible step leads to
    std::array<std::uint8_t, kMaxCells> nextCount_{};           // how many
    std::array<std::uint8_t, kMaxCells + 1> isFree_{}; // free_, a byte a cell (and none off the board)
    std::array<std::uint8_t, kMaxCells> freeNext_{};   // free cells among next_
    Set right_, up_;                                   // cells with a possible step to the right, upwards
    Set free_;    // cells not on the path (and not bricks); the girl until the end
    Set candies_; //
    int candiesLeft_ = 0;
    std::array<int, 2> needed_{}; // the candies left and the girl, by colour
    std::vector<int> path_;       // from the boy to the head
    int cap_ = 1;
    std::uint64_t budget_ = 0, nodes_ = 0;
    bool outOfBudget_ = false;
    SolveResult* result_ = nullptr; // the caller's, for the length of run()
};

} // namespace levels::quick
