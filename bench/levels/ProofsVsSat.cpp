// Proving level boards (solutions counted up to two) with the level tool's solver and with
// a SAT solver on the standard encoding, board by board, in the same run. Each board is
// timed several times, the two sides taking turns, and each side's median is kept; only
// search time counts on either side (see SatPeer.h).
//
//   levels_proofs [--runs N] [--boards] SET_DIR...
//
// A set is a folder of boards 1.txt, 2.txt, ... Prints per set the median and the worst
// board of both sides and the ratio SAT / ours per board: its median and its worst board.
// --boards prints every board's line too. Exits 1 when the two sides disagree on a count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    double ours = 0, sat = 0; // seconds, medians over the runs
    int satCalls = 0;
    [[nodiscard]] double ratio() const { return sat / ours; }
};

std::vector<Board> readSet(const std::string& dir) {
    std::vector<Board> boards;
    for (int i = 1;; ++i) {
        const std::string file = dir + "/" + std::to_string(i) + ".txt";
        if (!std::filesystem::exists(file))
            break;
        const levels::ParseResult r = levels::readGridFile(file);
        if (!r.grid) {
            std::fprintf(stderr, "levels_proofs: %s: %s\n", file.c_str(), r.error.c_str());
            std::exit(2);
        }
        boards.push_back({std::to_string(i), *r.grid});
    }
    return boards;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// One run proves the board kRepeats times on each side, back to back, and keeps the mean:
// the shortest proofs take less than a microsecond, near the clock's own cost. On both
// sides only the search is timed: the solver's runs, and the proof's run, not the making
// of the clauses or of the proof's board.
constexpr int kRepeats = 5;

Timing timeBoard(const Board& b, int runs) {
    Timing t{b.name, b.grid.rows, b.grid.cols};
    std::vector<double> ours, sat;
    for (int run = 0; run < runs; ++run) {
        // The proofs' boards are made before the clock starts, as the clauses are on the
        // SAT side.
        std::vector<std::unique_ptr<levels::Proof>> proofs;
        for (int i = 0; i < kRepeats; ++i)
            proofs.push_back(std::make_unique<levels::Proof>(b.grid, levels::SolveOptions{kCap, 0}));
        // Each result is kept until the clock stops, as the solver's memory is freed after.
        std::vector<levels::SolveResult> results(kRepeats);
        const auto begin = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < results.size(); ++i)
            results[i] = proofs[i]->run();
        ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                       kRepeats);
        bench::SatCount s;
        double satSeconds = 0;
        for (int i = 0; i < kRepeats; ++i) {
            s = bench::satCount(b.grid, kCap);
            satSeconds += s.seconds;
        }
        sat.push_back(satSeconds / kRepeats);
        const levels::SolveResult& r = results.back();
        if (r.solutions != s.solutions) {
            std::fprintf(stderr, "levels_proofs: board %s: the solver counts %d solutions, SAT %d\n",
                         b.name.c_str(), r.solutions, s.solutions);
            std::exit(1);
        }
        t.solutions = r.solutions;
        t.satCalls = s.solverCalls;
    }
    t.ours = median(ours);
    t.sat = median(sat);
    return t;
}

std::string micro(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, seconds < 1e-3 ? "%.1f us" : "%.2f ms",
                  seconds < 1e-3 ? seconds * 1e6 : seconds * 1e3);
    return buf;
}

std::string describe(const Timing& t) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "board %s (%dx%d, %d solution%s, %d SAT runs): ours %s, SAT %s, %.1fx",
                  t.name.c_str(), t.rows, t.cols, t.solutions, t.solutions == 1 ? "" : "s", t.satCalls,
                  micro(t.ours).c_str(), micro(t.sat).c_str(), t.ratio());
    return buf;
}

void report(const std::string& set, const std::vector<Timing>& timings, bool everyBoard) {
    if (timings.empty()) {
        std::printf("%s: no boards\n", set.c_str());
        return;
    }
    std::vector<double> ours, sat, ratios;
    for (const Timing& t : timings) {
        ours.push_back(t.ours);
        sat.push_back(t.sat);
        ratios.push_back(t.ratio());
        if (everyBoard)
            std::printf("  %s\n", describe(t).c_str());
    }
    auto slowest = [&](auto key) {
        return *std::max_element(timings.begin(), timings.end(),
                                 [&](const Timing& a, const Timing& b) { return key(a) < key(b); });
    };
    const Timing& worstOurs = slowest([](const Timing& t) { return t.ours; });
    const Timing& worstSat = slowest([](const Timing& t) { return t.sat; });
    const Timing& worstRatio = slowest([](const Timing& t) { return -t.ratio(); });
    std::printf("%s: %zu boards\n", set.c_str(), timings.size());
    std::printf("  ours: median %s, worst %s (board %s)\n", micro(median(ours)).c_str(),
                micro(worstOurs.ours).c_str(), worstOurs.name.c_str());
    std::printf("  SAT:  median %s, worst %s (board %s)\n", micro(median(sat)).c_str(),
                micro(worstSat.sat).c_str(), worstSat.name.c_str());
    std::printf("  SAT / ours per board: median %.1fx, worst %.1fx\n", median(ratios), worstRatio.ratio());
    std::printf("  worst board: %s\n", describe(worstRatio).c_str());
}

} // namespace

int main(int argc, char** argv) {
    int runs = 7;
    bool everyBoard = false;
    std::vector<std::string> sets;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--boards")
            everyBoard = true;
        else
            sets.push_back(a);
    }
    if (sets.empty()) {
        std::fprintf(stderr, "usage: levels_proofs [--runs N] [--boards] SET_DIR...\n");
        return 2;
    }
    std::printf("Proofs, solutions counted to %d: level tool vs %s (search time only, medians of %d runs)\n",
                kCap, bench::satSolverName(), runs);
    for (const std::string& dir : sets) {
        std::vector<Timing> timings;
        for (const Board& b : readSet(dir))
            timings.push_back(timeBoard(b, runs));
        report(std::filesystem::path(dir).filename().string(), timings, everyBoard);
    }
    return 0;
}
