// Saves that change together reach the disk together: a change stopped at
// any of its steps is, after the next start's recovery, wholly made or wholly
// not made; and the writes of one event are held back until its end.

#include "engine/SaveFiles.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using engine::FileChange;

namespace {

// Stands for the kill: thrown by the step observer, it leaves the disk as a
// killed process would, since nothing on the way out cleans up.
struct Killed {};

class SaveFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = makeTempFolder("savefiles");
        fs::create_directories(folder_ / "Map");
        engine::files().setWritablePath(folder_.string());
    }
    void TearDown() override {
        engine::onEverySaveStep(nullptr);
        fs::remove_all(folder_);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string journal() const { return engine::saveJournalPath(); }

    void put(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::map<std::string, std::string> three() const {
        return {{"database.txt", read("database.txt")},
                {"Achiev_Data.txt", read("Achiev_Data.txt")},
                {"Map/level.txt", read("Map/level.txt")}};
    }
    std::vector<FileChange> newThree() const {
        return {{path("database.txt"), "new record"},
                {path("Achiev_Data.txt"), "new marks"},
                {path("Map/level.txt"), "new stars"}};
    }
    // Names left in the folder besides the three saves: temporaries, journals.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            std::string name = fs::relative(entry.path(), folder_).string();
            if (entry.is_regular_file() && name != "database.txt" && name != "Achiev_Data.txt" &&
                name != "Map/level.txt") {
                names.push_back(name);
            }
        }
        return names;
    }

    fs::path folder_;
};

void killAtStep(int step) {
    engine::onEverySaveStep([step, count = 0]() mutable {
        if (++count == step) {
            throw Killed{};
        }
    });
}

} // namespace

TEST_F(SaveFiles, AChangeStoppedAtAnyStepIsWhollyMadeOrWhollyNotAfterTheNextStart) {
    const std::map<std::string, std::string> before{
        {"database.txt", "old record"}, {"Achiev_Data.txt", "old marks"}, {"Map/level.txt", "old stars"}};
    const std::map<std::string, std::string> after{
        {"database.txt", "new record"}, {"Achiev_Data.txt", "new marks"}, {"Map/level.txt", "new stars"}};

    int steps = 0;
    engine::onEverySaveStep([&steps] { ++steps; });
    for (const auto& [name, text] : before) {
        put(name, text);
    }
    ASSERT_EQ(engine::replaceFiles(newThree(), journal()), std::nullopt);
    // Three copies, the journal written and put in place, three renames, the journal removed.
    ASSERT_EQ(steps, 9);

    bool sawBefore = false, sawAfter = false;
    for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        for (const auto& [name, text] : before) {
            put(name, text);
        }
        killAtStep(step);
        EXPECT_THROW(engine::replaceFiles(newThree(), journal()), Killed);
        engine::onEverySaveStep(nullptr);

        engine::finishInterruptedChange(journal());
        auto found = three();
        EXPECT_TRUE(found == before || found == after);
        sawBefore |= found == before;
        sawAfter |= found == after;
        EXPECT_FALSE(fs::exists(journal()));
        // Only the copies of a change that never counted are left, for the stale sweep.
        if (found == after) {
            EXPECT_EQ(leftovers(), std::vector<std::string>{});
        }
        for (const auto& name : leftovers()) {
            fs::remove(path(name));
        }
    }
    EXPECT_TRUE(sawBefore && sawAfter);
}

TEST_F(SaveFiles, ADamagedJournalIsDroppedAndTheOldFilesStay) {
    put("database.txt", "old record");
    put("database.txt.tmp1", "new record");
    for (const char* text :
         {"candytrail save change 1\n1\ndatabase.txt.tmp1\tdatabase.txt\n",
          "candytrail save change 1\n1\ndatabase.txt.tmp1\tdatabase.txt\nend 0000000000000000\n", ""}) {
        put("save.journal", text);
        EXPECT_EQ(engine::finishInterruptedChange(journal()), engine::Recovery::Dropped);
        EXPECT_EQ(read("database.txt"), "old record");
        EXPECT_FALSE(fs::exists(journal()));
    }
    EXPECT_EQ(engine::finishInterruptedChange(journal()), engine::Recovery::None);
}

TEST_F(SaveFiles, AFailedCopyChangesNoFileAndLeavesNothingBehind) {
    put("database.txt", "old record");
    put("Achiev_Data.txt", "old marks");
    // A folder where a copy must go: the second copy cannot be made.
    fs::create_directories(path("Achiev_Data.txt") + ".tmp" + std::to_string(::getpid()));
    auto problem = engine::replaceFiles(
        {{path("database.txt"), "new record"}, {path("Achiev_Data.txt"), "new marks"}}, journal());
    EXPECT_NE(problem, std::nullopt);
    EXPECT_EQ(read("database.txt"), "old record");
    EXPECT_EQ(read("Achiev_Data.txt"), "old marks");
    EXPECT_FALSE(fs::exists(path("database.txt") + ".tmp" + std::to_string(::getpid())));
    EXPECT_FALSE(fs::exists(journal()));
}

TEST_F(SaveFiles, AnEventsWritesWaitForItsEndAndAreReadAsWrittenMeanwhile) {
    put("database.txt", "old record");
    int steps = 0;
    engine::onEverySaveStep([&steps] { ++steps; });
    {
        engine::SaveBatch event;
        ASSERT_EQ(engine::saves().write(path("database.txt"), "first"), std::nullopt);
        {
            engine::SaveBatch inner; // a nested event ends with the outer one
            engine::saves().write(path("database.txt"), "second");
            engine::saves().write(path("Map/level.txt"), "stars");
        }
        EXPECT_EQ(steps, 0);
        EXPECT_EQ(read("database.txt"), "old record");
        ASSERT_NE(engine::saves().queued(path("database.txt")), nullptr);
        EXPECT_EQ(*engine::saves().queued(path("database.txt")), "second");
    }
    EXPECT_EQ(read("database.txt"), "second");
    EXPECT_EQ(read("Map/level.txt"), "stars");
    EXPECT_EQ(engine::saves().queued(path("database.txt")), nullptr);
    EXPECT_EQ(steps, 7); // one change of two files: the later write replaced the earlier

    // Outside an event a write goes to the disk at once.
    engine::saves().write(path("database.txt"), "third");
    EXPECT_EQ(read("database.txt"), "third");
}
