/*
 * Starts the game as a separate process with a short script, then judges it by its exit status,
 * its error output and the files it leaves in its folder. Most tests go through runGameScript, and
 * those about old saves hand the first run to runGameScriptAgain after changing its save folder.
 * The window test and the blocked-folder test build their own shell command, because they need a
 * virtual display or a special writable path.
 */
#include "GameProcess.h"
#include "TempFolder.h"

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

// The dumps must match as whole text, so anything in them that varies between runs, such as a time
// or an address, fails the test. The picture is only checked for being larger than 1000 bytes.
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
    // Finding the popup after the script's Back shows that Back neither closed it nor ended the
    // game.
    ASSERT_NE(findNodeNamed(dump["scene"], "prepare"), nullptr);
    EXPECT_NE(findNodeNamed(dump["scene"], "select"), nullptr);
}

TEST(Startup, StartUpAsksForPurchasesThenAnAdAndLogsEveryCall) {
    GameRun run = runGameScript("wait 1\n");
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    std::string log = readTextFile(run.folder + "/save/services.log");
    auto purchases = log.find("\"call\":\"initialise\"");
    auto preload = log.find("\"call\":\"preloadFullscreenAd\"");
    // Both calls must be found before their positions are compared: npos is the largest value, so
    // a missing preload would otherwise pass as coming later.
    ASSERT_NE(purchases, std::string::npos) << log;
    ASSERT_NE(preload, std::string::npos) << log;
    EXPECT_LT(purchases, preload);
}

TEST(Startup, StartUpRemovesWhatAWriteKilledHalfWayLeftBehind) {
    GameRun first = runGameScript("wait 1\n");
    ASSERT_EQ(first.exitStatus, 0) << first.errorOutput;
    // The pid of a process that has ended: this one's own child, waited for.
    pid_t child = fork();
    // The child leaves by _exit, so it runs no exit handlers and does not flush output buffers
    // copied from the test process.
    if (child == 0) {
        _exit(0);
    }
    // Until it is waited for, an ended child stays in the process table and its pid still counts
    // as in use.
    waitpid(child, nullptr, 0);
    std::string stale = first.folder + "/save/database.txt.tmp" + std::to_string(child);
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the game starts again.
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
    // Truncating and writing nothing leaves a file that exists with zero bytes, which is a
    // different case from a missing one.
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
    // The display and bus client libraries keep a little memory to the end of
    // the process, so a sanitizer build checks leaks on headless runs only.
    std::string folder = makeTempFolder("window");
    // The steps are joined by &&, so a failed cd or printf also gives a nonzero status. The leak
    // setting is appended to the caller's ASAN_OPTIONS, which keeps the other options in force.
    std::string command = "cd " + folder +
                          " && printf 'wait 20\\nshot window.png\\n' > s.txt && SDL_AUDIODRIVER=dummy "
                          "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a " +
                          std::string(CANDYTRAIL_BINARY_FOR_TESTS) +
                          " --script s.txt --writable save --assets " + CANDYTRAIL_ASSET_DIR +
                          " > out.txt 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << readTextFile(folder + "/out.txt");
    EXPECT_TRUE(std::filesystem::exists(folder + "/window.png"));
}

// A command line that cannot be met ends the game at once with a reason,
// never with a crash.
struct BadArgument {
    // Used both as the ending of the test's name and in failure messages. GoogleTest wants such
    // names unique and without spaces or dashes.
    const char* name;
    std::vector<std::string> arguments;
    const char* reason; // part of the one line on standard error
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const BadArgument& bad, std::ostream* out) {
    *out << bad.name;
}

class BadCommandLine : public ::testing::TestWithParam<BadArgument> {};

TEST_P(BadCommandLine, EndsWithAReason) {
    GameRun run = runGameScript("wait 1\n", GetParam().arguments);
    EXPECT_NE(run.exitStatus, 0);
    // By shell convention a process killed by a signal reports 128 plus the signal's number, for
    // example 139 for SIGSEGV (11), so a refusal has to be nonzero and below 128.
    EXPECT_LT(run.exitStatus, 128) << "a crash, not a refusal";
    EXPECT_NE(run.errorOutput.find(GetParam().reason), std::string::npos) << run.errorOutput;
}

INSTANTIATE_TEST_SUITE_P(
    Startup, BadCommandLine,
    ::testing::Values(BadArgument{"WindowSideTooLongForAnInt", {"--window", "99999999999x5"}, "--window"},
                      BadArgument{"WindowSideZero", {"--window", "0x660"}, "--window"},
                      BadArgument{"WindowSideTooLarge", {"--window", "440x100000"}, "--window"},
                      BadArgument{"WindowNotASize", {"--window", "big"}, "--window"},
                      BadArgument{"LevelZero", {"--level", "0"}, "--level"},
                      BadArgument{"LevelNegative", {"--level", "-5"}, "--level"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Startup, ASaveFolderThatCannotBeMadeIsSaidAndTheGameStillPlays) {
    std::string folder = makeTempFolder("nosave");
    // A plain file stands where a parent directory is needed, so making blocked/save fails even
    // for root, which removing write permission would not ensure.
    std::ofstream(folder + "/blocked") << "a file where the save folder should go";
    std::string command =
        "cd " + folder + " && printf 'wait 30\\n' > s.txt && " + std::string(CANDYTRAIL_BINARY_FOR_TESTS) +
        " --headless --script s.txt --writable blocked/save --assets " + CANDYTRAIL_ASSET_DIR + " 2> err.txt";
    // The status must still be 0: the game reports the lost saves on standard error and plays the
    // script to its end.
    int status = std::system(command.c_str());
    std::string said = readTextFile(folder + "/err.txt");
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("cannot be made: nothing will be saved"), std::string::npos) << said;
}
