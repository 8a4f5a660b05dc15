/*
 * Prepares the asset files a player test starts from and converts between moments, clock stamps
 * and lines of the save file. SetUp writes the assets before the test body runs, so a test can
 * still replace one before it first uses the database. Lists are joined without a final line
 * break, and savedLines splits them the same way, so line numbers match positions in the list.
 */
#include "PlayerTest.h"

#include "engine/Clock.h"

void PlayerTest::SetUp() {
    GameTest::SetUp();
    writeAsset("services.cfg", "achievement.1 = gold_spent\n"
                               "achievement.2 = diamond_spent\n"
                               "achievement.7 = gold_tycoon\n"
                               "achievement.8 = diamond_hoarder\n"
                               "leaderboard.gold = board_gold\n"
                               "leaderboard.stars = board_stars\n");
    std::vector<std::string> balance;
    // Each of the 45 lines gets its own value, 100 to 144, so reading the wrong line shows up as a
    // wrong number.
    for (int line = 0; line < 45; ++line) {
        balance.push_back(std::to_string(100 + line));
    }
    writeAsset("balance.txt", joinLines(balance));
    writeAsset("Achiev_Data.txt", joinLines(std::vector<std::string>(17, "0")));
    std::vector<std::string> rewards;
    for (int reward : kReward) {
        rewards.push_back(std::to_string(reward));
    }
    writeAsset("Achiev_Reward.txt", joinLines(rewards));
    writeAsset("Achievement_Level.txt", "level_20\nlevel_40\nlevel_60\nlevel_80\nlevel_100\n");
    writeAsset("Map/level.txt", "3\n2\n0\n-1\n-1\n");
    writeAsset("Map/dark.txt", "10\n");
}

// Broken down as local time, seconds first. As in std::tm, months count from 0 and years from
// 1900.
std::array<int, 6> stampAt(std::time_t moment) {
    std::tm local = engine::Clock::toLocalTime(moment);
    return {local.tm_sec, local.tm_min, local.tm_hour, local.tm_mday, local.tm_mon, local.tm_year};
}

std::vector<std::string> stampLines(std::time_t moment) {
    std::vector<std::string> lines;
    for (int field : stampAt(moment)) {
        lines.push_back(std::to_string(field));
    }
    return lines;
}

// Builds 31 lines: lives, a six-line refill stamp, gold, diamonds, a six-line ad stamp and 16
// further values. The refill stamp is 100 seconds old, so no life is due yet at kStart.
std::vector<std::string> returningPlayerSave() {
    std::vector<std::string> lines = {"7"};
    for (auto& field : stampLines(PlayerTest::kStart - 100)) {
        lines.push_back(field);
    }
    lines.insert(lines.end(), {"120", "30"});
    for (auto& field : stampLines(PlayerTest::kStart - 5000)) {
        lines.push_back(field);
    }
    lines.insert(lines.end(),
                 {"1", "60", "1", "40", "3", "2", "0", "0", "11", "12", "13", "1", "1", "0", "0", "0"});
    return lines;
}

void PlayerTest::writeSaveLines(const std::vector<std::string>& lines) {
    writeSave("database.txt", joinLines(lines));
}

std::vector<std::string> PlayerTest::savedLines() const {
    std::vector<std::string> lines;
    std::string text = readSave("database.txt");
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    // Keeps the last line, which has no line break after it. An empty file gives one empty line.
    lines.push_back(text.substr(start));
    return lines;
}

std::string PlayerTest::savedLine(int line) const {
    auto lines = savedLines();
    return static_cast<std::size_t>(line) < lines.size() ? lines[static_cast<std::size_t>(line)]
                                                         : "(missing)";
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i > 0 ? "\n" : "") + lines[i];
    }
    return text;
}
