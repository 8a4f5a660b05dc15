// The three save files of the player record ("database.txt",
// "Achiev_Data.txt", "Map/level.txt") when they are damaged: what the game
// reads from them, the copy it keeps, and that nothing is written over a
// damaged file before that copy exists.

#include "PlayerTest.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::vector<int> numbers(const std::vector<std::string>& entries) {
    std::vector<int> values;
    for (const auto& entry : entries) {
        values.push_back(std::stoi(entry.empty() ? "0" : entry));
    }
    return values;
}

constexpr const char* kLevels = "Map/level.txt";
constexpr const char* kAchievements = "Achiev_Data.txt";

} // namespace

class SaveGuardTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // As the game ships them: six levels with the first open, no achievement yet.
        writeAsset(kLevels, "0\n-1\n-1\n-1\n-1\n-1");
    }

    // A folder where a save should be: a file that even root cannot read as one.
    void makeUnreadable(const std::string& name) {
        fs::create_directories(saveFolder() + name);
        writeSave(name + "/inside.txt", "kept");
    }
    // A folder on the temporary name of the copy, so that no copy can be made.
    std::string blockTheCopy(const std::string& name) {
        std::string blocker = saveFolder() + name + ".bak.tmp" + std::to_string(getpid());
        fs::create_directories(blocker);
        return blocker;
    }
};

struct DamagedListCase {
    const char* name;
    const char* file;
    const char* saved; // null: a folder stands in its place
    std::vector<int> loaded;
    bool damaged;
};

class DamagedListTest : public SaveGuardTest, public ::testing::WithParamInterface<DamagedListCase> {};

TEST_P(DamagedListTest, TakesTheNewPlayersEntriesKeepsTheOldFileAndSavesTheRepairAtOnce) {
    const auto& c = GetParam();
    if (c.saved) {
        writeSave(c.file, c.saved);
    } else {
        makeUnreadable(c.file);
    }

    testing::internal::CaptureStderr();
    Database& record = db();
    std::string said = testing::internal::GetCapturedStderr();

    const auto& entries = std::string(c.file) == kLevels ? record.levelData : record.achieData;
    EXPECT_EQ(numbers(entries), c.loaded);
    if (std::string(c.file) == kLevels) {
        EXPECT_EQ(record.stars, c.loaded);
    }
    if (!c.damaged) {
        EXPECT_FALSE(saveExists(std::string(c.file) + ".bak"));
        EXPECT_EQ(readSave(c.file), c.saved);
        EXPECT_EQ(said.find(c.file), std::string::npos) << said;
        return;
    }
    // The map and the board read the file from disk: the repair is there at once.
    EXPECT_EQ(readSave(c.file), joinLines(entries));
    if (c.saved) {
        EXPECT_EQ(readSave(std::string(c.file) + ".bak"), c.saved);
    } else {
        EXPECT_EQ(readSave(std::string(c.file) + ".bak/inside.txt"), "kept");
    }
    // One clear line.
    EXPECT_EQ(said.rfind(c.file, 0), 0u) << said;
    EXPECT_EQ(occurrences(said, "\n"), 1) << said;
}

