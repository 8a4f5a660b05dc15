/*
 * Turns the three save files into one value that can be compared, and puts the difference between
 * two such values into words. Reading is all or nothing: each file must have its exact number of
 * lines, each line one integer, or the reading carries only the reason and a default value.
 * Callers therefore look at the damage before they use the value. The differences come out in a
 * fixed order, joined by commas.
 */
#include "PlayerValue.h"

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Lines of "database.txt".
constexpr std::size_t kRecordLines = 31, kLivesLine = 0, kCoinsLine = 7, kDiamondsLine = 8, kUndoLine = 20,
                      kResetLine = 21, kHammerLine = 22, kFirstLessonLine = 26;
// The damage texts in readPlayerValue repeat these counts and the record's 31 as plain words, so
// they change together.
constexpr std::size_t kLevels = 100, kAchievements = 17;

std::vector<std::string> linesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The numbers of a save file that the game writes: exactly `count` lines,
// each one integer and nothing else. Empty when the file is not like that.
std::vector<int> wholeNumbers(const fs::path& path, std::size_t count) {
    // At most ten digits keep std::stol within a 64-bit long, so it does not throw. A blank line,
    // a space or a carriage return fails the match and makes the whole file count as damaged.
    static const std::regex integer("-?[0-9]{1,10}");
    std::vector<int> numbers;
    for (const auto& line : linesOf(path)) {
        if (!std::regex_match(line, integer)) {
            return {};
        }
        numbers.push_back(static_cast<int>(std::stol(line)));
    }
    // A missing file gives no lines and ends here as well. The counts asked for are never 0, so an
    // empty result always means damage.
    return numbers.size() == count ? numbers : std::vector<int>{};
}

// The player's own copy of a file, else the shipped one.
fs::path ownOrShipped(const fs::path& saveFolder, const fs::path& assetFolder, const std::string& name) {
    // Only existence counts: a damaged file of the player's own is still the one read, so its
    // damage is reported and not hidden behind the shipped copy.
    return fs::exists(saveFolder / name) ? saveFolder / name : assetFolder / name;
}

void addDifference(std::string& out, const std::string& name, int from, int to) {
    if (from != to) {
        out += (out.empty() ? "" : ", ") + name + " " + std::to_string(from) + " -> " + std::to_string(to);
    }
}

// Entry by entry, each named by `nameOf(index)`.
template <typename NameOf>
void addDifferences(std::string& out, NameOf nameOf, const std::vector<int>& from,
                    const std::vector<int>& to) {
    for (std::size_t i = 0; i < std::max(from.size(), to.size()); ++i) {
        // An entry that one side lacks counts as 0, so an empty list against {0, 1} reports only
        // the second entry, as "0 -> 1".
        addDifference(out, nameOf(i), i < from.size() ? from[i] : 0, i < to.size() ? to[i] : 0);
    }
}

std::string lessonName(std::size_t index) {
    static const char* names[] = {"first", "dark", "undo", "reset", "hammer"};
    return std::string(index < 5 ? names[index] : "unknown") + " lesson done";
}

} // namespace

SaveReading readPlayerValue(const fs::path& saveFolder, const fs::path& assetFolder) {
    SaveReading reading;
    auto record = wholeNumbers(saveFolder / "database.txt", kRecordLines);
    auto achievements = wholeNumbers(ownOrShipped(saveFolder, assetFolder, "Achiev_Data.txt"), kAchievements);
    auto stars = wholeNumbers(ownOrShipped(saveFolder, assetFolder, "Map/level.txt"), kLevels);
    // Only the first damaged file is named, in this order. The fixed indexes into the record below
    // rely on this check.
    if (record.empty()) {
        reading.damage = "database.txt is not 31 whole numbers";
    } else if (achievements.empty()) {
        reading.damage = "Achiev_Data.txt is not 17 whole numbers";
    } else if (stars.empty()) {
        reading.damage = "Map/level.txt is not 100 whole numbers";
    }
    if (!reading.damage.empty()) {
        return reading;
    }
    PlayerValue& value = reading.value;
    value.lives = record[kLivesLine];
    value.coins = record[kCoinsLine];
    value.diamonds = record[kDiamondsLine];
    value.undos = record[kUndoLine];
    value.resets = record[kResetLine];
    value.hammers = record[kHammerLine];
    // From index 26 to the end of the 31 lines: the five flags, in the order lessonName names
    // them.
    value.lessonsDone.assign(record.begin() + kFirstLessonLine, record.end());
    value.achievements = std::move(achievements);
    value.stars = std::move(stars);
    return reading;
}

std::string differences(const PlayerValue& from, const PlayerValue& to) {
    std::string out;
    addDifference(out, "lives", from.lives, to.lives);
    addDifference(out, "coins", from.coins, to.coins);
    addDifference(out, "diamonds", from.diamonds, to.diamonds);
    addDifference(out, "undos", from.undos, to.undos);
    addDifference(out, "resets", from.resets, to.resets);
    addDifference(out, "hammers", from.hammers, to.hammers);
    addDifferences(out, lessonName, from.lessonsDone, to.lessonsDone);
    addDifferences(
        out, [](std::size_t i) { return "achievement " + std::to_string(i); }, from.achievements,
        to.achievements);
    // Levels are named from 1, so a change in stars[9] from 0 to 3 reads "stars of level 10 0 ->
    // 3".
    addDifferences(
        out, [](std::size_t i) { return "stars of level " + std::to_string(i + 1); }, from.stars, to.stars);
    return out;
}
