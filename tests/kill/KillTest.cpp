// A game killed while it saves, again and again: after every kill the saves
// are whole, hold what the game had last finished writing (or the step it was
// in the middle of), no won level or paid reward is lost, and the unfinished
// temporary files of the killed writes do not pile up.
//
// CANDYTRAIL_KILLS sets how many kills (default 40); CANDYTRAIL_KILL_SEED the
// seed (default: from the clock), printed so a failure can be replayed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// What the game's journal says it had saved: coins, diamonds, music volume,
// won levels and granted level achievements.
struct Saved {
    long money = 0, diamond = 0, musicVolume = 0, wonLevels = 0, levelAchievements = 0, undos = 0;
    long rewardsOfGranted = 0; // read from the saves only: the diamonds the granted achievements paid
    bool operator==(const Saved& other) const {
        return money == other.money && diamond == other.diamond && musicVolume == other.musicVolume &&
               wonLevels == other.wonLevels && levelAchievements == other.levelAchievements &&
               undos == other.undos;
    }
};

std::ostream& operator<<(std::ostream& out, const Saved& s) {
    return out << "coins " << s.money << ", diamonds " << s.diamond << ", music " << s.musicVolume << ", won "
               << s.wonLevels << ", level achievements " << s.levelAchievements << ", undos " << s.undos;
}

std::vector<std::string> fileLines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool allIntegersIn(const std::vector<std::string>& lines, std::size_t count, long least, long most) {
    static const std::regex integer("-?[0-9]+");
    if (lines.size() != count) {
        return false;
    }
    for (const auto& line : lines) {
        if (!std::regex_match(line, integer) || std::stol(line) < least || std::stol(line) > most) {
            return false;
        }
    }
    return true;
}

// The saves as the next start would read them, or why they are not whole.
struct SaveCheck {
    Saved saved;
    std::string damage;
};

SaveCheck readSaves(const fs::path& save) {
    SaveCheck check;
    auto record = fileLines(save / "database.txt");
    auto levels = fileLines(save / "Map/level.txt");
    auto achievements = fileLines(save / "Achiev_Data.txt");
    if (!allIntegersIn(record, 31, -2147483648L, 2147483647L)) {
        check.damage = "database.txt is not 31 numbers";
    } else if (!levels.empty() && !allIntegersIn(levels, 100, -1, 3)) {
        check.damage = "Map/level.txt is not 100 levels";
    } else if (!achievements.empty() && !allIntegersIn(achievements, 17, 0, 2147483647L)) {
        check.damage = "Achiev_Data.txt is not 17 numbers";
    }
    if (!check.damage.empty()) {
        return check;
    }
    check.saved.money = std::stol(record[7]);
    check.saved.diamond = std::stol(record[8]);
    check.saved.musicVolume = std::stol(record[16]);
    check.saved.undos = std::stol(record[20]);
    for (const auto& level : levels) {
        check.saved.wonLevels += std::stol(level) > 0 ? 1 : 0;
    }
    static const auto rewards = fileLines(fs::path(CANDYTRAIL_ASSET_DIR) / "Achiev_Reward.txt");
    for (std::size_t index = 12; index < achievements.size(); ++index) {
        if (achievements[index] == "1") {
            ++check.saved.levelAchievements;
            check.saved.rewardsOfGranted += std::stol(rewards.at(index));
        }
    }
    return check;
}

// The journal's last finished state and whether a step had begun after it.
struct Journal {
    bool started = false; // the game had loaded its saves
    Saved lastDone;
    bool stepUnderway = false;
    int steps = 0;
};

Journal readJournal(const fs::path& path) {
    Journal journal;
    for (const auto& line : fileLines(path)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "begin") {
            journal.stepUnderway = true;
            ++journal.steps;
        } else if (kind == "done" || kind == "start") {
            journal.started = true;
            long step = 0;
            if (kind == "done") {
                words >> step;
            }
            Saved& s = journal.lastDone;
            if (words >> s.money >> s.diamond >> s.musicVolume >> s.wonLevels >> s.levelAchievements >>
                s.undos) {
                journal.stepUnderway = false;
            }
        }
    }
    return journal;
}

// Coins plus the undos at the price the shop charges for them.
long worth(const Saved& s) {
    static const auto balance = fileLines(fs::path(CANDYTRAIL_ASSET_DIR) / "balance.txt");
    return s.money + s.undos * std::stol(balance.at(39));
}

