/*
 * Reads a text list of levels into a LevelSet, writes one back as text, and picks the seeds of its
 * generated levels so that difficulty climbs with the level number. planSeeds first has makePools
 * make and measure candidate boards on several threads, then hands the levels of each board size
 * to pickAlongCurve, which writes the chosen seeds into the set. Pools and set lines share one
 * index throughout. Problems are gathered as messages in a list of faults, and the work goes on
 * with the remaining levels.
 */
#include "levels/Plan.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <thread>

#include "levels/Difficulty.h"

namespace levels {

LevelSet parseLevelSet(const std::string& text, std::vector<std::string>& faults) {
    LevelSet set;
    int lineNo = 0;
    for (const std::string& raw : splitLines(text)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            // Blank and comment lines are kept, untrimmed, only while no level has been stored;
            // those further down are dropped, so formatLevelSet cannot write them back.
            if (set.lines.empty())
                set.header.push_back(raw);
            continue;
        }
        std::istringstream in(line);
        SetLine l;
        std::string kind;
        in >> l.level >> kind;
        const std::string where = "levelset.txt line " + std::to_string(lineNo) + ": ";
        // Levels must run 1, 2, 3 without gaps, so a level's index is its number less one. A
        // rejected line is not stored and the expected number stays: if level 3 is faulty, the
        // line for level 4 is reported too, with "expected level 3".
        if (!in || l.level != static_cast<int>(set.lines.size()) + 1) {
            faults.push_back(where + "expected level " + std::to_string(set.lines.size() + 1));
            continue;
        }
        if (kind == "lesson") {
            l.lesson = true;
            in >> l.lessonFile;
        } else if (kind == "generate") {
            std::string bricks;
            GenerateOptions& o = l.options;
            in >> o.rows >> o.cols >> o.difficulty >> bricks >> o.singles >> o.doubles >> o.seed;
            // A dash stands for a negative brick count, and formatLevelSet turns any negative
            // count back into a dash.
            o.bricks = bricks == "-" ? -1 : std::atoi(bricks.c_str());
        } else {
            faults.push_back(where + "unknown kind '" + kind + "'");
            continue;
        }
        if (!in) {
            faults.push_back(where + "missing fields");
            continue;
        }
        set.lines.push_back(l);
    }
    return set;
}

// Writes the fields in the order parseLevelSet reads them. The column widths are minimums: a
// longer value pushes the rest along, and the spaces still part the fields.
std::string formatLevelSet(const LevelSet& set) {
    std::string out;
    for (const auto& h : set.header)
        out += h + "\n";
    char buf[160];
    for (const SetLine& l : set.lines) {
        if (l.lesson) {
            std::snprintf(buf, sizeof buf, "%-7d lesson   %s\n", l.level, l.lessonFile.c_str());
        } else {
            const GenerateOptions& o = l.options;
            const std::string bricks = o.bricks < 0 ? "-" : std::to_string(o.bricks);
            std::snprintf(buf, sizeof buf, "%-7d generate %-4d %-4d %-4d %-6s %-7d %-7d %llu\n", l.level,
                          o.rows, o.cols, o.difficulty, bricks.c_str(), o.singles, o.doubles,
                          static_cast<unsigned long long>(o.seed));
        }
        out += buf;
    }
    return out;
}

namespace {

struct Candidate {
    std::uint64_t seed = 0;
    double difficulty = 0;
};

// Runs job(i) for i in 0..count-1 on up to `jobs` threads.
template <class Job> void runSideBySide(std::size_t count, int jobs, Job job) {
    // The shared counter hands each index to exactly one thread, so a slow job holds up only its
    // own thread. The threads use this counter and `job` by reference, so they must all be joined
    // before the function returns.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, jobs); ++t)
        threads.emplace_back([&] {
            for (std::size_t i; (i = next++) < count;)
                job(i);
        });
    for (auto& t : threads)
        t.join();
}

// Takes a copy, so sorting leaves the caller's order alone. It needs at least one value, as size()
// - 1 would wrap round on none. The nearest rank is taken, without interpolation: of 11 values, q
// = 0.1 gives index 1, the second smallest.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

// Difficulties are compared on a log scale: twice as hard is the same step everywhere.
double logOf(double difficulty) {
    // The floor of 1 keeps the logarithm at 0 or above, where an effort of 0 would give minus
    // infinity.
    return std::log(std::max(1.0, difficulty));
}

// What a level can be: the boards its seeds made, or its lesson board.
struct Pool {
    // Rows stay 0 for a lesson whose file could not be read, which keeps it out of planSeeds'
    // groups.
    int rows = 0, cols = 0;
    std::vector<Candidate> boards;
};

std::vector<Pool> makePools(const LevelSet& set, const std::string& lessonDir, const PlanOptions& options,
                            std::vector<std::string>& faults) {
    std::vector<Pool> pools(set.lines.size());
    std::vector<std::pair<std::size_t, std::uint64_t>> tasks; // (line, seed)
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        const SetLine& l = set.lines[i];
        if (!l.lesson) {
            pools[i].rows = l.options.rows;
            pools[i].cols = l.options.cols;
            // Seeds follow from the level number, so a rerun tries the same ones: level 12 tries
            // 1200, 1201 and so on. Up to 100 seeds a level, no two levels share one.
            for (int j = 0; j < options.seedsPerLevel; ++j)
                tasks.push_back(
                    {i, static_cast<std::uint64_t>(l.level) * 100 + static_cast<std::uint64_t>(j)});
            continue;
        }
        const ParseResult r = readGridFile(lessonDir + "/" + l.lessonFile);
        if (!r.grid) {
            faults.push_back("level " + std::to_string(l.level) + ": " + l.lessonFile + ": " + r.error);
            continue;
        }
        pools[i] = {r.grid->rows, r.grid->cols, {{0, measureDifficulty(*r.grid).effort}}};
    }
    // Each job writes only its own slot, so no lock is needed. Collecting the slots in task order
    // afterwards makes the pools independent of which thread finished first.
    std::vector<std::optional<Candidate>> made(tasks.size());
    runSideBySide(tasks.size(), options.jobs, [&](std::size_t t) {
        GenerateOptions o = set.lines[tasks[t].first].options;
        o.seed = tasks[t].second;
        const GenerateResult r = generate(o);
        if (!r.ok)
            return;
        const Difficulty d = measureDifficulty(r.grid);
        if (d.exact) // else beyond any player's patience
            made[t] = Candidate{o.seed, d.effort};
    });
    for (std::size_t t = 0; t < tasks.size(); ++t)
        if (made[t])
            pools[tasks[t].first].boards.push_back(*made[t]);
    return pools;
}