namespace {
const std::vector<int> kNoAchievement(17, 0);
std::vector<int> achievementsWith(std::vector<std::pair<int, int>> entries) {
    auto values = kNoAchievement;
    for (auto [index, value] : entries) {
        values[static_cast<std::size_t>(index)] = value;
    }
    return values;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedListTest,
    ::testing::Values(
        DamagedListCase{"EmptyLevelList", kLevels, "", {0, -1, -1, -1, -1, -1}, true},
        // Levels past the end of a short list are locked again, not lost for good.
        DamagedListCase{"ShortLevelList", kLevels, "3\n2\n0", {3, 2, 0, -1, -1, -1}, true},
        // The level after the last won one opens, so the game can go on.
        DamagedListCase{"ShortListEndingInAWin", kLevels, "3\n3\n1", {3, 3, 1, 0, -1, -1}, true},
        DamagedListCase{"StarsOutOfRange", kLevels, "3\n2\n7\n-1\n-1\n-1", {3, 2, 0, -1, -1, -1}, true},
        DamagedListCase{
            "LockedBelowMinusOne", kLevels, "3\n-2\n-1\n-1\n-1\n-1", {3, 0, -1, -1, -1, -1}, true},
        DamagedListCase{"UnreadableLevelList", kLevels, nullptr, {0, -1, -1, -1, -1, -1}, true},
        // Every entry in range, but nothing left to play: the level after the last won one opens.
        DamagedListCase{
            "NoOpenLevelAfterTheLastWin", kLevels, "3\n2\n1\n-1\n-1\n-1", {3, 2, 1, 0, -1, -1}, true},
        DamagedListCase{"EveryLevelLocked", kLevels, "-1\n-1\n-1\n-1\n-1\n-1", {0, -1, -1, -1, -1, -1}, true},
        DamagedListCase{"EveryLevelWon", kLevels, "3\n1\n2\n3\n3\n3", {3, 1, 2, 3, 3, 3}, false},
        // A blank line or a word reads as 0, as everywhere: open, not damaged.
        DamagedListCase{"BlankLevelLine", kLevels, "3\n\n-1\n-1\n-1\n-1", {3, 0, -1, -1, -1, -1}, false},
        DamagedListCase{"LongerLevelList", kLevels, "3\n3\n3\n3\n3\n3\n0", {3, 3, 3, 3, 3, 3, 0}, false},
        DamagedListCase{"EmptyAchievementData", kAchievements, "", kNoAchievement, true},
        DamagedListCase{"ShortAchievementData", kAchievements, "1\n0\n1\n0\n700",
                        achievementsWith({{0, 1}, {2, 1}, {4, 700}}), true},
        DamagedListCase{"MarkOutOfRange", kAchievements, "0\n2\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0",
                        kNoAchievement, true},
        DamagedListCase{"NegativeFruitTotal", kAchievements,
                        "1\n0\n0\n0\n0\n-5\n9\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0",
                        achievementsWith({{0, 1}, {6, 9}}), true},
        DamagedListCase{"UnreadableAchievementData", kAchievements, nullptr, kNoAchievement, true},
        DamagedListCase{"LargeFruitTotal", kAchievements,
                        "0\n0\n0\n0\n123456\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1",
                        achievementsWith({{4, 123456}, {16, 1}}), false}),
    CaseName());

struct GuardedFileCase {
    const char* name;
    const char* file;
    const char* damaged;
    std::function<void(Database&)> write; // an operation that saves the file
};

class NoCopyTest : public SaveGuardTest, public ::testing::WithParamInterface<GuardedFileCase> {};

TEST_P(NoCopyTest, NothingIsWrittenOverADamagedFileUntilACopyOfItExists) {
    const auto& c = GetParam();
    writeSave(c.file, c.damaged);
    std::string blocker = blockTheCopy(c.file);

    testing::internal::CaptureStderr();
    c.write(db());
    c.write(db());
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(readSave(c.file), c.damaged);
    EXPECT_FALSE(saveExists(std::string(c.file) + ".bak"));
    // One line for the whole run, with the reason.
    EXPECT_EQ(occurrences(said, "no copy"), 1) << said;
    EXPECT_NE(said.find("Is a directory"), std::string::npos) << said;

    // Each write tries the copy again: once it can be made, the save goes on.
    fs::remove(blocker);
    c.write(db());
    EXPECT_EQ(readSave(std::string(c.file) + ".bak"), c.damaged);
    EXPECT_NE(readSave(c.file), c.damaged);
}

INSTANTIATE_TEST_SUITE_P(Saves, NoCopyTest,
                         ::testing::Values(GuardedFileCase{"Record", "database.txt", "7\n12",
                                                           [](Database& d) { d.setMoney(d.getMoney() + 1); }},
                                           GuardedFileCase{"AchievementData", kAchievements, "1\n0",
                                                           [](Database& d) { d.setAchieData(3, 1); }},
                                           GuardedFileCase{"LevelList", kLevels, "3\n1",
                                                           [](Database& d) { d.SaveLevel(); }}),
                         CaseName());

TEST_F(SaveGuardTest, ASecondDamagedSaveKeepsTheFirstCopy) {
    writeSave("database.txt", "first damage");
    db();
    Database::destroyInstance();
    writeSave("database.txt", "second damage");

    db();

    EXPECT_EQ(readSave("database.txt.bak"), "first damage");
    EXPECT_EQ(readSave("database.txt.bak2"), "second damage");
    EXPECT_EQ(savedLines().size(), 31u);
}

// A player whose save is damaged again and again: once every name for a copy
// is taken, the newest damage takes the last one and the game saves again.
TEST_F(SaveGuardTest, WithEveryCopyNameTakenTheNewestDamageReplacesTheLastCopy) {
    writeSave("database.txt.bak", "first damage");
    for (int number = 2; number <= 100; ++number) {
        writeSave("database.txt.bak" + std::to_string(number), "older damage");
    }
    writeSave("database.txt", "newest damage");

    testing::internal::CaptureStderr();
    db().setMoney(77);
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(readSave("database.txt.bak"), "first damage");
    EXPECT_EQ(readSave("database.txt.bak99"), "older damage");
    EXPECT_EQ(readSave("database.txt.bak100"), "newest damage");
    EXPECT_FALSE(saveExists("database.txt.bak101"));
    EXPECT_EQ(savedLines().size(), 31u);
    EXPECT_EQ(savedLine(7), "77");
    EXPECT_NE(said.find("database.txt.bak100"), std::string::npos) << said;
}

TEST_F(SaveGuardTest, AnUnreadableRecordIsMovedAsideWithItsRealCause) {
    makeUnreadable("database.txt");

    testing::internal::CaptureStderr();
    Database& record = db();
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(record.getLife(), 5);
    EXPECT_TRUE(fs::is_regular_file(saveFolder() + "database.txt"));
    EXPECT_EQ(savedLines().size(), 31u);
    EXPECT_EQ(readSave("database.txt.bak/inside.txt"), "kept");
    EXPECT_NE(said.find("database.txt cannot be read (Is a directory)"), std::string::npos) << said;
    EXPECT_EQ(said.find("0 of 31"), std::string::npos) << said;
}
