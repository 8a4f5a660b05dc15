/*
 * Holds the scripted walks of the tutorial levels and checks that a board still fits them. A
 * script names its stops as the boy, the girl, a cell number or an object number; checkLesson
 * first tests the plain demands on the board, then turns the stops of each walk into the full list
 * of cells passed, and judges that list. A script with a hammer stage gets a last round that joins
 * two of its walks with the smashed cells. Faults are gathered as messages, so an empty result
 * means the board fits. fewestSolutions uses the same scripts to show when a board must have at
 * least two solutions.
 */
#include "levels/Lessons.h"

#include <algorithm>
#include <set>

#include "levels/Solver.h"

namespace levels {

namespace {

Stop boy() {
    // The index means nothing for the boy or the girl; checkLesson takes their cells from the
    // grid's start and goal.
    return {Stop::Boy, 0};
}
Stop girl() {
    return {Stop::Girl, 0};
}
Stop cell(int i) {
    return {Stop::Cell, i};
}
Stop object(int i) {
    return {Stop::Object, i};
}
std::vector<Stop> cells(std::initializer_list<int> list) {
    std::vector<Stop> out;
    for (int i : list)
        out.push_back(cell(i));
    return out;
}

std::vector<LessonScript> makeScripts() {
    std::vector<LessonScript> s;
    {
        // The first lesson accepts objects 0, 2, 5, 4, 3, 1 and then the girl,
        // and its hand draws boy, cell 2, 8, 6, 3, girl in straight lines.
        LessonScript l;
        l.level = 1;
        l.lesson = "GuideArcade";
        l.minObjects = 6;
        l.minCandies = 6; // the first lesson needs at least six candies and nine cells
        l.minCells = 9;
        l.walks.push_back({"taught path (objects 0, 2, 5, 4, 3, 1, girl)",
                           Walk::Neighbours,
                           {boy(), object(0), object(2), object(5), object(4), object(3), object(1), girl()},
                           true,
                           true,
                           true,
                           -1});
        // The closing 0 is the position of the taught path in this list, so both walks must pass
        // the same cells. With the boy on 1, the girl on 4, a brick on 0 and objects elsewhere on
        // a 3 by 3 board, both expand to 1, 2, 5, 8, 7, 6, 3, 4.
        l.walks.push_back({"hand loop (boy, cells 2, 8, 6, 3, girl)",
                           Walk::StraightLines,
                           {boy(), cell(2), cell(8), cell(6), cell(3), girl()},
                           true,
                           true,
                           false,
                           0});
        s.push_back(l);
    }
    {
        // The undo lesson: 0, 3, 4, undo back to 3, then 3, 6, 7, 4, 5, 2, 1.
        LessonScript l;
        l.level = 5;
        l.lesson = "GuideUndo";
        l.boyCell = 0;
        l.girlCell = 1;
        // Each pair is an object number and the cell it must lie on. Object 2 is on cell 4 when,
        // with the boy on 0 and the girl on 1, cells 2 and 3 hold the two objects before it.
        l.objectOnCell = {{2, 4}};
        l.walks.push_back(
            {"staged wrong walk 0, 3, 4", Walk::Neighbours, cells({0, 3, 4}), true, false, false, -1});
        l.walks.push_back({"path after the undo 0, 3, 6, 7, 4, 5, 2, 1", Walk::Neighbours,
                           cells({0, 3, 6, 7, 4, 5, 2, 1}), true, true, true, -1});
        s.push_back(l);
    }
    {
        // The reset lesson: a board 3 wide and 4 high.
        LessonScript l;
        l.level = 15;
        l.lesson = "GuideReset";
        l.cols = 3;
        l.rows = 4;
        l.boyCell = 4;
        l.girlCell = 7;
        // This walk stops on cell 1 with cell 2 as the one cell left besides the girl's. Cell 2
        // does not touch the girl on 7, so the walk cannot be completed.
        l.walks.push_back({"staged wrong walk 4, 5, 8, 11, 10, 9, 6, 3, 0, 1", Walk::Neighbours,
                           cells({4, 5, 8, 11, 10, 9, 6, 3, 0, 1}), true, false, false, -1});
        l.walks.push_back({"true path 4, 5, 2, 1, 0, 3, 6, 9, 10, 11, 8, 7", Walk::Neighbours,
                           cells({4, 5, 2, 1, 0, 3, 6, 9, 10, 11, 8, 7}), true, true, true, -1});
        s.push_back(l);
    }
    {
        // The hammer lesson: walk 4 .. 3, smash 10 and 9, then 3 -> 6 on the girl.
        LessonScript l;
        l.level = 20;
        l.lesson = "GuideHammer";
        l.boyCell = 4;
        l.girlCell = 6;
        l.walks.push_back({"walk before the hammer 4, 7, 8, 5, 2, 1, 0, 3", Walk::Neighbours,
                           cells({4, 7, 8, 5, 2, 1, 0, 3}), true, false, false, -1});
        // The walk resumes where the one before it stopped, so it is not required to start on the
        // boy, only to end on the girl.
        l.walks.push_back({"last step 3, 6", Walk::Neighbours, cells({3, 6}), false, true, false, -1});
        // These two are positions in the walks list, so they depend on the order of the push_back
        // calls above.
        l.hammerAfter = 0;
        l.hammerThen = 1;
        l.hammerCells = {10, 9};
        s.push_back(l);
    }
    return s;
}

std::string stopName(const Stop& s) {
    switch (s.kind) {
    case Stop::Boy:
        return "the boy";
    case Stop::Girl:
        return "the girl";
    case Stop::Cell:
        return "cell " + std::to_string(s.index);
    case Stop::Object:
        return "object " + std::to_string(s.index);
    }
    return "?";
}

} // namespace

const std::vector<LessonScript>& lessonScripts() {
    // Built on the first call and kept until the program ends, so pointers handed out by lessonFor
    // stay valid between calls.
    static const std::vector<LessonScript> scripts = makeScripts();
    return scripts;
}

const LessonScript* lessonFor(int level) {
    for (const auto& s : lessonScripts())
        if (s.level == level)
            return &s;
    return nullptr;
}

std::vector<std::string> checkLesson(const Grid& g, const LessonScript& script) {
    std::vector<std::string> faults;
    const std::string who = script.lesson + ": ";
    const auto objects = g.objectCells();
    auto value = [&](int c) { return g.cells[static_cast<std::size_t>(c)]; };

    // A script that leaves either side at zero sets no board size.
    if (script.cols && script.rows && (g.cols != script.cols || g.rows != script.rows))
        faults.push_back(who + "board is " + std::to_string(g.cols) + " wide and " + std::to_string(g.rows) +
                         " high, the script needs " + std::to_string(script.cols) + " wide and " +
                         std::to_string(script.rows) + " high");
    // A negative cell in the script means that any starting cell will do; the girl's cell below
    // works the same way.
    if (script.boyCell >= 0 && g.start != script.boyCell)
        faults.push_back(who + "the boy starts on cell " + std::to_string(g.start) +
                         ", the script needs cell " + std::to_string(script.boyCell));
    if (script.girlCell >= 0 && g.goal != script.girlCell)
        faults.push_back(who + "the girl stands on cell " + std::to_string(g.goal) +
                         ", the script needs cell " + std::to_string(script.girlCell));
    if (static_cast<int>(objects.size()) < script.minObjects)
        faults.push_back(who + std::to_string(objects.size()) + " objects, the script needs at least " +
                         std::to_string(script.minObjects));
    if (g.count(kCandy) < script.minCandies)
        faults.push_back(who + std::to_string(g.count(kCandy)) + " candies, the script needs at least " +
                         std::to_string(script.minCandies));
    if (g.size() < script.minCells)
        faults.push_back(who + std::to_string(g.size()) + " cells, the script needs at least " +
                         std::to_string(script.minCells));
    for (auto [o, c] : script.objectOnCell) {
        if (o >= static_cast<int>(objects.size()) || objects[static_cast<std::size_t>(o)] != c)
            faults.push_back(who + "object " + std::to_string(o) + " must lie on cell " + std::to_string(c));
    }
    if (!faults.empty())
        return faults; // the walks would only repeat these faults

    // Resolve and expand every walk into the cells it passes.
    std::vector<std::vector<int>> expanded(script.walks.size());
    for (std::size_t w = 0; w < script.walks.size(); ++w) {
        const Walk& walk = script.walks[w];
        const std::string where = who + walk.name + ": ";
        std::vector<int> stops;
        bool ok = true;
        for (const Stop& s : walk.stops) {
            int c = -1;
            switch (s.kind) {
            case Stop::Boy:
                c = g.start;
                break;
            case Stop::Girl:
                c = g.goal;
                break;
            case Stop::Cell:
                // A number past the end of the board becomes -1, which the test after the switch
                // reports as a fault of this walk.
                c = s.index < g.size() ? s.index : -1;
                break;
            case Stop::Object:
                c = s.index < static_cast<int>(objects.size()) ? objects[static_cast<std::size_t>(s.index)]
                                                               : -1;
                break;
            }
            if (c < 0) {
                faults.push_back(where + stopName(s) + " is not on the board");
                ok = false;
                break;
            }
            stops.push_back(c);
        }
        if (!ok)
            continue;
        std::vector<int>& cellsOf = expanded[w];
        // The first stop is entered here and each leg adds only the cells after its own start, so
        // a stop shared by two legs is not listed twice.
        cellsOf.push_back(stops.front());
        for (std::size_t i = 1; i < stops.size() && ok; ++i) {
            const int a = stops[i - 1], b = stops[i];
            if (walk.rule == Walk::Neighbours) {
                if (!g.adjacent(a, b)) {
                    faults.push_back(where + "cells " + std::to_string(a) + " and " + std::to_string(b) +
                                     " are not neighbours");
                    ok = false;
                }
                cellsOf.push_back(b);
            } else {
                // This must be refused before the stepping loop below, which ends only on reaching
                // b. From equal cells, or cells that share neither row nor column, the steps would
                // run past b without meeting it.
                if (a == b || (g.row(a) != g.row(b) && g.col(a) != g.col(b))) {
                    faults.push_back(where + "cells " + std::to_string(a) + " and " + std::to_string(b) +
                                     " are not on one straight line");
                    ok = false;
                    break;
                }
                // The step is 1 along a row and the board's width along a column, signed towards
                // b. At width 3, going from 2 to 8 steps by 3 and adds 5 and 8; from 8 to 6 it
                // steps by -1 and adds 7 and 6.
                const int step = g.row(a) == g.row(b) ? (b > a ? 1 : -1) : (b > a ? g.cols : -g.cols);
                for (int c = a + step;; c += step) {
                    cellsOf.push_back(c);
                    if (c == b)
                        break;
                }
            }
        }
        if (!ok)
            continue;
        std::set<int> seen;
        for (std::size_t i = 0; i < cellsOf.size(); ++i) {
            const int c = cellsOf[i];
            if (value(c) == kBrick)
                faults.push_back(where + "enters the brick on cell " + std::to_string(c));
            // insert reports false when the cell was already there, which marks a second visit.
            if (!seen.insert(c).second)
                faults.push_back(where + "enters cell " + std::to_string(c) + " twice");
            // The girl may be the last cell of a walk but not an earlier one.
            if (c == g.goal && i + 1 < cellsOf.size())
                faults.push_back(where + "passes the girl on cell " + std::to_string(c) + " before its end");
        }
        if (walk.fromBoy && cellsOf.front() != g.start)
            faults.push_back(where + "starts on cell " + std::to_string(cellsOf.front()) +
                             ", not on the boy (cell " + std::to_string(g.start) + ")");
        if (walk.toGirl && cellsOf.back() != g.goal)
            faults.push_back(where + "ends on cell " + std::to_string(cellsOf.back()) +
                             ", not on the girl (cell " + std::to_string(g.goal) + ")");
        if (walk.solution && !isSolution(g, cellsOf)) {
            // The count only helps to explain the fault. It can be 0 when the walk takes every
            // candy but fails for another reason, such as entering a brick.
            int missed = 0;
            for (int c = 0; c < g.size(); ++c)
                if (value(c) == kCandy && !seen.count(c))
                    ++missed;
            faults.push_back(where + "is not a solution of the board (" + std::to_string(missed) +
                             " candy cells left out)");
        }
        // sameAs must name an earlier walk, since the entries of later ones are still empty at
        // this point. The comparison covers order as well as cells.
        if (walk.sameAs >= 0 && expanded[static_cast<std::size_t>(walk.sameAs)] != cellsOf)
            faults.push_back(where + "does not follow the same cells as " +
                             script.walks[static_cast<std::size_t>(walk.sameAs)].name);
    }
    // Past this point no walk has a fault, so both lists used below are fully expanded. A negative
    // hammerAfter means the script has no hammer stage.
    if (!faults.empty() || script.hammerAfter < 0)
        return faults;

    // The hammer lesson: the walk before it ends where the last walk starts; the smashed
    // cells are candies that nothing but the hammer reaches from there; together the
    // walks and the smashed cells cover every candy once.
    const auto& before = expanded[static_cast<std::size_t>(script.hammerAfter)];
    const auto& after = expanded[static_cast<std::size_t>(script.hammerThen)];
    if (before.back() != after.front())
        faults.push_back(who + "the last walk starts on cell " + std::to_string(after.front()) +
                         ", not where the walk before the hammer ends (cell " +
                         std::to_string(before.back()) + ")");
    // This set joins both walks, while the flood further down blocks just the first one, because
    // that is what has been walked when the hammer comes into play.
    std::set<int> used(before.begin(), before.end());
    used.insert(after.begin(), after.end());
    for (int c : script.hammerCells) {
        if (value(c) != kCandy)
            faults.push_back(who + "hammer cell " + std::to_string(c) + " is not a candy");
        if (used.count(c))
            faults.push_back(who + "hammer cell " + std::to_string(c) + " is on the walked path");
    }
    // Flood from the end of the first walk over cells that are free: not walked, no brick, not the girl.
    std::set<int> walked(before.begin(), before.end());
    std::vector<int> stack{before.back()};
    std::set<int> reached;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int m : g.neighbours(c)) {
            // Marking a cell as reached before stacking it means it is stacked once, so the flood
            // ends. At width 3 with the girl on 6, the flood from cell 3 stops at once: 0 and 4
            // are walked, and 6 is the girl.
            if (walked.count(m) || reached.count(m) || value(m) == kBrick || m == g.goal)
                continue;
            reached.insert(m);
            stack.push_back(m);
        }
    }
    for (int c : script.hammerCells)
        if (reached.count(c))
            faults.push_back(who + "hammer cell " + std::to_string(c) + " can still be walked to after " +
                             script.walks[static_cast<std::size_t>(script.hammerAfter)].name);
    std::set<int> covered = used;
    covered.insert(script.hammerCells.begin(), script.hammerCells.end());
    for (int c = 0; c < g.size(); ++c)
        if (value(c) == kCandy && !covered.count(c))
            faults.push_back(who + "candy cell " + std::to_string(c) + " is neither walked nor smashed");
    return faults;
}

