/*
 * Checks a directory of level files and gathers what is wrong as text in a CheckReport, going on
 * after a bad entry; only a missing level.txt ends the check. checkDirectory drives the rest: the
 * lines of level.txt fix the number of levels, the boards are read, solved, measured and held
 * against their lessons, and checkCurve compares them once all are in the report. Button positions
 * and dark levels come last and are checked against the same number. formatReportLine and
 * formatSummary turn the results into text.
 */
#include "levels/Check.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "levels/Lessons.h"
#include "levels/Solver.h"

namespace levels {

namespace {

// The whole trimmed piece must be a number: "12.5" passes, "12px" fails because strtod stops
// before its end. strtod also takes "inf" and "nan", which isfinite refuses. out may be written
// even when the result is false.
bool parseNumber(const std::string& piece, double& out) {
    const std::string t = trim(piece);
    if (t.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(out);
}

// Takes an optional sign and decimal digits, nothing else; out is left alone on failure.
bool parseInteger(const std::string& line, int& out) {
    const std::string t = trim(line);
    // At most nine characters, sign included, keep std::stoi in range: the largest value is
    // 999999999, which fits a 32-bit int.
    if (t.empty() || t.size() > 9)
        return false;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return false;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9')
            return false;
    out = std::stoi(t);
    return true;
}

// %g keeps six significant digits and drops trailing zeros, so 12.50 prints as "12.5".
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The difficulty curve over the levels read, and a fault for every group that falls short.
void checkCurve(CheckReport& report, const CheckOptions& options) {
    std::vector<CurvePoint> points;
    for (const auto& r : report.levels)
        if (r.solutions > 0) // an unsolvable level is a fault of its own, not a point of the curve
            points.push_back({r.level, r.grid.rows, r.grid.cols, r.difficulty.effort});
    report.curve = difficultyCurve(points);
    char buf[200];
    // With fewer than curveLevels solvable levels the correlation is not judged; a value equal to
    // the bound passes.
    if (report.curve.levels >= options.curveLevels && report.curve.overall < options.overallRank) {
        std::snprintf(buf, sizeof buf,
                      "difficulty: rank correlation of level and difficulty over the set is %.3f, below %.2f",
                      report.curve.overall, options.overallRank);
        report.faults.push_back(buf);
    }
    // The same test within one board size, so a difficulty that rises only because the boards grow
    // does not pass for a good curve.
    for (const SizeCurve& s : report.curve.bySize)
        if (s.levels >= options.curveLevels && s.correlation < options.sizeRank) {
            std::snprintf(
                buf, sizeof buf,
                "difficulty: rank correlation of level and difficulty among the %d boards of %d x %d "
                "is %.3f, below %.2f",
                s.levels, s.rows, s.cols, s.correlation, options.sizeRank);
            report.faults.push_back(buf);
        }
}

} // namespace

// Fills out with one entry per line, so out[i] is the button of level i + 1, and returns the
// faults. A wrong number of lines is one fault, and the lines there are still get checked.
std::vector<std::string> checkLevelPositions(const std::string& text, int levels, std::vector<ButtonPos>& out,
                                             const MapLimits& lim) {
    std::vector<std::string> faults;
    out.clear();
    const auto lines = splitLines(text);
    if (static_cast<int>(lines.size()) != levels)
        faults.push_back("level_pos.txt: " + std::to_string(lines.size()) + " lines for " +
                         std::to_string(levels) + " levels (one line per level)");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where =
            "level_pos.txt line " + std::to_string(i + 1) + " (level " + std::to_string(i + 1) + "): ";
        const auto fields = splitFields(lines[i], '\t');
        ButtonPos p;
        // Fields after the second are ignored; a blank line has no fields and is a fault here.
        if (fields.size() < 2 || !parseNumber(fields[0], p.x) || !parseNumber(fields[1], p.y)) {
            faults.push_back(where + "needs two numbers x<TAB>y");
            // A placeholder keeps the later entries at their own level's index; the pair check
            // below skips it by its x under -999.
            out.push_back({-1000, -1000});
            continue;
        }
        if (p.x < lim.minX || p.x > lim.maxX || p.y < lim.minY || p.y > lim.maxY)
            faults.push_back(where + "button at (" + fmt(p.x) + ", " + fmt(p.y) + ") is off the map (x " +
                             fmt(lim.minX) + ".." + fmt(lim.maxX) + ", y " + fmt(lim.minY) + ".." +
                             fmt(lim.maxY) + ")");
        if (p.x < lim.cornerX && p.y < lim.cornerY)
            faults.push_back(where + "button at (" + fmt(p.x) + ", " + fmt(p.y) +
                             ") lies under the round corner buttons (x < " + fmt(lim.cornerX) +
                             " while y < " + fmt(lim.cornerY) + ")");
        out.push_back(p);
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = i + 1; j < out.size(); ++j) {
            if (out[i].x < -999 || out[j].x < -999)
                continue;
            // Centres 30 apart in x and 40 in y are 50 apart. A distance of exactly minDistance is
            // enough, and only the message rounds to one decimal.
            const double d = std::hypot(out[i].x - out[j].x, out[i].y - out[j].y);
            if (d < lim.minDistance)
                faults.push_back("level_pos.txt: buttons of levels " + std::to_string(i + 1) + " and " +
                                 std::to_string(j + 1) + " overlap (centres " + fmt(std::round(d * 10) / 10) +
                                 " apart, at least " + fmt(lim.minDistance) + " needed)");
        }
    return faults;
}

// cap must be the limit the solutions were counted with, because a capped count is printed as that
// limit: a cap of 50 gives "50+". The "+" after the difficulty marks a search that went past its
// node limit.
std::string formatReportLine(const LevelReport& r, int cap) {
    char buf[320];
    const std::string sols = r.capped ? (std::to_string(cap) + "+") : std::to_string(r.solutions);
    const Difficulty& d = r.difficulty;
    std::snprintf(buf, sizeof buf,
                  "level %3d  %dx%d  candies %2d  bonuses %d  solutions %4s  difficulty %7.1f%s (forced %2d, "
                  "choices %2d, deductions %2d, wrong turns %6.1f)  %7.3f ms%s%s%s",
                  r.level, r.grid.rows, r.grid.cols, r.candies, r.bonuses, sols.c_str(), d.effort,
                  d.exact ? " " : "+", d.forced, d.choices, d.deductions, d.wasted, r.milliseconds,
                  r.lesson.empty() ? "" : "  lesson ", r.lesson.c_str(), r.dark ? "  dark" : "");
    return buf;
}

// Needs a report whose curve is already filled in. Boards that could not be read are not in
// report.levels, so the total can be below the number of lines in level.txt.
std::vector<std::string> formatSummary(const CheckReport& report, const CheckOptions& options) {
    std::vector<std::string> out;
    int one = 0;
    std::string others;
    for (const auto& r : report.levels) {
        // A capped count is only a lower bound, so even a capped 1 is listed with the others, as
        // is an unsolvable level with 0.
        if (r.solutions == 1 && !r.capped)
            ++one;
        else
            others += "; level " + std::to_string(r.level) + ": " + std::to_string(r.solutions) +
                      (r.capped ? "+" : "") +
                      (r.fewestSolutions == r.solutions ? ", the fewest its lesson script allows" : "");
    }
    out.push_back("one solution: " + std::to_string(one) + " of " + std::to_string(report.levels.size()) +
                  " levels" + others);
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "difficulty rises with the level: rank correlation %.3f over the set (at least %.1f)",
                  report.curve.overall, options.overallRank);
    out.push_back(buf);
    std::string sizes = "  and among boards of one size (at least " + fmt(options.sizeRank) + "):";
    // Sizes with too few levels for checkCurve to judge are listed as well; the number in brackets
    // is the count of levels behind the value.
    for (const SizeCurve& s : report.curve.bySize) {
        std::snprintf(buf, sizeof buf, " %dx%d %.3f (%d)", s.rows, s.cols, s.correlation, s.levels);
        sizes += buf;
    }
    out.push_back(sizes);
    return out;
}

