// Proving level boards (solutions counted up to two) with the level tool's solver and with
// SAT solvers on the standard encoding, board by board, in the same run. Each board is
// timed several times, the sides taking turns, and each side's median is kept; only
// search time counts on any side (see SatPeer.h).
//
//   levels_proofs [--runs N] [--boards] [--write-counts] SET_DIR...
//
// A set is a folder of boards 1.txt, 2.txt, ... Prints per set the median and the worst
// board of every side, and the ratio solver / ours per board against each solver and
// against the fastest solver of each board: its median and its worst board. A solver not
// installed when the program was built gets a line saying so. --boards prints every
// board's line too. Exits 1 when two sides disagree on a count. --write-counts writes each
// set's counts, as every side gave them, to SET_DIR/counts.txt, which the level tool's
// tests hold its prover to.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "BoardSet.h"
#include "SatBackends.h"
#include "SatPeer.h"
#include "levels/Grid.h"
#include "levels/Solver.h"

namespace {

constexpr int kCap = 2;

struct Board {
    std::string name;
    levels::Grid grid;
};

struct Timing {
    std::string name;
    int rows = 0, cols = 0, solutions = 0;
    double ours = 0;         // seconds, the median over the runs
    std::vector<double> sat; // per installed solver, the same
    [[nodiscard]] double best() const { return *std::min_element(sat.begin(), sat.end()); }
};

// The installed solvers, in the order of satSolvers().
std::vector<const bench::SatSolverKind*> installedSolvers() {
    std::vector<const bench::SatSolverKind*> kinds;
    for (const auto& kind : bench::satSolvers())
        if (kind.installed)
            kinds.push_back(&kind);
    return kinds;
}

std::vector<Board> readSet(const std::string& dir) {
    std::vector<Board> boards;
    int number = 0;
    for (levels::Grid& grid : bench::readBoardSet(dir, "levels_proofs"))
        boards.push_back({std::to_string(++number), std::move(grid)});
    return boards;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// One run proves the board kRepeats times on each side, back to back, and keeps the mean:
// the shortest proofs take less than a microsecond, near the clock's own cost. Each side
// first proves the board once untimed, so that neither is timed with the code and the
// caches the side before it left behind. On every side only the search is timed: the
// solver's runs, and the proof's run, not the making of the clauses or of the proof's
// board.
constexpr int kRepeats = 5;

double timeOurs(const Board& b, int& solutions) {
    levels::Proof(b.grid, levels::SolveOptions{kCap, 0}).run(); // untimed, see above
    // The proofs' boards are made before the clock starts, as the clauses are on the SAT
    // side; each result is kept until the clock stops, as a solver's memory is freed after.
    std::vector<std::unique_ptr<levels::Proof>> proofs;
    for (int i = 0; i < kRepeats; ++i)
        proofs.push_back(std::make_unique<levels::Proof>(b.grid, levels::SolveOptions{kCap, 0}));
    std::vector<levels::SolveResult> results(kRepeats);
    const auto begin = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i] = proofs[i]->run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    solutions = results.back().solutions;
    return seconds / kRepeats;
}

double timeSat(const Board& b, const bench::SatSolverKind& kind, int& solutions) {
    bench::satCount(b.grid, kCap, kind); // untimed, see above
    double seconds = 0;
    for (int i = 0; i < kRepeats; ++i) {
        const bench::SatCount s = bench::satCount(b.grid, kCap, kind);
        seconds += s.seconds;
        solutions = s.solutions;
    }
    return seconds / kRepeats;
}

Timing timeBoard(const Board& b, const std::vector<const bench::SatSolverKind*>& solvers, int runs) {
    Timing t;
    t.name = b.name;
    t.rows = b.grid.rows;
    t.cols = b.grid.cols;
    std::vector<double> ours;
    std::vector<std::vector<double>> sat(solvers.size());
    for (int run = 0; run < runs; ++run) {
        ours.push_back(timeOurs(b, t.solutions));
        for (std::size_t k = 0; k < solvers.size(); ++k) {
            int solutions = 0;
            sat[k].push_back(timeSat(b, *solvers[k], solutions));
            if (solutions != t.solutions) {
                std::fprintf(stderr, "levels_proofs: board %s: the solver counts %d solutions, %s %d\n",
                             b.name.c_str(), t.solutions, solvers[k]->name.c_str(), solutions);
                std::exit(1);
            }
        }
    }
    t.ours = median(ours);
    for (const auto& times : sat)
        t.sat.push_back(median(times));
    return t;
}

std::string micro(double seconds) {
    char buf[32];
    if (seconds < 1e-6)
        std::snprintf(buf, sizeof buf, "%.0f ns", seconds * 1e9);
    else
        std::snprintf(buf, sizeof buf, seconds < 1e-3 ? "%.1f us" : "%.2f ms",
                      seconds < 1e-3 ? seconds * 1e6 : seconds * 1e3);
    return buf;
}

std::string describe(const Timing& t, const std::vector<const bench::SatSolverKind*>& solvers) {
    std::string line = "board " + t.name + " (" + std::to_string(t.rows) + "x" + std::to_string(t.cols) +
                       ", " + std::to_string(t.solutions) + (t.solutions == 1 ? " solution" : " solutions") +
                       "): ours " + micro(t.ours);
    for (std::size_t k = 0; k < solvers.size(); ++k)
        line += ", " + solvers[k]->name + " " + micro(t.sat[k]);
    if (!solvers.empty()) {
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "; best / ours %.1fx", t.best() / t.ours);
        line += ratio;
    }
    return line;
}

