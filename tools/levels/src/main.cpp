// candytrail-levels: checks, solves, generates and draws Candy Trail levels.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "levels/Check.h"
#include "levels/Difficulty.h"
#include "levels/Generator.h"
#include "levels/Grid.h"
#include "levels/Plan.h"
#include "levels/Render.h"
#include "levels/Solver.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

// Levels and summary go to standard output and faults to standard error, so the two can be
// redirected apart. `quiet` drops only the lines per level. The returned 0 or 1 becomes the exit
// status of the program.
int runCheck(const std::string& dir, int cap, bool quiet) {
    CheckOptions options;
    options.cap = cap;
    const CheckReport report = checkDirectory(dir, options);
    if (!quiet)
        for (const auto& r : report.levels)
            std::cout << formatReportLine(r, cap) << '\n';
    for (const auto& line : formatSummary(report, options))
        std::cout << "check: " << line << '\n';
    for (const auto& f : report.faults)
        std::cerr << "check: " << f << '\n';
    if (!report.ok()) {
        std::cerr << "check: " << dir << ": " << report.faults.size() << " fault(s)\n";
        return 1;
    }
    // `std::printf` and `std::cout` may be mixed here because the streams are left synchronised
    // with stdio; with that turned off, this line could come out ahead of the summary.
    std::printf("check: %s: %zu levels OK, solved in %.1f ms\n", dir.c_str(), report.levels.size(),
                report.milliseconds);
    return 0;
}

// A file that gives no grid and a board that has no solution both end with 1; only the message
// tells them apart.
int runSolve(const std::string& file, int cap) {
    const ParseResult parsed = readGridFile(file);
    // `parsed.grid` is dereferenced below, so this exit has to come first.
    if (!parsed.grid) {
        std::cerr << "solve: " << file << ": " << parsed.error << '\n';
        return 1;
    }
    const SolveResult s = solve(*parsed.grid, {cap, 0});
    if (!s.solved()) {
        std::cerr << "solve: " << file << ": unsolvable\n";
        return 1;
    }
    std::cout << "solution:";
    for (int c : s.solution)
        std::cout << ' ' << c;
    // Once the cap is reached the count is only a lower bound, which the plus sign shows.
    std::cout << "\nsolutions: " << s.solutions << (s.capped ? "+ (cap reached)" : "")
              << "\nnodes: " << s.nodes << '\n';
    return 0;
}

// Only the grid itself may go to standard output. Failures and the closing statistics go to
// standard error, so that piped output remains a plain grid file.
int runGenerate(const GenerateOptions& o, const std::string& out) {
    const GenerateResult r = generate(o);
    if (!r.ok) {
        std::cerr << "generate: no board of " << o.rows << " x " << o.cols
                  << " with one solution was found from this seed; another seed or more bricks may do\n";
        return 1;
    }
    const std::string text = formatGrid(r.grid);
    // `out` is empty when `-o` was not given; "-" asks for standard output by name.
    if (out.empty() || out == "-") {
        std::cout << text;
    } else {
        // Binary mode writes the line ends just as `formatGrid` made them; text mode on Windows
        // would turn each "\n" into "\r\n".
        std::ofstream f(out, std::ios::binary);
        f << text;
        // A failed open also leaves the stream in a failed state and makes the write do nothing,
        // so this one test covers it too.
        if (!f) {
            std::cerr << "generate: cannot write " << out << '\n';
            return 1;
        }
    }
    // The difficulty is measured again on the finished board, so the wanted and the reached value
    // can be compared in one line.
    std::cerr << "generate: " << o.rows << "x" << o.cols << " difficulty " << o.difficulty << " seed "
              << o.seed << ": bricks " << r.bricks << ", solutions " << r.solutions
              << ", measured difficulty " << measureDifficulty(r.grid).effort << ", walks tried "
              << r.attempts << '\n';
    return 0;
}

