// A player who taps and drags anywhere, fast, for a long time, on every
// screen: the game must neither crash nor damage its saves. Besides touches
// the player presses Back, jumps the clock, leaves and returns to the game,
// and the outside services report at any moment.
//
// Each run starts from a seed (printed, so a failure replays) and plays in
// chunks: the game is started again on the same saves after each chunk, as a
// player reopening it, and the saves are checked in between.
//   CANDYTRAIL_MONKEY_RUNS    runs (default 3)
//   CANDYTRAIL_MONKEY_EVENTS  events per run (default 400)
//   CANDYTRAIL_MONKEY_SEED    seed of the first run (default 1); run i uses seed + i
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <sstream>

namespace {

constexpr int kEventsPerChunk = 200;
constexpr int kEventsPerMark = 25;

long fromEnvironment(const char* name, long fallback) {
    const char* given = std::getenv(name);
    return given && *given ? std::strtol(given, nullptr, 10) : fallback;
}

// One random event of a player, as script lines.
void randomEvent(std::mt19937& random, std::ostream& script) {
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int kind = between(0, 99);
    int x = between(0, 440), y = between(0, 660);
    if (kind < 45) {
        script << "tap " << x << ' ' << y << '\n';
    } else if (kind < 75) {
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
    } else if (kind < 82) {
        script << "tap " << between(0, 120) << ' ' << between(0, 80) << '\n'; // the item row
    } else if (kind < 85) {
        script << "back\n";
    } else if (kind < 89) {
        script << "clock +" << between(1, 900) << '\n';
    } else if (kind < 92) {
        script << "background\nwait 2\nforeground\n";
    } else if (kind < 95) {
        script << (between(0, 1) ? "video-watched\n" : "ad-preloaded\n");
    } else {
        static const char* outcomes[] = {"success", "fail", "cancel"};
        script << "purchase " << outcomes[between(0, 2)] << '\n';
    }
    script << "wait " << between(1, 20) << '\n';
}

// A chunk of events with a mark dumped every few events, so a run that ends
// early (Back on the map ends the game) tells how far it came.
std::string randomChunk(std::mt19937& random, int events) {
    std::ostringstream script;
    for (int i = 1; i <= events; ++i) {
        randomEvent(random, script);
        if (i % kEventsPerMark == 0) {
            script << "dump mark-" << i << ".json\n";
        }
    }
    return script.str();
}

// How many events of a chunk ran, up to the last mark reached, or all of
// them when the chunk's end was reached; the marks are removed.
int eventsRun(const GameRun& run, int events) {
    namespace fs = std::filesystem;
    int reached = fs::exists(run.folder + "/end.json") ? events : 0;
    for (const auto& entry : fs::directory_iterator(run.folder)) {
        int mark = 0;
        if (std::sscanf(entry.path().filename().c_str(), "mark-%d.json", &mark) == 1) {
            reached = std::max(reached, mark);
            fs::remove(entry.path());
        }
    }
    fs::remove(run.folder + "/end.json");
    return reached;
}

// Why the saves would not load as they are, or "" when they are whole.
std::string saveDamage(const std::string& save) {
    static const std::regex number("-?[0-9]+");
    auto whole = [&](const std::string& name, std::size_t lines, long least, long most) -> std::string {
        std::istringstream text(readTextFile(save + "/" + name));
        std::size_t count = 0;
        for (std::string line; std::getline(text, line); ++count) {
            if (!std::regex_match(line, number) || std::stol(line) < least || std::stol(line) > most) {
                return name + " line " + std::to_string(count + 1) + " is \"" + line + "\"";
            }
        }
        return count == lines ? "" : name + " has " + std::to_string(count) + " lines";
    };
    std::string damage = whole("database.txt", 31, -2147483648L, 2147483647L);
    if (damage.empty() && std::filesystem::exists(save + "/Map/level.txt")) {
        damage = whole("Map/level.txt", 100, -1, 3);
    }
    if (damage.empty() && std::filesystem::exists(save + "/Achiev_Data.txt")) {
        damage = whole("Achiev_Data.txt", 17, 0, 2147483647L);
    }
    return damage;
}

} // namespace

TEST(RandomPlay, NeitherCrashesNorDamagesTheSaves) {
    const long runs = fromEnvironment("CANDYTRAIL_MONKEY_RUNS", 3);
    const long eventsPerRun = fromEnvironment("CANDYTRAIL_MONKEY_EVENTS", 400);
    const long firstSeed = fromEnvironment("CANDYTRAIL_MONKEY_SEED", 1);
    long events = 0;
    for (long i = 0; i < runs; ++i) {
        const auto seed = static_cast<unsigned>(firstSeed + i);
        std::mt19937 random(seed);
        // Some runs start straight in a level, as --level does.
        std::vector<std::string> arguments;
        if (seed % 3 != 0) {
            arguments = {"--level", std::to_string(1 + seed % 30), "--seed", std::to_string(seed)};
        }
        GameRun run;
        for (long done = 0; done < eventsPerRun; done += kEventsPerChunk) {
            const int chunk = static_cast<int>(std::min<long>(kEventsPerChunk, eventsPerRun - done));
            std::string script = randomChunk(random, chunk) + "dump end.json\n";
            run = done == 0 ? runGameScript(script, arguments) : runGameScriptAgain(run, script, arguments);
            ASSERT_EQ(run.exitStatus, 0) << "seed " << seed << " (replay with CANDYTRAIL_MONKEY_SEED=" << seed
                                         << " CANDYTRAIL_MONKEY_RUNS=1): " << run.errorOutput;
            ASSERT_EQ(saveDamage(run.folder + "/save"), "") << "seed " << seed;
            events += eventsRun(run, chunk);
        }
        std::filesystem::remove_all(run.folder);
    }
    std::printf("random play: %ld runs from seed %ld, %ld events played\n", runs, firstSeed, events);
}