// The median and the worst board of a per-board ratio, solver time / ours.
template <class Ratio>
void reportRatio(const std::string& against, const std::vector<Timing>& timings, Ratio ratio) {
    std::vector<double> ratios;
    const Timing* worst = nullptr;
    for (const Timing& t : timings) {
        ratios.push_back(ratio(t));
        if (!worst || ratio(t) < ratio(*worst))
            worst = &t;
    }
    std::printf("  vs %s: median board %.1fx, worst board %.1fx (board %s)\n", against.c_str(),
                median(ratios), ratio(*worst), worst->name.c_str());
}

void report(const std::string& set, const std::vector<Timing>& timings,
            const std::vector<const bench::SatSolverKind*>& solvers, bool everyBoard) {
    if (timings.empty()) {
        std::printf("%s: no boards\n", set.c_str());
        return;
    }
    if (everyBoard)
        for (const Timing& t : timings)
            std::printf("  %s\n", describe(t, solvers).c_str());
    std::printf("%s: %zu boards\n", set.c_str(), timings.size());
    auto sideLine = [&](const std::string& side, auto time) {
        std::vector<double> v;
        const Timing* worst = &timings.front();
        for (const Timing& t : timings) {
            v.push_back(time(t));
            if (time(t) > time(*worst))
                worst = &t;
        }
        std::printf("  %s: median %s, worst %s (board %s)\n", side.c_str(), micro(median(v)).c_str(),
                    micro(time(*worst)).c_str(), worst->name.c_str());
    };
    sideLine("ours", [](const Timing& t) { return t.ours; });
    for (std::size_t k = 0; k < solvers.size(); ++k)
        sideLine(solvers[k]->name, [k](const Timing& t) { return t.sat[k]; });
    for (std::size_t k = 0; k < solvers.size(); ++k)
        reportRatio(solvers[k]->name, timings, [k](const Timing& t) { return t.sat[k] / t.ours; });
    if (solvers.empty())
        return;
    reportRatio("the best solver", timings, [](const Timing& t) { return t.best() / t.ours; });
    const Timing& worst =
        *std::min_element(timings.begin(), timings.end(), [](const Timing& a, const Timing& b) {
            return a.best() / a.ours < b.best() / b.ours;
        });
    std::printf("  worst board: %s\n", describe(worst, solvers).c_str());
}

void writeCountsOf(const std::string& dir, const std::vector<Timing>& timings,
                   const std::vector<const bench::SatSolverKind*>& solvers) {
    std::ofstream out(dir + "/counts.txt");
    out << "# board, solutions counted to " << kCap << ": the same from the level tool";
    for (const auto* kind : solvers)
        out << ", " << kind->name;
    out << "\n";
    for (const Timing& t : timings)
        out << t.name << " " << t.solutions << "\n";
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    bool everyBoard = false, writeCounts = false;
    std::vector<std::string> sets;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--boards")
            everyBoard = true;
        else if (a == "--write-counts")
            writeCounts = true;
        else
            sets.push_back(a);
    }
    if (sets.empty()) {
        std::fprintf(stderr, "usage: levels_proofs [--runs N] [--boards] [--write-counts] SET_DIR...\n");
        return 2;
    }
    const auto solvers = installedSolvers();
    std::printf("Proofs, solutions counted to %d, search time only, medians of %d runs\n", kCap, runs);
    for (const auto& kind : bench::satSolvers())
        std::printf("solver %s: %s\n", kind.name.c_str(), kind.installed ? "installed" : "not installed");
    for (const std::string& dir : sets) {
        std::vector<Timing> timings;
        for (const Board& b : readSet(dir))
            timings.push_back(timeBoard(b, solvers, runs));
        report(std::filesystem::path(dir).filename().string(), timings, solvers, everyBoard);
        if (writeCounts)
            writeCountsOf(dir, timings, solvers);
    }
    return 0;
}