// Gives the generated levels of one board size their seeds: their places on the curve
// run from the easy tenth of the boards made for the size to the hard tenth, through the
// lesson boards that stand among them; each level takes its board nearest its place.
void pickAlongCurve(LevelSet& set, const std::vector<std::size_t>& group, const std::vector<Pool>& pools,
                    std::vector<std::string>& faults) {
    std::vector<double> made;
    // Without lesson boards these extremes lose every min and max below, leaving the quantiles as
    // they are.
    double lessonLow = 1e300, lessonHigh = -1e300;
    for (std::size_t j : group)
        for (const Candidate& c : pools[j].boards) {
            if (set.lines[j].lesson) {
                lessonLow = std::min(lessonLow, logOf(c.difficulty));
                lessonHigh = std::max(lessonHigh, logOf(c.difficulty));
            } else {
                made.push_back(logOf(c.difficulty));
            }
        }
    if (made.empty())
        return;
    // Anchors come out in level order because the group does. There is at least one: a group that
    // opens with a lesson has that lesson's board, since unreadable lessons are in no group.
    std::vector<std::pair<double, double>> anchors; // (level, log difficulty)
    if (!set.lines[group.front()].lesson)
        anchors.push_back({set.lines[group.front()].level, std::min(quantile(made, 0.1), lessonLow)});
    for (std::size_t j : group)
        if (set.lines[j].lesson && !pools[j].boards.empty())
            anchors.push_back({set.lines[j].level, logOf(pools[j].boards.front().difficulty)});
    if (!set.lines[group.back()].lesson)
        anchors.push_back({set.lines[group.back()].level, std::max(quantile(made, 0.9), lessonHigh)});
    for (std::size_t j : group) {
        SetLine& l = set.lines[j];
        if (l.lesson)
            continue;
        if (pools[j].boards.empty()) {
            faults.push_back("level " + std::to_string(l.level) + ": none of its seeds made a board");
            continue;
        }
        double place = anchors.front().second;
        // Interpolates between the anchors on either side. With anchors (10, 2.0) and (20, 4.0),
        // level 15 gets 2.0 + 2.0 * 5 / 10 = 3.0. A group of one generated level has both anchors
        // at the same level, and the test on x1 > x0 avoids dividing by zero.
        for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
            const auto [x0, y0] = anchors[a];
            const auto [x1, y1] = anchors[a + 1];
            if (l.level >= x0 && l.level <= x1)
                place = x1 > x0 ? y0 + (y1 - y0) * (l.level - x0) / (x1 - x0) : y0;
        }
        // On a tie the first candidate wins, which is the lower seed.
        const auto nearest = std::min_element(
            pools[j].boards.begin(), pools[j].boards.end(), [&](const Candidate& a, const Candidate& b) {
                return std::abs(logOf(a.difficulty) - place) < std::abs(logOf(b.difficulty) - place);
            });
        l.options.seed = nearest->seed;
    }
}

} // namespace

std::vector<std::string> planSeeds(LevelSet& set, const std::string& lessonDir, const PlanOptions& options) {
    std::vector<std::string> faults;
    const std::vector<Pool> pools = makePools(set, lessonDir, options, faults);
    std::vector<bool> planned(set.lines.size(), false);
    for (std::size_t i = 0; i < set.lines.size(); ++i) {
        // Levels of one size need not stand together: the first one met gathers all the later
        // ones, which are then passed over here.
        if (planned[i] || pools[i].rows == 0)
            continue;
        std::vector<std::size_t> group; // every level of this board size
        for (std::size_t j = i; j < set.lines.size(); ++j)
            if (pools[j].rows == pools[i].rows && pools[j].cols == pools[i].cols) {
                group.push_back(j);
                planned[j] = true;
            }
        pickAlongCurve(set, group, pools, faults);
    }
    return faults;
}

} // namespace levels
