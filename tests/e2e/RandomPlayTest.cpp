// A player who taps and drags anywhere, fast, for a long time: the game must
// neither crash nor damage its saves, whatever screen the touches land on.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

namespace {

std::string randomPlay(unsigned seed, int actions) {
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::ostringstream script;
    for (int i = 0; i < actions; ++i) {
        int kind = between(0, 99);
        int x = between(0, 440), y = between(0, 660);
        if (kind < 50) {
            script << "tap " << x << ' ' << y << '\n';
        } else if (kind < 85) {
            // A drag over the board, cell-sized steps in any direction.
            x = between(60, 380);
            y = between(130, 500);
            script << "down " << x << ' ' << y << '\n';
            for (int step = between(1, 10); step > 0; --step) {
                x = std::clamp(x + 60 * between(-1, 1), 0, 440);
                y = std::clamp(y + 60 * between(-1, 1), 0, 660);
                script << "move " << x << ' ' << y << "\nwait 1\n";
            }
            script << "up " << x << ' ' << y << '\n';
        } else if (kind < 92) {
            script << "tap " << between(0, 120) << ' ' << between(0, 80) << '\n'; // the item row
        } else if (kind < 96) {
            script << "clock +" << between(1, 900) << '\n';
        } else {
            script << "background\nwait 2\nforeground\n";
        }
        script << "wait " << between(1, 30) << '\n';
    }
    script << "dump end.json\n";
    return script.str();
}

int countLines(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(RandomPlay, NeitherCrashesNorDamagesTheSaves) {
    struct Start {
        unsigned seed;
        std::vector<std::string> arguments;
    };
    for (const auto& start :
         std::initializer_list<Start>{{1, {}}, {2, {"--level", "3"}}, {3, {"--level", "12"}}}) {
        GameRun run = runGameScript(randomPlay(start.seed, 400), start.arguments);
        ASSERT_EQ(run.exitStatus, 0) << "seed " << start.seed << ": " << run.errorOutput;
        EXPECT_EQ(countLines(readTextFile(run.folder + "/save/database.txt")), 31) << "seed " << start.seed;
        EXPECT_TRUE(readJsonFile(run.folder + "/end.json").contains("scene")) << "seed " << start.seed;
    }
}
