// Time to solve the 100 shipped levels (as frozen in boards/shipped), as `check` does
// (count up to 100 solutions) and for one solution each, and the largest single level on
// its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "levels/Difficulty.h"
#include "levels/Generator.h"
#include "levels/Grid.h"
#include "levels/Solver.h"

using namespace levels;

namespace {

const std::vector<Grid>& shippedLevels() {
    static const std::vector<Grid> grids = [] {
        std::vector<Grid> out;
        for (int level = 1; level <= 100; ++level) {
            const ParseResult r =
                readGridFile(std::string(LEVELS_MAP) + "/" + std::to_string(level) + ".txt");
            if (r.grid)
                out.push_back(*r.grid);
        }
        return out;
    }();
    return grids;
}

// The largest board; among equals the one whose full count takes the most search nodes.
std::size_t largestLevel() {
    const auto& grids = shippedLevels();
    std::size_t best = 0;
    std::uint64_t bestNodes = 0;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const std::uint64_t nodes = solve(grids[i], {100, 0}).nodes;
        if (grids[i].size() > grids[best].size() ||
            (grids[i].size() == grids[best].size() && nodes > bestNodes)) {
            best = i;
            bestNodes = nodes;
        }
    }
    return best;
}

void BM_CheckAllLevels(benchmark::State& state) {
    const auto& grids = shippedLevels();
    if (grids.size() != 100)
        state.SkipWithError("the shipped levels could not be read");
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (const Grid& g : grids) {
            const SolveResult r = solve(g, {100, 0});
            nodes += r.nodes;
            benchmark::DoNotOptimize(r.solutions);
        }
    }
    state.counters["levels"] = static_cast<double>(grids.size());
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_CheckAllLevels)->Unit(benchmark::kMillisecond);

void BM_FirstSolutionAllLevels(benchmark::State& state) {
    const auto& grids = shippedLevels();
    if (grids.size() != 100)
        state.SkipWithError("the shipped levels could not be read");
    for (auto _ : state)
        for (const Grid& g : grids)
            benchmark::DoNotOptimize(solve(g, {1, 0}).solutions);
    state.counters["levels"] = static_cast<double>(grids.size());
}
BENCHMARK(BM_FirstSolutionAllLevels)->Unit(benchmark::kMillisecond);

void BM_LargestLevel(benchmark::State& state) {
    const auto& grids = shippedLevels();
    if (grids.size() != 100) {
        state.SkipWithError("the shipped levels could not be read");
        for (auto _ : state) {
        }
        return;
    }
    const std::size_t i = largestLevel();
    SolveResult r;
    for (auto _ : state) {
        r = solve(grids[i], {100, 0});
        benchmark::DoNotOptimize(r.solutions);
    }
    state.SetLabel("level " + std::to_string(i + 1) + " (" + std::to_string(grids[i].rows) + "x" +
                   std::to_string(grids[i].cols) + ", " + std::to_string(grids[i].count(kCandy)) +
                   " candies, " + std::to_string(r.solutions) + " solutions)");
    state.counters["nodes"] = static_cast<double>(r.nodes);
}
BENCHMARK(BM_LargestLevel)->Unit(benchmark::kMicrosecond);

// The difficulty measure of every level, as `check` prints it.
void BM_DifficultyAllLevels(benchmark::State& state) {
    const auto& grids = shippedLevels();
    if (grids.size() != 100)
        state.SkipWithError("the shipped levels could not be read");
    for (auto _ : state)
        for (const Grid& g : grids)
            benchmark::DoNotOptimize(measureDifficulty(g).effort);
    state.counters["levels"] = static_cast<double>(grids.size());
}
BENCHMARK(BM_DifficultyAllLevels)->Unit(benchmark::kMillisecond);

// Making one board with one solution: 8 x 8 with five bricks (the last levels), over
// a range of seeds, since the time differs much from seed to seed.
void BM_Generate8x8(benchmark::State& state) {
    GenerateOptions o;
    o.rows = o.cols = 8;
    o.bricks = 5;
    o.difficulty = 10;
    std::uint64_t seed = 1;
    int made = 0, boards = 0;
    for (auto _ : state) {
        o.seed = seed++;
        made += generate(o).ok ? 1 : 0;
        ++boards;
    }
    state.counters["made"] = boards ? static_cast<double>(made) / boards : 0;
}
BENCHMARK(BM_Generate8x8)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
