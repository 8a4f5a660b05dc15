// The cells' rules drawn over whole sets of cells at once: many of the game's boards
// are settled by the rules alone, with no choice at all, and on those a round over every
// cell in a few word operations is far cheaper than a queue of cells looked at one by one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace levels::sets {

// What the board's shape gives: the kinds of its cells and the steps it allows.
template <class Set> struct Board {
    Set ends;    // the boy and the girl: one step each
    Set candies; // two steps each
    Set bonuses; // none or two
    Set right;   // cells with a step to the right (to cell + 1)
    Set up;      // cells with a step upwards (to cell + cols)
    int cols = 0;
    int start = 0; // the boy
    int goal = 0;  // the girl
};

// The steps as the rules leave them: still possible (taken or undecided), and taken.
template <class Set> struct Steps {
    Set right, up;
    Set takenRight, takenUp;
};

enum class Settled {
    kNoPath,  // the rules break, or the steps they force close a loop: no solution
    kOnePath, // the rules decide every step, and the steps make one path: its only solution
    kOpen,    // some step is left to choose
};

// Cells with at least one, two and three of four sets (a cell's steps in the four
// directions) holding them.
template <class Set> struct Counts { Set one, two, three; };
template <class Set>
[[gnu::always_inline]] inline Counts<Set> countOf(const Set& a, const Set& b, const Set& c, const Set& d) {
    const Set ab = a & b, cd = c & d, aOrB = a | b, cOrD = c | d;
    return {aOrB | cOrD, ab | cd | (aOrB & cOrD), (ab & cOrD) | (cd & aOrB)};
}
// A cell's steps, from the sets of steps to the right and upwards of each cell.
template <class Set>
[[gnu::always_inline]] inline Counts<Set> stepsOf(const Set& right, const Set& up, int cols) {
    return countOf(right, right.movedUp(1), up, up.movedUp(cols));
}

// Reads the path off the decided steps, `touched` cells in all, from the boy and from the
// girl at once (two chains of lookups, each waiting on its own) until they meet in the
// middle. Each cell keeps the sum of its neighbours along the steps, so that the cell after
// one entered from `previous` is that sum less `previous`: one lookup a cell. False when a
// walk reaches the other end early or the two miss each other: steps beside the path close
// loops, and the path is shorter than the cells touched.
template <class Set>
bool walkPath(const Board<Set>& board, const Set& right, const Set& up, int touched, std::vector<int>& path) {
    const int k = board.cols;
    std::array<std::uint16_t, Set::kBits> sum{};
    right.forEach([&](int c) {
        sum[static_cast<std::size_t>(c)] =
            static_cast<std::uint16_t>(sum[static_cast<std::size_t>(c)] + c + 1);
        sum[static_cast<std::size_t>(c + 1)] =
            static_cast<std::uint16_t>(sum[static_cast<std::size_t>(c + 1)] + c);
    });
    up.forEach([&](int c) {
        sum[static_cast<std::size_t>(c)] =
            static_cast<std::uint16_t>(sum[static_cast<std::size_t>(c)] + c + k);
        sum[static_cast<std::size_t>(c + k)] =
            static_cast<std::uint16_t>(sum[static_cast<std::size_t>(c + k)] + c);
    });
    const auto cells = static_cast<std::size_t>(touched);
    path.resize(cells);
    const std::size_t fromBoy = (cells - 1) / 2, fromGirl = cells - 1 - fromBoy; // steps of each walk
    int boy = board.start, girl = board.goal, beforeBoy = 0, beforeGirl = 0;     // an end has one neighbour
    path[0] = boy;
    path[cells - 1] = girl;
    for (std::size_t i = 1; i <= fromGirl; ++i) {
        if (i <= fromBoy) {
            const int next = sum[static_cast<std::size_t>(boy)] - beforeBoy;
            beforeBoy = boy;
            boy = next;
            if (boy == board.goal)
                return false;
            path[i] = boy;
        }
        const int next = sum[static_cast<std::size_t>(girl)] - beforeGirl;
        beforeGirl = girl;
        girl = next;
        if (girl == board.start && i < fromGirl)
            return false;
        path[cells - 1 - i] = girl;
    }
    return boy == girl;
}

// Draws the cells' rules over the whole board, round after round, until a round changes
// nothing: a cell with just as many possible steps as it needs takes them all, then a cell
// that has its steps rules out the rest, and a bonus cell with one way in and none out is
// left alone. On kOnePath the path (cells from the boy to the girl) is written to `path`;
// on kOpen the steps are left in `steps`, for the search to go on from.
// A step both taken (by one cell) and ruled out (by the other) stays taken: the cell that
// had its steps then has one too many, which the next round finds.
template <class Set> Settled settle(const Board<Set>& board, Steps<Set>& steps, std::vector<int>& path) {
    const int k = board.cols;
    const Set fixedTwo = board.candies, mayTwo = board.candies | board.bonuses;
    Set right = board.right, up = board.up; // steps still possible
    Set takenRight, takenUp;                // steps taken
    Counts<Set> taken;
    for (;;) {
        const Counts<Set> possible = stepsOf(right, up, k);
        const Set broken = (fixedTwo & ~possible.two) | (board.ends & ~possible.one) |
                           (board.bonuses & taken.one & ~possible.two) | (mayTwo & taken.three) |
                           (board.ends & taken.two);
        if (broken)
            return Settled::kNoPath;
        // Past the test above a candy has two possible steps or more, an end one or more.
        const Set takeAll =
            ((fixedTwo | (board.bonuses & taken.one)) & ~possible.three) | (board.ends & ~possible.two);
        const Set nextTakenRight = takenRight | (right & (takeAll | takeAll.movedDown(1)));
        const Set nextTakenUp = takenUp | (up & (takeAll | takeAll.movedDown(k)));
        const bool tookSome = !(nextTakenRight == takenRight && nextTakenUp == takenUp);
        if (tookSome) {
            takenRight = nextTakenRight;
            takenUp = nextTakenUp;
            taken = stepsOf(takenRight, takenUp, k);
        }
        const Set done =
            (mayTwo & taken.two) | (board.ends & taken.one) | (board.bonuses & ~taken.one & ~possible.two);
        const Set nextRight = takenRight | (right & ~(done | done.movedDown(1)));
        const Set nextUp = takenUp | (up & ~(done | done.movedDown(k)));
        if (!tookSome && nextRight == right && nextUp == up)
            break;
        right = nextRight;
        up = nextUp;
    }
    if (!(takenRight == right && takenUp == up)) {
        steps = {right, up, takenRight, takenUp};
        return Settled::kOpen;
    }
    if (walkPath(board, takenRight, takenUp, taken.one.count(), path))
        return Settled::kOnePath;
    path.clear();
    return Settled::kNoPath;
}

} // namespace levels::sets