// Both branches leave their outcome in `error`, where an empty string means success, and share the
// test at the end.
int runRender(const std::string& input, const std::string& out, int cap) {
    std::string error;
    if (fs::is_directory(input)) {
        // Faults in the folder do not stop the drawing: levels that made it into the report are
        // put on the sheet, the faults are printed, and the exit status depends on `renderSheet`
        // alone.
        const CheckReport report = checkDirectory(input, {cap});
        std::vector<SheetEntry> entries;
        for (const auto& r : report.levels) {
            // The title shows a capped count as a lower bound: with a cap of 100 it reads "100+".
            // Level 7 with 9 rows, 6 columns and 12 solutions is titled "7  9x6  sol 12".
            const std::string sols = r.capped ? std::to_string(cap) + "+" : std::to_string(r.solutions);
            entries.push_back({std::to_string(r.level) + "  " + std::to_string(r.grid.rows) + "x" +
                                   std::to_string(r.grid.cols) + "  sol " + sols,
                               r.grid, r.solution});
        }
        for (const auto& f : report.faults)
            std::cerr << "render: " << f << '\n';
        error = renderSheet(entries, out);
    } else {
        const ParseResult parsed = readGridFile(input);
        if (!parsed.grid) {
            std::cerr << "render: " << input << ": " << parsed.error << '\n';
            return 1;
        }
        // A cap of 1 is enough, since the drawing needs one path and shows no count.
        const SolveResult s = solve(*parsed.grid, {1, 0});
        // Unlike in `runSolve`, an unsolvable board is only a warning here, and the exit status
        // can still be 0.
        if (!s.solved())
            std::cerr << "render: " << input << ": unsolvable, drawn without a path\n";
        error = renderLevel(*parsed.grid, s.solution, out);
    }
    if (!error.empty()) {
        std::cerr << "render: " << error << '\n';
        return 1;
    }
    return 0;
}

// Reads, parses, plans and writes, in that order. The output is not opened until the earlier steps
// have passed without a fault.
int runPlan(const std::string& setFile, const std::string& out, const PlanOptions& options) {
    const auto text = readFile(setFile);
    if (!text) {
        std::cerr << "plan: cannot read " << setFile << '\n';
        return 1;
    }
    std::vector<std::string> faults;
    LevelSet set = parseLevelSet(*text, faults);
    // Planning runs only on a set that parsed cleanly, so the assignment replaces an empty list
    // and loses no parse fault. The folder handed over is that of the set file:
    // "tools/levels/levelset.txt" gives "tools/levels", a bare file name gives an empty string.
    if (faults.empty())
        faults = planSeeds(set, fs::path(setFile).parent_path().string(), options);
    for (const auto& f : faults)
        std::cerr << "plan: " << f << '\n';
    // This return must stay ahead of the `std::ofstream` below. Opening it empties the target,
    // which by default is the set file just read, so a faulty set would be wiped out.
    if (!faults.empty())
        return 1;
    const std::string target = out.empty() ? setFile : out;
    std::ofstream f(target, std::ios::binary);
    f << formatLevelSet(set);
    if (!f) {
        std::cerr << "plan: cannot write " << target << '\n';
        return 1;
    }
    return 0;
}

} // namespace

