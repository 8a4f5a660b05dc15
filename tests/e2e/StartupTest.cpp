#include "GameProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The Back key ends the game on the world map, so it comes last.
// Level 1's button opens its preparation popup; Back does nothing there.
const std::string kLookAround =
    "wait 30\ntap 176 44\nwait 30\nback\nwait 5\ndump first.json\nshot first.png\n";
} // namespace

TEST(Startup, AScriptedRunGivesTheSameDumpEveryTime) {
    GameRun first = runGameScript(kLookAround);
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    GameRun second = runGameScript(kLookAround);
    ASSERT_EQ(second.exitStatus, 0) << second.errorOutput;
    std::string a = readTextFile(first.folder + "/first.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, readTextFile(second.folder + "/first.json"));
    EXPECT_TRUE(std::filesystem::file_size(first.folder + "/first.png") > 1000);
    auto dump = readJsonFile(first.folder + "/first.json");
    ASSERT_NE(findNodeNamed(dump["scene"], "prepare"), nullptr);
    EXPECT_NE(findNodeNamed(dump["scene"], "select"), nullptr);
}

TEST(Startup, StartUpAsksForPurchasesThenAnAdAndLogsEveryCall) {
    GameRun run = runGameScript("wait 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    std::string log = readTextFile(run.folder + "/save/services.log");
    auto purchases = log.find("\"call\":\"initialise\"");
    auto preload = log.find("\"call\":\"preloadFullscreenAd\"");
    ASSERT_NE(purchases, std::string::npos) << log;
    ASSERT_NE(preload, std::string::npos) << log;
    EXPECT_LT(purchases, preload);
}

TEST(Startup, StartUpRemovesWhatAWriteKilledHalfWayLeftBehind) {
    GameRun first = runGameScript("wait 1\n");
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    // The pid of a process that has ended: this one's own child, waited for.
    pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    std::string stale = first.folder + "/save/database.txt.tmp" + std::to_string(child);
    std::ofstream(stale) << "half a record";

    GameRun second = runGameScriptAgain(first, "wait 1\n");

    ASSERT_EQ(second.exitStatus, 0) << second.errorOutput;
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(first.folder + "/save/database.txt"));
}

TEST(Startup, AnEmptySavedLevelListStillLetsTheGameGoOn) {
    GameRun first = runGameScript("wait 1\n");
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    std::filesystem::create_directories(first.folder + "/save/Map");
    std::ofstream(first.folder + "/save/Map/level.txt", std::ios::trunc) << "";

    GameRun second = runGameScriptAgain(first, kLookAround);

    ASSERT_EQ(second.exitStatus, 0) << second.errorOutput;
    auto dump = readJsonFile(second.folder + "/first.json");
    EXPECT_NE(findNodeNamed(dump["scene"], "prepare"), nullptr) << second.errorOutput;
    EXPECT_NE(second.errorOutput.find("Map/level.txt is damaged"), std::string::npos) << second.errorOutput;
    EXPECT_EQ(readTextFile(second.folder + "/save/Map/level.txt.bak"), "");
}

TEST(Startup, AScriptErrorEndsTheRunWithAReason) {
    GameRun run = runGameScript("wait 1\njump 3 4\n");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errorOutput.find("line 2"), std::string::npos) << run.errorOutput;
}

TEST(Startup, TheWindowOpensAndRunsAScript) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    // A script run without --headless drives a real window, here on a virtual display.
    char pattern[] = "/tmp/candytrail-window-XXXXXX";
    std::string folder = mkdtemp(pattern);
    std::string command =
        "cd " + folder +
        " && printf 'wait 20\\nshot window.png\\n' > s.txt && SDL_AUDIODRIVER=dummy xvfb-run -a " +
        std::string(CANDYTRAIL_BINARY_FOR_TESTS) + " --script s.txt --writable save --assets " +
        CANDYTRAIL_ASSET_DIR + " > out.txt 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << readTextFile(folder + "/out.txt");
    EXPECT_TRUE(std::filesystem::exists(folder + "/window.png"));
}