SolutionFloor fewestSolutions(const Grid& g, const LessonScript& script) {
    // The result rests on a board size that the script itself demands; without one, or on a board
    // of another size, the empty result claims nothing.
    if (!script.cols || !script.rows || g.cols != script.cols || g.rows != script.rows)
        return {};
    for (const Walk& walk : script.walks) {
        if (!walk.solution)
            continue;
        std::vector<int> path;
        for (const Stop& s : walk.stops) {
            // A stop given as an object, the boy or the girl ends the collection, and the size
            // test below then normally drops the walk as too short.
            if (s.kind != Stop::Cell)
                break;
            path.push_back(s.index);
        }
        if (static_cast<int>(path.size()) != g.size() || !isSolution(g, path))
            continue; // the floor holds only for a taught path that walks every cell
        const auto mirrored = [&](bool leftRight) {
            std::vector<int> out;
            // One coordinate is flipped and the other kept. On the board 3 wide and 4 high, left
            // to right sends 5 to 3 and leaves 4 and 7 in place, so the path 4, 5, 2, 1 begins 4,
            // 3, 0, 1 in the mirror. Top to bottom sends 4 to 7.
            for (int c : path)
                out.push_back(leftRight ? g.row(c) * g.cols + (g.cols - 1 - g.col(c))
                                        : (g.rows - 1 - g.row(c)) * g.cols + g.col(c));
            return out;
        };
        for (bool leftRight : {true, false}) {
            const std::vector<int> mirror = mirrored(leftRight);
            // A mirror equal to the path would count one solution twice, so it must differ and
            // also solve this very board. The two together give the floor of 2.
            if (mirror != path && isSolution(g, mirror))
                return {2, walk.name + " walks every cell of the " + std::to_string(g.cols) + " x " +
                               std::to_string(g.rows) +
                               " board the script needs, and so does its mirror image " +
                               (leftRight ? "left to right" : "top to bottom")};
        }
    }
    return {};
}

} // namespace levels