int temporaryFiles(const fs::path& save) {
    int count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(save, error), end; !error && entry != end;
         entry.increment(error)) {
        count += entry->path().filename().string().find(".tmp") != std::string::npos ? 1 : 0;
    }
    return count;
}

unsigned seedFromEnvironment() {
    const char* given = std::getenv("CANDYTRAIL_KILL_SEED");
    return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10))
                 : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int killsFromEnvironment() {
    const char* given = std::getenv("CANDYTRAIL_KILLS");
    return given ? std::atoi(given) : 40;
}

pid_t startGame(const fs::path& save, unsigned seed) {
    pid_t child = fork();
    if (child == 0) {
        const std::string folder = save.string(), childSeed = std::to_string(seed);
        int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        execl(KILL_SAVING_GAME, KILL_SAVING_GAME, folder.c_str(), childSeed.c_str(), nullptr);
        _exit(127);
    }
    return child;
}

} // namespace

TEST(KillDuringSaves, SavesStayWholeAndKeepEveryFinishedStep) {
    const unsigned seed = seedFromEnvironment();
    const int kills = killsFromEnvironment();
    std::mt19937 random(seed);
    const fs::path root = makeTempFolder("kill");
    const fs::path save = root / "save";
    fs::create_directories(save);

    int corrupt = 0, lost = 0, steps = 0, mostTemporaries = 0, duringStart = 0;
    bool newPlayer = true; // the saves are a new player's, not yet started on
    Saved before;          // what the saves held when the game was started again
    for (int kill = 1; kill <= kills; ++kill) {
        // A new player now and then, so that levels are still being won.
        if (kill % 10 == 1) {
            fs::remove_all(save);
            fs::create_directories(save);
            before = {};
            newPlayer = true;
        }
        fs::remove(root / "journal.txt");
        pid_t game = startGame(save, random());
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 500)(random)));
        ::kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the game ended by itself (seed " << seed << ", kill " << kill << ")";

        Journal journal = readJournal(root / "journal.txt");
        steps += journal.steps;
        if (!journal.started) {
            // Killed while starting: a new player's first save may not be there yet.
            ++duringStart;
            if (newPlayer && !fs::exists(save / "database.txt")) {
                continue;
            }
        }
        SaveCheck check = readSaves(save);
        if (!check.damage.empty()) {
            ++corrupt;
            ADD_FAILURE() << "seed " << seed << ", kill " << kill << ": " << check.damage;
            break;
        }
        // Nothing finished is lost: a level won or a reward paid stays. A game
        // killed while starting had done nothing: the saves hold what it found.
        const Saved& done = journal.started || newPlayer ? journal.lastDone : before;
        const Saved& now = check.saved;
        // Coins go only on undos: what the player owns, coins and undos at their price, never shrinks.
        bool keptEverything = worth(now) >= worth(done) && now.undos >= done.undos &&
                              now.diamond >= done.diamond && now.wonLevels >= done.wonLevels &&
                              now.levelAchievements >= done.levelAchievements &&
                              now.wonLevels >= before.wonLevels && now.diamond >= before.diamond;
        // Killed between two steps, the saves hold exactly the last one.
        bool exact = journal.stepUnderway || (!journal.started && newPlayer) || now == done;
        // A granted achievement has been paid: diamonds come only from the level achievements here.
        bool paid = now.diamond >= now.rewardsOfGranted;
        if (!keptEverything || !exact || !paid) {
            ++lost;
            ADD_FAILURE() << "seed " << seed << ", kill " << kill << ": saved " << now
                          << "; the game had done " << done
                          << (journal.stepUnderway ? " and begun another step" : "");
        }
        before = now;
        newPlayer = newPlayer && !journal.started;
        mostTemporaries = std::max(mostTemporaries, temporaryFiles(save));
    }
    // Each killed write may leave its own temporary; the next start removes them.
    EXPECT_LE(mostTemporaries, 3) << "seed " << seed;
    std::printf("kill test: seed %u, %d kills (%d while starting), %d steps saved, %d corrupt saves, %d "
                "lost, at most %d "
                "temporaries\n",
                seed, kills, duringStart, steps, corrupt, lost, mostTemporaries);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
