// A player who taps and drags anywhere, fast, for a long time, on every
// screen: the game must neither crash nor damage its saves. Besides touches
// the player presses Back, jumps the clock, leaves and returns to the game,
// and the outside services report at any moment.
//
// Each run starts from a seed (printed, so a failure replays) and plays in
// chunks: the game is started again on the same saves after each chunk, as a
// player reopening it, and the saves are checked in between. A second test
// plays the same way with the game inside the test and keeps a ledger of the
// player's lives, coins, diamonds and items (PurseLedger.h) after every event.
//   CANDYTRAIL_MONKEY_RUNS    runs (default 3)
//   CANDYTRAIL_MONKEY_EVENTS  events per run (default 400)
//   CANDYTRAIL_MONKEY_SEED    seed of the first run (default 1); run i uses seed + i
#include "GameProcess.h"
#include "PurseLedger.h"
#include "RandomEvents.h"
#include "app/AppDelegate.h"
#include "board/GamingArcade.h"
#include "economy/Shop.h"
#include "engine/Director.h"
#include "levels/Grid.h"
#include "levels/Solver.h"
#include "player/Database.h"
#include "screens/PrepareGame.h"
#include "screens/ResultScreen.h"
#include "services/DesktopServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// A chunk of events with a mark dumped every few events, so a run that ends
// early (Back on the map ends the game) tells how far it came.
std::string randomChunk(std::mt19937& random, int events) {
    std::ostringstream script;
    for (int i = 1; i <= events; ++i) {
        script << randomEvent(random).script;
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

namespace {

// A player who knows the way on: on a level just begun the finger draws the
// board's solution, as the level tool finds it, from the boy to the girl; on
// a result it taps Next; on a level's preparation it taps Play, or now and
// then an item to buy it in the shop, whose buy button it taps. Anywhere
// else it does nothing.
class KnowingPlayer {
  public:
    explicit KnowingPlayer(unsigned seed) : random_(seed) {}

    std::optional<std::string> playOn() {
        engine::Scene* scene = engine::director().getRunningScene();
        if (!scene || engine::director().isInTransition()) {
            return std::nullopt;
        }
        if (auto* shop = dynamic_cast<Shop*>(scene->getChildByName("shop"))) {
            tap(shop->getBuyButton());
        } else if (auto* result = dynamic_cast<ResultScreen*>(scene->getChildByName("result"))) {
            tap(result->nextButton());
        } else if (auto* prepare = dynamic_cast<PrepareGame*>(scene->getChildByName("prepare"))) {
            const int choice = std::uniform_int_distribution<int>(0, 7)(random_);
            tap(choice == 0   ? prepare->undoButton()
                : choice == 1 ? prepare->resetButton()
                              : prepare->playButton());
        } else if (auto* board = dynamic_cast<GamingArcade*>(scene->getChildByName("gaming"))) {
            drawTheSolution(*board);
        }
        return std::nullopt;
    }

  private:
    static void tap(engine::Node* button) {
        if (button) {
            engine::director().touchBegan(button->worldPosition());
            engine::director().touchEnded(button->worldPosition());
        }
    }

    static void drawTheSolution(const GamingArcade& board) {
        if (board.getState() != GamingArcade::kPlaying || board.getPath().size() != 1) {
            return;
        }
        std::string text;
        for (const auto& row : board.getGrid()) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                text += (c ? "\t" : "") + std::to_string(row[c]);
            }
            text += "\n";
        }
        const levels::ParseResult grid = levels::parseGrid(text);
        const auto& cells = board.getCells();
        if (!grid.grid || cells.size() != static_cast<std::size_t>(grid.grid->size())) {
            return;
        }
        const levels::SolveResult solved = levels::solve(*grid.grid, {1, 2000000});
        if (!solved.solved()) {
            return;
        }
        auto centre = [&](int index) { return cells[static_cast<std::size_t>(index)]->worldPosition(); };
        engine::director().touchBegan(centre(solved.solution.front()));
        for (int index : solved.solution) {
            engine::director().touchMoved(centre(index));
        }
        engine::director().touchEnded(centre(solved.solution.back()));
    }

    std::mt19937 random_;
};

// The events of random play, and now and then a player who knows the way.
RandomEvent ledgerEvent(std::mt19937& random, std::mt19937& skill) {
    RandomEvent event = randomEvent(random);
    if (std::uniform_int_distribution<int>(0, 99)(skill) < 8) {
        event.kind = RandomEvent::Kind::Touch;
        event.script = "play-on\nwait 30\n";
    }
    return event;
}

// One run of the game inside this process on the saves in `folder`, with the
// ledger checked before the first frame and after every event. Returns the
// exit status; `failure` tells what the ledger found, with its step.
int runWithLedger(const std::string& folder, const std::vector<RandomEvent>& events,
                  std::optional<int> startLevel, unsigned seed, PurseLedger& ledger, std::string& failure) {
    std::string script = "ledger-begin\n";
    for (const auto& event : events) {
        script += event.script + "ledger\n";
    }
    {
        std::ofstream file(folder + "/script.txt", std::ios::trunc);
        file << script;
    }
    setServices(
        std::make_unique<DesktopServices>(DesktopServices::Options{false, PurchaseOutcome::Success, 0}));
    Database::destroyInstance(); // a new process loads the record afresh
    AppDelegate app(startLevel);
    std::size_t step = 0;
    app.addScriptCommand("ledger-begin", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        failure = ledger.beginRun();
        return failure.empty() ? std::nullopt : std::optional<std::string>("on opening the game: " + failure);
    });
    app.addScriptCommand("ledger", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        std::string unexplained = ledger.afterStep(events.at(step++));
        if (unexplained.empty()) {
            return std::nullopt;
        }
        failure = "step " + std::to_string(step) + ": " + unexplained;
        return failure;
    });
    KnowingPlayer knowing(seed);
    app.addScriptCommand("play-on", [&](const std::vector<std::string>&) -> std::optional<std::string> {
        return knowing.playOn();
    });
    engine::RunOptions options;
    options.headless = true;
    options.scriptPath = folder + "/script.txt";
    options.seed = seed;
    options.assetsDir = CANDYTRAIL_ASSET_DIR;
    options.writableDir = folder + "/save/";
    int status = app.run(options);
    setServices(nullptr);
    Database::destroyInstance();
    return status;
}

} // namespace

