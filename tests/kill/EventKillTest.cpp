// The real game killed in the middle of each event that changes what the
// player owns: a purchase and its credit, a price and what it buys, a reward
// and its mark, a lesson's end, a level's result. Each scenario is run to its
// end once, then again from its prepared save killed just before its 1st save
// step, its 2nd, and so on until a run ends without being killed, and a few
// times more at random moments. After each kill the game is started again
// (which finishes or drops a half-made change) and the saves must hold one of
// the states the game rests in between two of the player's steps: nothing
// half-paid, nothing paid twice.
//
// CANDYTRAIL_EVENT_RANDOM_KILLS sets the kills at random moments per scenario
// (default 3); CANDYTRAIL_KILL_SEED their seed (default: from the clock).
// Every failure prints a line that replays it.

#include "EventScenarios.h"
#include "GameLaunch.h"
#include "PlayerValue.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// More save steps than any one scenario takes: a run still killed here never ends.
constexpr int kMostSaveSteps = 200;
const std::string kRestartScript = "restart.txt", kEventScript = "script.txt";

int randomKillsFromEnvironment() {
    const char* given = std::getenv("CANDYTRAIL_EVENT_RANDOM_KILLS");
    return given ? std::atoi(given) : 3;
}

unsigned seedFromEnvironment() {
    const char* given = std::getenv("CANDYTRAIL_KILL_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                 : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Files a finished start must not leave in the save folder: the journal of a
// half-made change and the unfinished copies of killed writes.
std::string leftOvers(const fs::path& save) {
    std::string found;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(save, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.find(".tmp") != std::string::npos || name == "save.journal") {
            found += (found.empty() ? "" : ", ") + name;
        }
    }
    return found;
}

class EventKill : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        folder = makeTempFolder("event-kill");
        std::ofstream(folder / kRestartScript) << "wait 1\nquit\n";
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(folder);
        } else {
            std::printf("the scenario's folder is kept: %s\n", folder.c_str());
        }
    }

    // Runs the first `steps` of the scenario's steps from its prepared save
    // and gives the value the saves then hold.
    PlayerValue valueAfterSteps(std::size_t steps) {
        std::string text;
        for (std::size_t i = 0; i < steps; ++i) {
            text += scenario.steps[i];
        }
        writeScript("steps.txt", text + "wait 2\nquit\n");
        GameEnd end = launchGame({folder, "steps.txt", {}, std::nullopt});
        EXPECT_EQ(end.exitCode, 0) << "after " << steps << " steps: " << end.describe();
        SaveReading reading = readPlayerValue(folder / "save", CANDYTRAIL_ASSET_DIR);
        EXPECT_EQ(reading.damage, "") << "after " << steps << " steps";
        return reading.value;
    }

    void writeScript(const std::string& name, const std::string& text) {
        writePreparedSave(folder, scenario.save);
        std::ofstream(folder / name) << text;
    }

    GameLaunch eventRun(std::map<std::string, std::string> environment,
                        std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
        return {folder, kEventScript, std::move(environment), killAfter};
    }

    // After a kill: the game started again, and its saves one of the resting states.
    void expectRestingAfterRestart(const GameLaunch& killedRun, const std::string& moment) {
        const std::string replay = "replay: rm -rf '" + (folder / "save").string() + "' && cp -r '" +
                                   (folder / "prepared").string() + "' '" + (folder / "save").string() +
                                   "' && " + commandLineOf(killedRun) + "; " +
                                   commandLineOf({folder, kRestartScript, {}, std::nullopt});
        GameEnd restart = launchGame({folder, kRestartScript, {}, std::nullopt});
        if (restart.exitCode != 0) {
            ADD_FAILURE() << GetParam() << ", " << moment << ": the next start " << restart.describe() << "\n"
                          << replay;
            return;
        }
        SaveReading reading = readPlayerValue(folder / "save", CANDYTRAIL_ASSET_DIR);
        if (!reading.damage.empty()) {
            ADD_FAILURE() << GetParam() << ", " << moment << ": " << reading.damage << "\n" << replay;
            return;
        }
        if (std::string left = leftOvers(folder / "save"); !left.empty()) {
            ADD_FAILURE() << GetParam() << ", " << moment << ": the next start left " << left << "\n"
                          << replay;
        }
        for (const auto& resting : restingStates) {
            if (reading.value == resting) {
                return;
            }
        }
        ++lost;
        ADD_FAILURE() << GetParam() << ", " << moment
                      << ": the saves hold a state the game never rests in.\n  from the start: "
                      << differences(restingStates.front(), reading.value)
                      << "\n  to the end: " << differences(reading.value, restingStates.back()) << "\n"
                      << replay;
    }

    fs::path folder;
    EventScenario scenario;
    std::vector<PlayerValue> restingStates; // after 0, 1, ... of the player's steps
    int lost = 0;
};

} // namespace