// CLI11 keeps references to the local variables bound below, so they must live until the parse is
// done. Their initial values serve as defaults, as an option that is not given leaves its variable
// alone.
int main(int argc, char** argv) {
    CLI::App app{"Candy Trail level tool: check, solve, generate and render levels"};
    // Exactly one subcommand has to be given; otherwise the parse itself fails.
    app.require_subcommand(1);

    std::string dir, file, out, input;
    // Each subcommand has a cap of its own, so that one default can change without touching the
    // others.
    int cap = 100, solveCap = 100, renderCap = 100;
    bool quiet = false;
    auto* check =
        app.add_subcommand("check", "Check a level folder (level.txt, 1.txt .. N.txt, level_pos.txt)");
    check->add_option("DIR", dir, "Folder laid out like assets/data/Map")
        ->required()
        ->check(CLI::ExistingDirectory);
    check->add_option("--cap", cap, "Count solutions up to this many")->check(CLI::PositiveNumber);
    check->add_flag("-q,--quiet", quiet, "Print only faults and the summary");

    auto* solveCmd = app.add_subcommand("solve", "Print one solution and the number of solutions");
    solveCmd->add_option("FILE", file, "A grid file")->required()->check(CLI::ExistingFile);
    solveCmd->add_option("--cap", solveCap, "Count solutions up to this many")->check(CLI::PositiveNumber);

    GenerateOptions gen;
    std::string genOut;
    auto* genCmd = app.add_subcommand("generate", "Make a level of a given size and difficulty from a seed");
    genCmd->add_option("--rows", gen.rows, "Rows (board height)")
        ->required()
        ->check(CLI::Range(1, levels::kMaxSide));
    genCmd->add_option("--cols", gen.cols, "Columns (board width)")
        ->required()
        ->check(CLI::Range(1, levels::kMaxSide));
    genCmd->add_option("--difficulty", gen.difficulty, "1 (easy) to 10 (hard)")->check(CLI::Range(1, 10));
    genCmd->add_option("--seed", gen.seed, "Random seed");
    genCmd->add_option("--singles", gen.singles, "Single bonus cells (value 2)")
        ->check(CLI::NonNegativeNumber);
    genCmd->add_option("--doubles", gen.doubles, "Double bonus cells (value 4)")
        ->check(CLI::NonNegativeNumber);
    genCmd->add_option("--bricks", gen.bricks, "Bricks wanted, within one (default: from the difficulty)");
    genCmd
        ->add_option("--candidates", gen.candidates, "First layouts to try before giving up (0: the default)")
        ->check(CLI::NonNegativeNumber);
    // Without `-o`, `genOut` stays empty, which `runGenerate` takes as standard output.
    genCmd->add_option("-o,--output", genOut, "Output grid file (default: standard output)");

    auto* renderCmd =
        app.add_subcommand("render", "Draw a level with its solution, or a contact sheet of a folder");
    // `ExistingPath` accepts a file as well as a folder; `runRender` finds out which one it got.
    renderCmd->add_option("INPUT", input, "A grid file or a level folder")
        ->required()
        ->check(CLI::ExistingPath);
    renderCmd->add_option("-o,--output", out, "PNG file to write")->required();
    // This matters only for a folder, as a single file is solved with a fixed cap of 1.
    renderCmd->add_option("--cap", renderCap, "Count solutions up to this many (sheet titles)");

    PlanOptions plan;
    std::string setFile, planOut;
    auto* planCmd = app.add_subcommand(
        "plan", "Choose the seeds of a level set so that its levels grow harder along the map");
    planCmd->add_option("SETFILE", setFile, "The level set (tools/levels/levelset.txt)")
        ->required()
        ->check(CLI::ExistingFile);
    planCmd->add_option("--seeds", plan.seedsPerLevel, "Seeds tried per generated level")
        ->check(CLI::PositiveNumber);
    planCmd->add_option("--jobs", plan.jobs, "Boards made side by side")->check(CLI::PositiveNumber);
    planCmd->add_option("-o,--output", planOut, "Where to write the set (default: SETFILE itself)");

    // The macro returns from `main` by itself on a parse error, and also after printing the help,
    // so the lines below see only arguments that passed the checks above.
    CLI11_PARSE(app, argc, argv);
    // A subcommand converts to true when it was given on the command line.
    if (*check)
        return runCheck(dir, cap, quiet);
    if (*solveCmd)
        return runSolve(file, solveCap);
    if (*genCmd)
        return runGenerate(gen, genOut);
    if (*renderCmd)
        return runRender(input, out, renderCap);
    if (*planCmd)
        return runPlan(setFile, planOut, plan);
    // The parse has already refused a call without a subcommand, so this is reached only if a new
    // subcommand is added without a branch of its own above.
    return 2;
}
