#include "levels/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>

#include "QuickWalk.h"
#include "SettleBySets.h"

namespace levels {

namespace {

// The four directions of a step; the opposite of d is 3 - d.
enum Direction : int { kDown = 0, kLeft = 1, kRight = 2, kUp = 3 };
constexpr int opposite(int d) {
    return 3 - d;
}

// The number of directions in a mask of four (a table: faster than a bit count where the
// processor has no instruction for it).
constexpr std::array<std::uint8_t, 16> kDirections{0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
constexpr int directions(unsigned mask) {
    return kDirections[mask & 15];
}

// How many of its steps the path takes at a cell: one at the boy and the girl, two at a
// candy, none or two at a bonus, none at a brick.
enum class Degree : std::uint8_t { kEnd, kTwo, kNoneOrTwo, kNone };

// What the search knows at one node. Steps are kept at both of their cells, as masks of
// the four directions: taken, or still possible (taken or undecided); and as sets of the
// steps still possible to the right and upwards of each cell, for flooding the board.
template <class Set> struct State {
    Set openRight, openUp;
    Set touched; // cells with a taken step
    // Per cell; only the board's cells are set (and copied).
    std::array<std::uint8_t, kMaxCells> taken;
    std::array<std::uint8_t, kMaxCells> possible;
    // At the two ends of every stretch of taken steps, the other end (a cell alone is its
    // own other end). Only the entries of ends are kept up to date.
    std::array<std::uint8_t, kMaxCells> otherEnd;
    int cellsOnPath = 0;    // cells with a taken step
    int stepsTaken = 0;     // steps taken (a stretch has one cell more than steps)
    int fixedUntouched = 0; // the boy, the girl and candies without a taken step yet
    bool closed = false;    // the stretch from the boy reaches the girl and covers everything
};

template <class Set> class Search {
    using State = levels::State<Set>;

  public:
    Search(const Grid& g, const SolveOptions& o)
        : grid_(g), options_(o), n_(g.size()), offset_{-g.cols, -1, 1, g.cols}, walkShape_(g) {
        State& root = state(0);
        constexpr std::array<Degree, 5> kDegreeOf{Degree::kTwo, Degree::kEnd, Degree::kNoneOrTwo,
                                                  Degree::kNone, Degree::kNoneOrTwo};
        // One pass in board order: a cell's steps to the left and downwards lead to cells
        // already seen; a step is possible between two cells that are not bricks.
        const auto cols = static_cast<std::size_t>(g.cols);
        for (int c = 0, r = 0, k = 0; c < n_; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const int v = g.cells[i];
            degree_[i] = v >= 0 && v <= 4 ? kDegreeOf[static_cast<std::size_t>(v)] : Degree::kNone;
            colour_[i] = static_cast<std::uint8_t>((r + k) & 1);
            root.taken[i] = 0;
            root.possible[i] = 0;
            root.otherEnd[i] = static_cast<std::uint8_t>(c);
            if (colour_[i] == 0)
                evenCells_.set(c);
            if (degree_[i] != Degree::kNone) {
                if (fixedDegree(c)) {
                    ++fixedCells_;
                    fixed_.set(c);
                    (degree_[i] == Degree::kEnd ? shape_.ends : shape_.candies).set(c);
                } else {
                    bonuses_.set(c);
                }
                if (k > 0 && degree_[i - 1] != Degree::kNone) {
                    root.possible[i] |= 1 << kLeft;
                    root.possible[i - 1] |= 1 << kRight;
                    root.openRight.set(c - 1);
                }
                if (r > 0 && degree_[i - cols] != Degree::kNone) {
                    root.possible[i] |= 1 << kDown;
                    root.possible[i - cols] |= 1 << kUp;
                    root.openUp.set(c - g.cols);
                }
            }
            if (++k == g.cols) {
                k = 0;
                ++r;
            }
        }
        root.fixedUntouched = fixedCells_;
        shape_.bonuses = bonuses_;
        shape_.right = root.openRight;
        shape_.up = root.openUp;
        shape_.cols = g.cols;
        shape_.start = g.start;
        shape_.goal = g.goal;
        // The first solution is written into memory set aside here.
        result_.solution.reserve(static_cast<std::size_t>(n_));
    }

    SolveResult run() {
        // A board whose colours cannot alternate along any path needs no rounds at all.
        if (!coloursCanAlternate(fixed_, bonuses_))
            return std::move(result_);
        // Bonus cells the colours leave no room for go too (not in a search with a node
        // budget, the generator's, whose nodes stay as they were).
        if (options_.nodeLimit == 0 && bonuses_)
            wallUp(bonusesWithoutRoom());
        // The cells' rules are drawn over whole sets of cells first: that settles most
        // boards that need no choice at once, and leaves the others for the search.
        sets::Steps<Set> decided;
        switch (sets::settle(shape_, decided, result_.solution)) {
        case sets::Settled::kNoPath:
            return std::move(result_); // as the search's root failing: no node
        case sets::Settled::kOnePath:
            recordSettledRoot();
            return std::move(result_);
        case sets::Settled::kOpen:
            break;
        }
        State& root = state(0);
        if (!adopt(root, decided) || !settle(root))
            return std::move(result_);
        // On an open board the quick walk goes first, after one probing pass at the root
        // (which refutes some boards at once and rules out steps the walk would try). A
        // search with a node budget (the generator's) keeps its nodes as they were.
        open_ = options_.nodeLimit == 0 && looksOpen(root);
        if (open_ && !probe(0)) {
            result_.nodes = 1; // as the search's root failing its probing
            return std::move(result_);
        }
        if (open_ && !state(0).closed) {
            SolveResult walked;
            quick::Walk<Set> walk(grid_, walkShape_, state(0).possible);
            if (walk.run(options_.cap, walkBudget(), walked) == quick::Walked::kDone)
                return walked;
            searchOpenBoard();
            return std::move(result_);
        }
        // A board with a few bonus cells that the search does not prove within as many
        // nodes as it has cells is proved choice by choice of its bonus cells instead.
        if (options_.nodeLimit == 0 && bonuses_ && bonuses_.count() <= kMostBonusesToSplit) {
            copyState(savedRoot_, state(0));
            quickNodes_ = static_cast<std::uint64_t>(n_);
            if (explore(0) || !quickOut_)
                return std::move(result_);
            quickNodes_ = 0;
            forgetSolutions();
            splitOnBonuses();
            return std::move(result_);
        }
        explore(0);
        return std::move(result_);
    }

  private:
    // The search on an open board the walk left to it, from the probed root: first without
    // probing below the root, where a trial rarely fails and costs more than the node it
    // would save, for as many nodes as the board has cells (the open boards that get this
    // far mostly need a few dozen); when that is not enough, from the root again with
    // probing at every node, which keeps the boards where a wrong step shows late from
    // running away.
    void searchOpenBoard() {
        copyState(savedRoot_, state(0));
        quickNodes_ = static_cast<std::uint64_t>(n_);
        if (explore(0) || !quickOut_)
            return;
        quickNodes_ = 0;
        forgetSolutions();
        if (splitOnBonuses())
            return;
        open_ = false;
        copyState(state(0), savedRoot_);
        explore(0);
    }

    void forgetSolutions() {
        result_.solutions = 0;
        result_.capped = false;
        result_.solution.clear();
        result_.second.clear();
    }

    // A hard open board with a few bonus cells is proved once for each choice of the
    // bonus cells the path takes, each taken one a candy and each other one a brick: the
    // bonus cells let the colours come out either way, so on the board itself no count
    // rules out a wrong turn early, while each choice has its colours fixed, and most
    // choices fail at once. Every path takes one choice, so the counts add up. False when
    // the board has no bonus cells left, or too many to try every choice.
    static constexpr int kMostBonusesToSplit = 3;
    bool splitOnBonuses() {
        const int count = bonuses_.count();
        if (count == 0 || count > kMostBonusesToSplit)
            return false;
        std::array<int, kMostBonusesToSplit> cells{};
        int i = 0;
        bonuses_.forEach([&](int c) { cells[static_cast<std::size_t>(i++)] = c; });
        Grid choice = grid_;
        for (int c = 0; c < n_; ++c) // bonus cells walled up before stay bricks
            if (const int v = choice.cells[static_cast<std::size_t>(c)];
                (v == kBonus || v == kDoubleBonus) && !bonuses_.test(c))
                choice.cells[static_cast<std::size_t>(c)] = kBrick;
        for (unsigned taken = 0; taken < (1u << count); ++taken) {
            for (int j = 0; j < count; ++j)
                choice.cells[static_cast<std::size_t>(cells[static_cast<std::size_t>(j)])] =
                    (taken >> j & 1) ? kCandy : kBrick;
            const SolveResult r = solve(choice, {options_.cap - result_.solutions, 0});
            result_.nodes += r.nodes;
            for (const auto* path : {&r.solution, &r.second})
                if (!path->empty())
                    (result_.solution.empty() ? result_.solution : result_.second) = *path;
            result_.solutions += r.solutions;
            if (result_.solutions >= options_.cap) {
                result_.capped = true;
                return true;
            }
        }
        return true;
    }

    // Whether the quick walk goes first: on boards with many steps still open a cell, where
    // paths are plentiful.
    [[nodiscard]] bool looksOpen(const State& s) const {
        // An open square board has nearly two steps a cell; boards where bricks and the
        // rules leave a third fewer or more have paths too few for a walk to meet soon.
        const int open = (s.openRight.count() + s.openUp.count()) - s.stepsTaken;
        return 5 * open >= 7 * (fixed_ | bonuses_).count();
    }
    // Twice the cells: a walk that meets its solutions meets them in about one cell's node
    // each and a few wrong turns; one that has not by then is better left to the search.
    [[nodiscard]] std::uint64_t walkBudget() const { return 2 * static_cast<std::uint64_t>(n_); }

    // The neighbour a step leads to (steps are possible only within the board).
    [[nodiscard]] int step(int cell, int d) const { return cell + offset_[static_cast<std::size_t>(d)]; }
    // The direction of a still possible step from one cell to another, or -1 when there is
    // none (the cells are not neighbours, or the step is ruled out).
    [[nodiscard]] int openStep(const State& s, int from, int to) const {
        const int diff = to - from;
        const int d = diff == -grid_.cols  ? kDown
                      : diff == -1         ? kLeft
                      : diff == 1          ? kRight
                      : diff == grid_.cols ? kUp
                                           : -1;
        return d >= 0 && (s.possible[static_cast<std::size_t>(from)] & (1 << d)) ? d : -1;
    }
    [[nodiscard]] int mostSteps(int c) const {
        return degree_[static_cast<std::size_t>(c)] == Degree::kEnd ? 1 : 2;
    }
    [[nodiscard]] bool fixedDegree(int c) const {
        const Degree d = degree_[static_cast<std::size_t>(c)];
        return d == Degree::kEnd || d == Degree::kTwo;
    }

    void queue(int c) {
        if (c != applying_ && !queued_.test(c)) {
            queued_.set(c);
            pending_[static_cast<std::size_t>(pendingCount_++)] = static_cast<std::uint8_t>(c);
        }
    }
    void clearQueue() {
        while (pendingCount_)
            queued_.reset(pending_[static_cast<std::size_t>(--pendingCount_)]);
    }

    // Rules out the step between a and b, when it is still undecided. False when it was taken.
    bool rule(State& s, int a, int d) {
        const auto ia = static_cast<std::size_t>(a);
        const auto bitA = static_cast<std::uint8_t>(1 << d);
        if (s.taken[ia] & bitA)
            return false;
        if (!(s.possible[ia] & bitA))
            return true;
        const int b = step(a, d);
        s.possible[ia] &= static_cast<std::uint8_t>(~bitA);
        s.possible[static_cast<std::size_t>(b)] &= static_cast<std::uint8_t>(~(1 << opposite(d)));
        if (d == kRight || d == kLeft)
            s.openRight.reset(std::min(a, b));
        else
            s.openUp.reset(std::min(a, b));
        queue(a);
        queue(b);
        return true;
    }

    // Whether taking the step between the ends p and q of the stretches from the boy and
    // from the girl would make the whole path: nothing else may be left to join.
    [[nodiscard]] bool wouldFinish(const State& s, int p, int q) const {
        int cells = s.cellsOnPath, untouched = s.fixedUntouched;
        for (int c : {p, q})
            if (!s.taken[static_cast<std::size_t>(c)]) {
                ++cells;
                untouched -= fixedDegree(c) ? 1 : 0;
            }
        return untouched == 0 && cells - (s.stepsTaken + 1) == 1;
    }

    // The step between the ends of the stretches from the boy and from the girl joins them
    // into the whole path, so it is possible only when nothing else is left to join.
    bool ruleOutEarlyGirl(State& s) {
        const int p = s.otherEnd[static_cast<std::size_t>(grid_.start)];
        const int q = s.otherEnd[static_cast<std::size_t>(grid_.goal)];
        if (p == grid_.goal)
            return true;
        const int d = openStep(s, p, q);
        return d < 0 || (s.taken[static_cast<std::size_t>(p)] & (1 << d)) || wouldFinish(s, p, q) ||
               rule(s, p, d);
    }

    // Takes the step from a in direction d. False when that breaks a rule.
    bool take(State& s, int a, int d) {
        const auto ia = static_cast<std::size_t>(a);
        const auto bitA = static_cast<std::uint8_t>(1 << d);
        if (s.taken[ia] & bitA)
            return true;
        if (!(s.possible[ia] & bitA))
            return false;
        const int b = step(a, d);
        const auto ib = static_cast<std::size_t>(b);
        if (directions(s.taken[ia]) >= mostSteps(a) || directions(s.taken[ib]) >= mostSteps(b))
            return false; // one step too many at a cell
        const int endA = s.otherEnd[ia], endB = s.otherEnd[ib];
        if (endA == b)
            return false; // a loop
        for (int c : {a, b})
            if (!s.taken[static_cast<std::size_t>(c)]) {
                ++s.cellsOnPath;
                s.fixedUntouched -= fixedDegree(c) ? 1 : 0;
            }
        ++s.stepsTaken;
        s.touched.set(a);
        s.touched.set(b);
        s.taken[ia] |= bitA;
        s.taken[ib] |= static_cast<std::uint8_t>(1 << opposite(d));
        s.otherEnd[static_cast<std::size_t>(endA)] = static_cast<std::uint8_t>(endB);
        s.otherEnd[static_cast<std::size_t>(endB)] = static_cast<std::uint8_t>(endA);
        queue(a);
        queue(b);
        if ((endA == grid_.start && endB == grid_.goal) || (endA == grid_.goal && endB == grid_.start)) {
            // The boy reaches the girl: that is a solution only if it covers everything.
            s.closed = s.fixedUntouched == 0 && s.cellsOnPath - s.stepsTaken == 1;
            return s.closed;
        }
        // The step between the new stretch's ends would close a loop (unless it is the
        // stretch: the step just taken).
        if (!(endA == a && endB == b))
            if (const int loop = openStep(s, endA, endB); loop >= 0 && !rule(s, endA, loop))
                return false;
        return ruleOutEarlyGirl(s);
    }

    // A cell's own rule: the number of its steps the path takes.
    bool applyDegree(State& s, int c) {
        const auto i = static_cast<std::size_t>(c);
        const int taken = directions(s.taken[i]);
        const int possible = directions(s.possible[i]);
        int want = 0; // the steps the cell must end with
        switch (degree_[i]) {
        case Degree::kNone:
            return true;
        case Degree::kEnd:
            want = 1;
            break;
        case Degree::kTwo:
            want = 2;
            break;
        case Degree::kNoneOrTwo:
            if (taken == 0) {
                if (possible == 1) // one way in and none out: the path stays off it
                    return rule(s, c, std::countr_zero(static_cast<unsigned>(s.possible[i])));
                return true;
            }
            want = 2;
            break;
        }
        if (taken > want || possible < want)
            return false;
        if (possible == taken || (taken < want && possible > want))
            return true;
        // Either the cell has its steps and the others are ruled out, or it has just enough
        // possible ones and takes them all.
        const unsigned undecided = static_cast<unsigned>(s.possible[i] & ~s.taken[i]);
        for (unsigned u = undecided; u; u &= u - 1) {
            const int d = std::countr_zero(u);
            if (!(taken == want ? rule(s, c, d) : take(s, c, d)))
                return false;
            if (s.closed)
                return true;
        }
        return true;
    }

    // Takes the steps the cells' rules decided over whole sets into the search's root (as
    // the board left it), with the stretches of the path they make; then draws what only
    // the stretches show: a stretch's ends may not be joined by a step (a loop), nor the
    // boy's and the girl's before the end. False when the steps close a loop or reach the
    // girl too early. The rules are then drawn to the end as before, from the cells that
    // this changes.
    bool adopt(State& s, const sets::Steps<Set>& decided) {
        const int k = grid_.cols;
        auto clear = [&](int cell, int d) {
            s.possible[static_cast<std::size_t>(cell)] &= static_cast<std::uint8_t>(~(1 << d));
        };
        auto mark = [&](int cell, int d) {
            s.taken[static_cast<std::size_t>(cell)] |= static_cast<std::uint8_t>(1 << d);
        };
        (s.openRight & ~decided.right).forEach([&](int c) {
            clear(c, kRight);
            clear(c + 1, kLeft);
        });
        (s.openUp & ~decided.up).forEach([&](int c) {
            clear(c, kUp);
            clear(c + k, kDown);
        });
        decided.takenRight.forEach([&](int c) {
            mark(c, kRight);
            mark(c + 1, kLeft);
        });
        decided.takenUp.forEach([&](int c) {
            mark(c, kUp);
            mark(c + k, kDown);
        });
        s.openRight = decided.right;
        s.openUp = decided.up;
        const auto taken = sets::stepsOf(decided.takenRight, decided.takenUp, k);
        s.touched = taken.one;
        s.cellsOnPath = taken.one.count();
        s.stepsTaken = decided.takenRight.count() + decided.takenUp.count();
        s.fixedUntouched = (fixed_ & ~taken.one).count();
        // Each stretch walked from its lower end: the cells walked are all the touched ones
        // unless some close loops, which have no ends.
        int walked = 0;
        bool boyMeetsGirl = false;
        for (Set ends = taken.one & ~taken.two; ends; ends.dropFirst()) {
            const int from = ends.first();
            int at = from, cells = 1;
            for (unsigned back = 0, on; (on = s.taken[static_cast<std::size_t>(at)] & ~back) != 0; ++cells) {
                const int d = std::countr_zero(on);
                back = 1u << opposite(d);
                at = step(at, d);
            }
            ends.reset(at);
            walked += cells;
            s.otherEnd[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(at);
            s.otherEnd[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(from);
            if ((from == grid_.start && at == grid_.goal) || (from == grid_.goal && at == grid_.start))
                boyMeetsGirl = true;
            else if (const int loop = cells > 2 ? openStep(s, from, at) : -1; loop >= 0)
                rule(s, from, loop);
        }
        if (walked != s.cellsOnPath || boyMeetsGirl) {
            clearQueue();
            // The boy reaches the girl: that is a solution only if it covers everything.
            s.closed = walked == s.cellsOnPath && s.fixedUntouched == 0 && s.cellsOnPath - s.stepsTaken == 1;
            return s.closed;
        }
        if (!ruleOutEarlyGirl(s)) {
            clearQueue();
            return false;
        }
        return true;
    }

    // Draws the consequences of the queued cells until none is left. False on a contradiction.
    bool propagate(State& s) {
        while (pendingCount_) {
            const int c = pending_[static_cast<std::size_t>(--pendingCount_)];
            queued_.reset(c);
            // The cell's rule decides all its undecided steps at once, so what it changes at
            // the cell itself needs no second look.
            applying_ = c;
            const bool holds = applyDegree(s, c);
            applying_ = -1;
            if (!holds) {
                clearQueue();
                return false;
            }
            if (s.closed) {
                clearQueue();
                return true;
            }
        }
        return true;
    }

    // What no single cell shows: everything the path still needs lies in the part of the
    // board the boy can reach, and its colours can alternate from the boy to the girl.
    [[nodiscard]] bool reachable(const State& s) const {
        const Set& right = s.openRight;
        const Set& up = s.openUp;
        const int k = grid_.cols;
        Set reach = Set::of(grid_.start);
        for (;;) {
            const Set next = reach | (reach & right).movedUp(1) | (reach.movedDown(1) & right) |
                             (reach & up).movedUp(k) | (reach.movedDown(k) & up);
            if (next == reach)
                break;
            reach = next;
        }
        const Set needed = fixed_ | s.touched;
        if (needed & ~reach)
            return false;
        // Bonus cells the path may still pass through: two possible steps or more.
        const Set left = right.movedUp(1), down = up.movedUp(k);
        const Set twoWays = (right & (left | up | down)) | (left & (up | down)) | (up & down);
        return coloursCanAlternate(needed, reach & bonuses_ & ~s.touched & twoWays);
    }

    // The bonus cells of a colour the path has no room for: with any one of them taken the
    // colours could no longer alternate, so none is ever taken.
    [[nodiscard]] Set bonusesWithoutRoom() const {
        Set without;
        for (const Set& ofColour : {bonuses_ & evenCells_, bonuses_ & ~evenCells_})
            if (const Set one = ofColour.lowest(); one && !coloursCanAlternate(fixed_ | one, bonuses_ & ~one))
                without |= ofColour;
        return without;
    }

    // Takes cells off the board before the rules' rounds, as if they were bricks: the
    // steps to them go. (Once, at the start of the proof's one run.)
    void wallUp(const Set& cells) {
        if (!cells)
            return;
        bonuses_ &= ~cells;
        shape_.bonuses &= ~cells;
        shape_.right &= ~(cells | cells.movedDown(1));
        shape_.up &= ~(cells | cells.movedDown(grid_.cols));
    }

    // Whether a path through all the needed cells and any of the optional ones can
    // alternate colours from the boy to the girl: cells of the boy's colour outnumber the
    // others by one when the girl has his colour too, and match them otherwise.
    [[nodiscard]] bool coloursCanAlternate(const Set& needed, const Set& optional) const {
        const std::array<int, 2> need{(needed & evenCells_).count(), (needed & ~evenCells_).count()};
        const std::array<int, 2> may{(optional & evenCells_).count(), (optional & ~evenCells_).count()};
        const auto own = static_cast<std::size_t>(colour_[static_cast<std::size_t>(grid_.start)]),
                   other = 1 - own;
        const int lead = own == colour_[static_cast<std::size_t>(grid_.goal)] ? 1 : 0;
        const int low = std::max(need[other], need[own] - lead);
        const int high = std::min(need[other] + may[other], need[own] + may[own] - lead);
        return low <= high;
    }

    bool settle(State& s) { return propagate(s) && (s.closed || reachable(s)); }

    // Steps still to be decided at a cell.
    [[nodiscard]] static int undecided(const State& s, int c) {
        return directions(s.possible[static_cast<std::size_t>(c)] & ~s.taken[static_cast<std::size_t>(c)]);
    }

    // The step to decide next: at the end of the stretch from the boy or from the girl with
    // fewer ways on (the path grows from its ends, where a wrong step fails soonest), or at
    // any cell short of steps with fewer undecided ones; towards the neighbour with the
    // fewest ways on, which finds a solution soonest. False when no cell is short of steps.
    bool choose(const State& s, int& cell, int& dir) const {
        const int fromBoy = s.otherEnd[static_cast<std::size_t>(grid_.start)];
        const int fromGirl = s.otherEnd[static_cast<std::size_t>(grid_.goal)];
        // An end still alone needs one step, the end of a stretch one more: both a choice of
        // one among the undecided.
        const int boyWays = undecided(s, fromBoy), girlWays = undecided(s, fromGirl);
        cell = boyWays <= girlWays ? fromBoy : fromGirl;
        int best = std::min(boyWays, girlWays);
        if (best > 2)
            for (int c = 0; c < n_; ++c) {
                const auto i = static_cast<std::size_t>(c);
                const int taken = directions(s.taken[i]);
                const bool short_ =
                    degree_[i] == Degree::kTwo ? taken < 2 : degree_[i] == Degree::kNoneOrTwo && taken == 1;
                if (short_ && undecided(s, c) < best) {
                    best = undecided(s, c);
                    cell = c;
                    if (best <= 2)
                        break;
                }
            }
        if (best == 0)
            return false;
        int fewest = 99;
        const auto i = static_cast<std::size_t>(cell);
        for (unsigned u = static_cast<unsigned>(s.possible[i] & ~s.taken[i]); u; u &= u - 1) {
            const int d = std::countr_zero(u);
            const int ways = directions(s.possible[static_cast<std::size_t>(step(cell, d))]);
            if (ways < fewest) {
                fewest = ways;
                dir = d;
            }
        }
        return true;
    }

    State& state(std::size_t depth) {
        if (depth < kNearStates)
            return near_[depth];
        while (deep_.size() <= depth - kNearStates)
            deep_.emplace_back();
        return deep_[depth - kNearStates];
    }

    // Copies what the board uses of a state.
    void copyState(State& to, const State& from) const {
        const auto n = static_cast<std::size_t>(n_);
        std::copy_n(from.taken.begin(), n, to.taken.begin());
        std::copy_n(from.possible.begin(), n, to.possible.begin());
        std::copy_n(from.otherEnd.begin(), n, to.otherEnd.begin());
        to.openRight = from.openRight;
        to.openUp = from.openUp;
        to.touched = from.touched;
        to.cellsOnPath = from.cellsOnPath;
        to.stepsTaken = from.stepsTaken;
        to.fixedUntouched = from.fixedUntouched;
        to.closed = from.closed;
    }

    void record(const State& s) {
        auto& kept = result_.solutions == 0 ? result_.solution : result_.second;
        if (result_.solutions < 2) {
            // Along the taken steps from the boy and from the girl at once (two chains of
            // lookups, each waiting on its own): at each cell the step not back where it
            // came from, until the two meet.
            const auto cells = static_cast<std::size_t>(s.cellsOnPath);
            kept.resize(cells);
            int fromBoy = grid_.start, fromGirl = grid_.goal;
            unsigned backBoy = 0, backGirl = 0;
            for (std::size_t at = 0, last = cells - 1;; ++at, --last) {
                kept[at] = fromBoy;
                kept[last] = fromGirl;
                if (at + 2 >= last)
                    break;
                const int d = std::countr_zero(s.taken[static_cast<std::size_t>(fromBoy)] & ~backBoy);
                const int e = std::countr_zero(s.taken[static_cast<std::size_t>(fromGirl)] & ~backGirl);
                backBoy = 1u << opposite(d);
                backGirl = 1u << opposite(e);
                fromBoy = step(fromBoy, d);
                fromGirl = step(fromGirl, e);
            }
            if (cells % 2) // the middle cell, between the two chains' last cells
                kept[cells / 2] =
                    step(fromBoy, std::countr_zero(s.taken[static_cast<std::size_t>(fromBoy)] & ~backBoy));
        }
        ++result_.solutions;
    }

    // What the search counts for a root the rules close: one node, one solution (the path
    // is already written).
    void recordSettledRoot() {
        result_.nodes = 1;
        result_.solutions = 1;
        result_.capped = options_.cap <= 1;
    }

    // Probing, as a SAT solver probes literals: a cell with one step left to choose out
    // of two where one of them fails at once has no choice; the other is decided here,
    // before any branching. One pass over the board's cells. False when the state fails.
    bool probe(std::size_t depth) {
        // A trial on a board of one word of cells floods it too; on wider boards a flood
        // costs more than the trials it ends early save (it moves along the stretches
        // of the path one cell a round), so their trials draw the cells' rules alone.
        constexpr bool kFloodInTrials = sizeof(Set) == sizeof(std::uint64_t);
        const auto n = static_cast<std::size_t>(n_);
        std::fill_n(heldInTrial_.begin(), n, std::uint8_t{0});
        for (int c = 0; c < n_; ++c) {
            const State& s = state(depth);
            if (s.closed)
                return true;
            const auto i = static_cast<std::size_t>(c);
            const int taken = directions(s.taken[i]);
            const bool oneLeft =
                degree_[i] == Degree::kEnd ? taken == 0 : degree_[i] != Degree::kNone && taken == 1;
            const auto open = static_cast<unsigned>(s.possible[i] & ~s.taken[i]);
            if (!oneLeft || directions(open) != 2)
                continue;
            for (const int d : {std::countr_zero(open), std::countr_zero(open & (open - 1))}) {
                if (heldInTrial_[i] & (1 << d))
                    continue;
                State& trial = state(depth + 1);
                copyState(trial, state(depth));
                if (take(trial, c, d) && (kFloodInTrials ? settle(trial) : propagate(trial))) {
                    for (std::size_t k = 0; k < n; ++k)
                        heldInTrial_[k] |= trial.taken[k];
                    continue;
                }
                clearQueue();
                State& here = state(depth); // after state(depth + 1), which may move the deep states
                if (!rule(here, c, d) || !settle(here)) {
                    clearQueue();
                    return false;
                }
                break;
            }
        }
        return true;
    }

    // Searches below the settled state at this depth. False when the search is to stop.
    bool explore(std::size_t depth) {
        // A deeper search may move the deep states: each use below fetches its state anew.
        for (;;) {
            if (++result_.nodes, options_.nodeLimit && result_.nodes > options_.nodeLimit) {
                result_.aborted = true;
                return false;
            }
            if (quickNodes_ && result_.nodes > quickNodes_) {
                quickOut_ = true;
                return false;
            }
            if (state(depth).closed) {
                record(state(depth));
                if (result_.solutions >= options_.cap) {
                    result_.capped = true;
                    return false;
                }
                return true;
            }
            if (!open_ && !probe(depth))
                return true;
            if (state(depth).closed)
                continue;
            int cell = -1, dir = -1;
            if (!choose(state(depth), cell, dir))
                return true;
            // Take the step, below; then rule it out, here.
            State& below = state(depth + 1);
            copyState(below, state(depth));
            if (take(below, cell, dir) && settle(below)) {
                if (!explore(depth + 1))
                    return false;
            } else {
                clearQueue();
            }
            State& s = state(depth);
            if (!rule(s, cell, dir) || !settle(s)) {
                clearQueue();
                return true;
            }
        }
    }

    const Grid& grid_;
    const SolveOptions options_;
    const int n_;
    // Only the board's first n_ entries of the arrays are used (and set).
    std::array<Degree, kMaxCells> degree_;
    std::array<std::uint8_t, kMaxCells> colour_;
    const std::array<int, 4> offset_; // from a cell to its neighbour in each direction
    int fixedCells_ = 0;              // the boy, the girl and the candies
    // One settled state per depth of the search: the first ones here, so that a board the
    // rules alone prove needs no memory of its own, the deeper ones on the heap.
    static constexpr std::size_t kNearStates = 12;
    std::array<State, kNearStates> near_;
    std::vector<State> deep_;
    // The steps taken in the trials of this probing pass that held. A step the trial of
    // another took follows from that one, so its own trial would only repeat part of a
    // trial that held: it is not made.
    std::array<std::uint8_t, kMaxCells> heldInTrial_;
    std::array<std::uint8_t, kMaxCells> pending_; // cells whose rule is to be applied again
    Set queued_;
    int pendingCount_ = 0;
    int applying_ = -1;            // the cell whose rule is being applied
    bool open_ = false;            // an open board, counted without a node budget (see run)
    std::uint64_t quickNodes_ = 0; // the nodes of a search without probing (0: no limit)
    bool quickOut_ = false;        // that search ran out of them
    State savedRoot_;              // the root it started from, for the search again with probing
    Set fixed_;                    // the boy, the girl and the candies: cells the path takes
    Set bonuses_;                  // cells it may take
    Set evenCells_;                // the cells of colour 0 (row + column even)
    sets::Board<Set> shape_;       // the same board for settling over whole sets
    quick::Shape walkShape_;       // and for the quick walk
    SolveResult result_;
};

} // namespace

namespace {

SolveOptions checked(SolveOptions o) {
    o.cap = std::max(o.cap, 1);
    return o;
}

} // namespace

SolveResult solve(const Grid& grid, const SolveOptions& options) {
    if (grid.start < 0 || grid.goal < 0)
        return {};
    return forBoardSize(grid.size(),
                        [&](auto set) { return Search<decltype(set)>(grid, checked(options)).run(); });
}

struct Proof::Runner {
    virtual ~Runner() = default;
    virtual SolveResult run() = 0;
};

namespace {

template <class Set> struct RunnerOf final : Proof::Runner {
    RunnerOf(const Grid& g, const SolveOptions& o) : search(g, o) {}
    SolveResult run() override { return search.run(); }
    Search<Set> search;
};

} // namespace

Proof::Proof(const Grid& grid, const SolveOptions& options) {
    if (grid.start >= 0 && grid.goal >= 0)
        runner_ = forBoardSize(grid.size(), [&](auto set) -> std::unique_ptr<Runner> {
            return std::make_unique<RunnerOf<decltype(set)>>(grid, checked(options));
        });
}

Proof::~Proof() = default;

SolveResult Proof::run() {
    return runner_ ? runner_->run() : SolveResult{};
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
