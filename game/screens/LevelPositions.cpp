/*
 * Turns a tab-separated file into map points, keeping one entry for each line it uses so that an
 * index still names its level when a line is faulty. Faulty line numbers are gathered on the way
 * and reported together at the end.
 */
#include "screens/LevelPositions.h"

#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <cstdio>
#include <set>

namespace {
// Each map build reads the file again; its faults are worth one line per run.
void reportOnce(const std::string& message) {
    static std::set<std::string> reported;
    // insert tells whether the text is new, so the same fault with other line numbers is still
    // printed.
    if (reported.insert(message).second) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

std::string joined(const std::vector<std::size_t>& numbers) {
    std::string text;
    for (std::size_t n : numbers) {
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    }
    return text;
}
} // namespace

std::vector<std::optional<engine::Vec2>> readLevelPositions(const std::string& file, std::size_t levelCount,
                                                            float width) {
    std::vector<std::string> lines;
    readAllLine(file, lines);

    std::vector<std::optional<engine::Vec2>> positions;
    std::vector<std::size_t> shortLines;
    // A file with fewer lines than levels gives a shorter result; check its size before indexing
    // by level.
    for (std::size_t i = 0; i < lines.size() && i < levelCount; ++i) {
        auto fields = Split(lines[i], '\t');
        if (fields.size() < 2) {
            shortLines.push_back(i + 1);
            // The empty entry holds the level's place; without it every later level would move
            // down one index.
            positions.emplace_back();
            continue;
        }
        // Both coordinates scale with the width: at width 640, the fields 50 and 120 give (320,
        // 768).
        positions.emplace_back(
            engine::Vec2(toFloat(fields[0]) / 100 * width, toFloat(fields[1]) / 100 * width));
    }

    if (!shortLines.empty()) {
        reportOnce(file + ": line(s) " + joined(shortLines) +
                   " have fewer than two fields (x and y); those levels get no button on the map");
    }
    if (lines.size() > levelCount) {
        reportOnce(file + ": " + std::to_string(lines.size()) + " lines but only " +
                   std::to_string(levelCount) + " levels in the level list; lines after " +
                   std::to_string(levelCount) + " are skipped");
    }
    return positions;
}
