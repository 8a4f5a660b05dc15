/*
 * Turns script text into numbered lines and carries them out in order against the director, the
 * clock and a host. load reads the file and passes its text to parse, which checks how many
 * arguments each engine command has; run relies on that check when it indexes them. The values
 * themselves are read only when run reaches the line, so a bad coordinate fails after the earlier
 * lines have taken effect. An empty result from run covers a finished script, quit and a director
 * that has ended.
 */
#include "engine/Script.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SaveFiles.h"
#include "engine/SceneDump.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace engine {

namespace {

// About 31,700 years, allowed in either direction.
constexpr double kLongestClockJump = 1e12; // seconds

// Argument counts that parse enforces. A name missing here passes parse with any number of
// arguments, and a name listed here also needs its branch in run. Engine names are matched before
// the game's, so a game command with the same name is never called.
const std::map<std::string, std::size_t>& engineCommandArity() {
    static const std::map<std::string, std::size_t> arity = {
        {"wait", 1},  {"down", 2},       {"move", 2},       {"up", 2},   {"tap", 2},  {"back", 0},
        {"clock", 1}, {"background", 0}, {"foreground", 0}, {"shot", 1}, {"dump", 1}, {"quit", 0},
    };
    return arity;
}

// A plain decimal number, optionally signed, with an exponent at most.
// strtod does the reading (the browser toolchain lacks std::from_chars for
// floating point); the game never changes the C locale, so "." is the point.
std::optional<double> number(const std::string& text) {
    // The filter keeps out forms strtod would accept, such as leading spaces, "inf", "nan" and
    // hexadecimal.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) {
        return std::nullopt;
    }
    const char* begin = text.c_str();
    const char* textEnd = begin + text.size();
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(begin, &end);
    // "1-2" passes the filter, but strtod stops at the minus sign, short of the end; "1e999" is
    // refused as out of range.
    if (end != textEnd || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string where(const ScriptLine& line) {
    return "line " + std::to_string(line.number) + " (" + line.command + ")";
}

} // namespace

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file adds no text and gives a valid script with no lines.
    text << file.rdbuf();
    return parse(text.str(), error);
}

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream input(text);
    std::string raw;
    int number = 0;
    while (std::getline(input, raw)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++number;
        // "#" cuts the line even inside a word: "shot a#b.png" becomes "shot a".
        if (auto hash = raw.find('#'); hash != std::string::npos) {
            raw.erase(hash);
        }
        std::istringstream words(raw);
        ScriptLine line;
        line.number = number;
        // Extraction skips whitespace, including the carriage return of a Windows line ending.
        if (!(words >> line.command)) {
            continue;
        }
        // Words split at whitespace with no quoting, so a file name can't contain a space.
        for (std::string word; words >> word;) {
            line.arguments.push_back(word);
        }
        auto known = engineCommandArity().find(line.command);
        if (known != engineCommandArity().end() && line.arguments.size() != known->second) {
            error = where(line) + ": expects " + std::to_string(known->second) + " argument(s)";
            return std::nullopt;
        }
        script.lines_.push_back(std::move(line));
    }
    return script;
}

std::optional<std::string> Script::run(ScriptHost& host,
                                       const std::map<std::string, Command>& gameCommands) const {
    for (const ScriptLine& line : lines_) {
        host.atLine(line);
        const auto& args = line.arguments;
        const std::string& c = line.command;
        // Call this only for commands that parse holds to two arguments, as it indexes both
        // without a check.
        auto point = [&]() -> std::optional<Vec2> {
            auto x = number(args[0]), y = number(args[1]);
            if (!x || !y) {
                return std::nullopt;
            }
            return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
        };
        if (c == "wait") {
            auto frames = number(args[0]);
            // The range is checked while the value is still a double, since converting one that
            // doesn't fit an int is undefined. A fraction is cut off: "2.9" runs 2 frames.
            if (!frames || *frames < 0 || *frames > std::numeric_limits<int>::max()) {
                return where(line) + ": needs a number of frames";
            }
            host.runFrames(static_cast<int>(*frames));
        } else if (c == "down" || c == "move" || c == "up" || c == "tap") {
            auto p = point();
            if (!p) {
                return where(line) + ": needs two coordinates";
            }
            if (c == "down") {
                director().touchBegan(*p);
            } else if (c == "move") {
                director().touchMoved(*p);
            } else if (c == "up") {
                director().touchEnded(*p);
            } else {
                director().touchBegan(*p);
                // A frame runs between press and release, and another after it, so a tap takes two
                // frames; down, move and up request none and need a wait.
                host.runFrames(1);
                director().touchEnded(*p);
                host.runFrames(1);
            }
        } else if (c == "back") {
            director().keyReleased(KeyCode::Back);
        } else if (c == "clock") {
            auto seconds = number(args[0]);
            // Beyond some thirty thousand years the clock's moments no longer fit its type.
            if (!seconds || std::fabs(*seconds) > kLongestClockJump) {
                return where(line) + ": needs seconds, like +300";
            }
            clock().jump(*seconds);
        } else if (c == "background") {
            host.enterBackground();
        } else if (c == "foreground") {
            host.enterForeground();
        } else if (c == "shot") {
            if (!director().saveScreenshot(args[0])) {
                return where(line) + ": cannot write " + args[0];
            }
        } else if (c == "dump") {
            if (!writeSceneDump(args[0])) {
                return where(line) + ": cannot write " + args[0];
            }
        } else if (c == "quit") {
            return std::nullopt;
        } else if (auto game = gameCommands.find(c); game != gameCommands.end()) {
            // A service's answer is one event of the game, its saves one change.
            SaveBatch event;
            // An empty optional means success; a returned text gets the line number and command
            // put in front.
            if (auto failure = game->second(args)) {
                return where(line) + ": " + *failure;
            }
        } else {
            return where(line) + ": unknown command";
        }
        // Tested after each command, so no later line runs once the director has ended; this
        // counts as success.
        if (director().hasEnded()) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace engine
