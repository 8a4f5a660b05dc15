// Whole-game runs that once crashed. Under the sanitizer build a read of
// freed memory ends the run, so these fail there at the first sign of it.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CrashRuns, BackWhileAFingerIsDownOnTheOptionsPopup) {
    // The options button, a finger down on the popup, Back closes it, the finger moves on.
    GameRun run = runGameScript("wait 30\ntap 44 44\nwait 10\ndown 220 300\nback\nmove 230 300\nwait 2\n"
                                "up 230 300\nwait 5\ndump end.json\n");
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    auto dump = readJsonFile(run.folder + "/end.json");
    EXPECT_EQ(findNodeOfType(dump["scene"], "Option"), nullptr);
    EXPECT_NE(findNodeNamed(dump["scene"], "select"), nullptr);
}

TEST(CrashRuns, AGameThatTookAShotEndsCleanlyInEveryWindowSize) {
    for (const char* window : {"440x660", "720x1280", "800x600"}) {
        GameRun run = runGameScript("wait 30\nshot map.png\nwait 2\n", {"--window", window});
        EXPECT_EQ(run.exitStatus, 0) << window << ": " << run.errorOutput;
        EXPECT_TRUE(std::filesystem::exists(run.folder + "/map.png")) << window;
    }
}