TEST_P(EventKill, EveryKillLeavesTheEventWhollyDoneOrUndone) {
    try {
        scenario = eventScenarioNamed(GetParam(), folder);
    } catch (const std::exception& failure) {
        FAIL() << GetParam() << ": " << failure.what();
    }
    for (std::size_t steps = 0; steps <= scenario.steps.size(); ++steps) {
        restingStates.push_back(valueAfterSteps(steps));
    }
    const PlayerValue &before = restingStates.front(), &after = restingStates.back();
    ASSERT_EQ(scenario.missing(before, after), "")
        << GetParam() << ": the finished run does not show the event; it changed "
        << differences(before, after);

    // The whole script once, untouched: its length sets the random moments.
    std::string script;
    for (const auto& step : scenario.steps) {
        script += step;
    }
    writeScript(kEventScript, script + "wait 2\nquit\n");
    fs::remove_all(folder / "prepared");
    fs::copy(folder / "save", folder / "prepared", fs::copy_options::recursive);
    GameEnd whole = launchGame(eventRun({}));
    ASSERT_EQ(whole.exitCode, 0) << whole.describe();

    // A kill just before each save step in turn, until a run saves all it had to.
    int saveSteps = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, kMostSaveSteps)
            << GetParam() << ": the game is still saving after " << step << " steps";
        writePreparedSave(folder, scenario.save);
        const GameLaunch run = eventRun({{"CANDYTRAIL_KILL_AT_SAVE_STEP", std::to_string(step)}});
        GameEnd end = launchGame(run);
        if (!end.killed) {
            ASSERT_EQ(end.exitCode, 0) << GetParam() << ", save step " << step << ": " << end.describe();
            saveSteps = step - 1;
            break;
        }
        expectRestingAfterRestart(run, "killed before save step " + std::to_string(step));
    }
    EXPECT_GT(saveSteps, 0) << GetParam() << ": the event saved nothing";

    // And at random moments of the run.
    const unsigned seed = seedFromEnvironment();
    std::mt19937 random(seed);
    const int randomKills = randomKillsFromEnvironment();
    for (int kill = 1; kill <= randomKills; ++kill) {
        const auto moment = std::chrono::milliseconds(
            std::uniform_int_distribution<long>(1, std::max<long>(2, whole.took.count()))(random));
        writePreparedSave(folder, scenario.save);
        const GameLaunch run = eventRun({}, moment);
        launchGame(run);
        expectRestingAfterRestart(run, "killed after " + std::to_string(moment.count()) + " ms (seed " +
                                           std::to_string(seed) + ", kill " + std::to_string(kill) + ")");
    }
    std::printf("event kill test: %s, %d step kills, %d random kills, %d lost\n", GetParam().c_str(),
                saveSteps, randomKills, lost);
}

INSTANTIATE_TEST_SUITE_P(Events, EventKill, ::testing::ValuesIn(eventScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& name) { return name.param; });