CheckReport checkDirectory(const std::string& dir, const CheckOptions& options) {
    namespace fs = std::filesystem;
    CheckReport report;
    const fs::path base(dir);
    const auto listText = readFile((base / "level.txt").string());
    // Without the list there is no number of levels to check the other files against.
    if (!listText) {
        report.faults.push_back(dir + ": no level.txt (the level list)");
        return report;
    }
    const auto list = splitLines(*listText);
    const int n = static_cast<int>(list.size());
    if (n == 0)
        report.faults.push_back("level.txt: no lines, so no levels");
    for (int i = 0; i < n; ++i) {
        int v = 0;
        if (!parseInteger(list[static_cast<std::size_t>(i)], v) || v < -1 || v > 3)
            report.faults.push_back("level.txt line " + std::to_string(i + 1) + ": '" +
                                    list[static_cast<std::size_t>(i)] +
                                    "' is not a star count (-1 locked, 0 open, 1 to 3 stars)");
    }
    // The loop below stops at n, so a board one past the list would go unchecked: with 20 lines,
    // 21.txt is a fault.
    if (fs::exists(base / (std::to_string(n + 1) + ".txt")))
        report.faults.push_back("level " + std::to_string(n + 1) + ": " + std::to_string(n + 1) +
                                ".txt has no line in level.txt (" + std::to_string(n) + " lines)");

    const int cap = std::max(1, options.cap);
    for (int level = 1; level <= n; ++level) {
        const std::string name = std::to_string(level) + ".txt";
        const std::string tag = "level " + std::to_string(level) + " (" + name + "): ";
        const auto parsed = readGridFile((base / name).string());
        if (!parsed.grid) {
            report.faults.push_back(tag + parsed.error);
            // No LevelReport is made here, so a position in report.levels need not match the level
            // number; look levels up by r.level.
            continue;
        }
        LevelReport r;
        r.level = level;
        r.grid = *parsed.grid;
        r.candies = r.grid.count(kCandy);
        r.bonuses = r.grid.count(kBonus) + r.grid.count(kDoubleBonus);
        // Only solve is timed; the difficulty and lesson work below is left out of the
        // milliseconds.
        const auto t0 = std::chrono::steady_clock::now();
        const SolveResult s = solve(r.grid, {cap, 0});
        const auto t1 = std::chrono::steady_clock::now();
        r.milliseconds = std::chrono::duration<double, std::milli>(t1 - t0).count();
        report.milliseconds += r.milliseconds;
        r.solutions = s.solutions;
        r.capped = s.capped;
        r.solution = s.solution;
        r.difficulty = measureDifficulty(r.grid);
        if (!s.solved())
            report.faults.push_back(tag + "unsolvable: no path from the boy (cell " +
                                    std::to_string(r.grid.start) + ") through all " +
                                    std::to_string(r.candies) + " candies to the girl (cell " +
                                    std::to_string(r.grid.goal) + ")");
        // The lesson comes before the solution count is judged, because it can raise the number
        // allowed: with fewestSolutions at 2, two solutions pass and three are a fault.
        if (const LessonScript* script = lessonFor(level)) {
            r.lesson = script->lesson;
            for (const auto& f : checkLesson(r.grid, *script))
                report.faults.push_back(tag + f);
            r.fewestSolutions = fewestSolutions(r.grid, *script).fewest;
        }
        // One solution: a player can reason the path out instead of finding it by luck.
        if (s.solved() && (s.capped || s.solutions > r.fewestSolutions))
            report.faults.push_back(tag + std::to_string(s.solutions) + (s.capped ? "+" : "") +
                                    " solutions; a level must have exactly one" +
                                    (r.fewestSolutions > 1 ? " (its lesson script allows no fewer than " +
                                                                 std::to_string(r.fewestSolutions) + ")"
                                                           : ""));
        report.levels.push_back(std::move(r));
    }

    checkCurve(report, options);

    // The position file may be missing without a fault, and so may dark.txt below. Only the faults
    // are kept; buttons is dropped.
    if (const auto pos = readFile((base / "level_pos.txt").string())) {
        std::vector<ButtonPos> buttons;
        for (auto& f : checkLevelPositions(*pos, n, buttons))
            report.faults.push_back(std::move(f));
    }
    if (const auto dark = readFile((base / "dark.txt").string())) {
        int lineNo = 0;
        for (const auto& line : splitLines(*dark)) {
            ++lineNo;
            int v = 0;
            // A number in range whose board could not be read passes this test but finds no report
            // to mark.
            if (!parseInteger(line, v) || v < 1 || v > n) {
                report.faults.push_back("dark.txt line " + std::to_string(lineNo) + ": '" + line +
                                        "' is not a level number (1 to " + std::to_string(n) + ")");
                continue;
            }
            // The dark play covers cells but changes no rule of the move, so a dark level
            // is won by the same path; the check of every level proves there is one.
            for (auto& r : report.levels)
                r.dark = r.dark || r.level == v;
        }
    }
    return report;
}

} // namespace levels