TEST(RandomPlay, EveryChangeOfThePlayersLivesCoinsDiamondsAndItemsIsExplained) {
    const long runs = fromEnvironment("CANDYTRAIL_MONKEY_RUNS", 3);
    const long eventsPerRun = fromEnvironment("CANDYTRAIL_MONKEY_EVENTS", 400);
    const long firstSeed = fromEnvironment("CANDYTRAIL_MONKEY_SEED", 1);
    long events = 0, changes = 0;
    std::map<std::string, long> knownFaults, explainedBy;
    for (long i = 0; i < runs; ++i) {
        const auto seed = static_cast<unsigned>(firstSeed + i);
        std::mt19937 random(seed), skill(seed + 1000003u);
        std::optional<int> startLevel;
        if (seed % 3 != 0) {
            startLevel = static_cast<int>(1 + seed % 30);
        }
        char pattern[] = "/tmp/candytrail-ledger-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        PurseLedger ledger(folder + "/save");
        for (long done = 0; done < eventsPerRun; done += kEventsPerChunk) {
            std::vector<RandomEvent> chunk;
            for (long e = done; e < std::min<long>(done + kEventsPerChunk, eventsPerRun); ++e) {
                chunk.push_back(ledgerEvent(random, skill));
            }
            std::string failure;
            int status = runWithLedger(folder, chunk, startLevel, seed, ledger, failure);
            ASSERT_EQ(failure, "") << "seed " << seed << ", in the game opened after event " << done
                                   << " (replay with CANDYTRAIL_MONKEY_SEED=" << seed
                                   << " CANDYTRAIL_MONKEY_RUNS=1 CANDYTRAIL_MONKEY_EVENTS=" << eventsPerRun
                                   << ")";
            ASSERT_EQ(status, 0) << "seed " << seed;
            events += static_cast<long>(chunk.size());
        }
        changes += ledger.changesExplained();
        for (const auto& [kind, count] : ledger.explainedBy()) {
            explainedBy[kind] += count;
        }
        for (const auto& fault : ledger.knownFaultsSeen()) {
            ++knownFaults[fault];
        }
        std::filesystem::remove_all(folder);
    }
    for (const auto& [fault, count] : knownFaults) {
        std::printf("ledger: known fault, tolerated until mended, %ld times: %s\n", count, fault.c_str());
    }
    for (const auto& [kind, count] : explainedBy) {
        std::printf("ledger: %6ld changes with %s\n", count, kind.c_str());
    }
    std::printf(
        "ledger: %ld events checked by the ledger in %ld games from seed %ld, %ld changes explained\n",
        events, runs, firstSeed, changes);
}
