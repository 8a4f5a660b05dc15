#include "EventScenarios.h"

#include "GameLaunch.h"
#include "GameProcess.h"
#include "levels/Grid.h"
#include "levels/Solver.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// --- The game's numbers --------------------------------------------------------------

int assetLine(const std::string& file, std::size_t line) {
    return std::stoi(textLines(readTextFile(std::string(CANDYTRAIL_ASSET_DIR) + "/" + file)).at(line));
}
int balance(std::size_t line) {
    return assetLine("balance.txt", line);
}
int reward(std::size_t achievement) {
    return assetLine("Achiev_Reward.txt", achievement);
}

// Balance lines.
constexpr std::size_t kVideoGold = 10, kFirstGoldPrice = 11, kFirstGoldAmount = 12, kSmallGemsDiamonds = 19,
                      kFirstLifePrice = 25, kFirstLifeAmount = 26, kUndoPrice = 39, kHammerPrice = 43;
// Achievement indexes.
constexpr std::size_t kStoreTouched = 0, kFirstGoldSpent = 1, kFirstDiamondsSpent = 2, kFirstPurchase = 3,
                      kLevelOneResult = 9, kLevelTwentyWon = 12;
constexpr int kMostLives = 10;

// Where things are at the default 440 x 660 window (y up), as the economy's
// scripts use them: the map's counters, a store's rows, the item shop's buy
// button, and with level 20 as the furthest, its button and its preparation
// popup's undo slot and play button.
const std::string kLifeCounter = "94 634", kDiamondCounter = "246 634", kCoinCounter = "385 634";
const std::string kVideoRow = "283 405", kFirstPackRow = "283 335", kShopBuy = "283 330";
const std::string kLevelTwentyButton = "375 330", kUndoSlot = "157 269", kPlay = "220 147";
// In a level: the hammer button.
const std::string kHammerButton = "37 56";

// A store or shop takes no touch in its first 0.3 s: after the tap that opens
// one, a script waits this long before it taps inside.
constexpr int kStoreOpening = 20;

std::string tap(const std::string& where, int framesAfter) {
    return "tap " + where + "\nwait " + std::to_string(framesAfter) + "\n";
}

// --- What the finished run must show -------------------------------------------------

// Collects the ways in which the after value falls short.
class Expectation {
  public:
    void equal(const std::string& what, int actual, int expected) {
        if (actual != expected) {
            add(what + " is " + std::to_string(actual) + ", not " + std::to_string(expected));
        }
    }
    void atLeast(const std::string& what, int actual, int least) {
        if (actual < least) {
            add(what + " is " + std::to_string(actual) + ", less than " + std::to_string(least));
        }
    }
    std::string text() const { return text_; }

  private:
    void add(const std::string& line) { text_ += (text_.empty() ? "" : "; ") + line; }
    std::string text_;
};

// A level won for the first time: its stars kept, the next level opened, the
// life spent on it given back, and coins for the win.
void expectFirstWin(Expectation& expect, const PlayerValue& before, const PlayerValue& after, int level) {
    const auto index = static_cast<std::size_t>(level - 1);
    expect.atLeast("the stars of level " + std::to_string(level), after.stars.at(index), 1);
    expect.equal("level " + std::to_string(level + 1) + " (opened)", after.stars.at(index + 1), 0);
    expect.equal("lives", after.lives, before.lives);
    expect.atLeast("coins", after.coins, before.coins + 1);
}

// --- Finding things on the screen ----------------------------------------------------

const json& need(const json* node, const std::string& what) {
    if (!node) {
        throw std::runtime_error("cannot find " + what + " on the screen");
    }
    return *node;
}

// Runs the steps so far from the prepared save and reads the dump taken at their end.
json screenAfter(const fs::path& folder, const PreparedSave& save, const std::string& steps) {
    writePreparedSave(folder, save);
    std::ofstream(folder / "look.txt") << steps << "dump look.json\nquit\n";
    GameEnd end = launchGame({folder, "look.txt", {}, std::nullopt});
    json dump = readJsonFile((folder / "look.json").string());
    if (end.exitCode != 0 || !dump.is_object()) {
        throw std::runtime_error("the game " + end.describe() +
                                 " before showing: " + readTextFile((folder / "stderr.txt").string()));
    }
    return dump;
}

// The taps from the map into a level: its button, then the preparation popup's play.
std::string intoLevel(const fs::path& folder, const PreparedSave& save, int level) {
    const std::string toMap = "wait 30\n";
    json map = screenAfter(folder, save, toMap);
    std::vector<const json*> buttons;
    for (const auto* node : allNodes(need(findNodeNamed(map["scene"], "select"), "the map"))) {
        if ((*node)["type"] == "ButtonWithStar") {
            buttons.push_back(node);
        }
    }
    if (buttons.size() < static_cast<std::size_t>(level)) {
        throw std::runtime_error("the map shows fewer than " + std::to_string(level) + " levels");
    }
    const std::string toPopup = toMap + tap(centreOf(*buttons[static_cast<std::size_t>(level - 1)]), 30);
    json prepare = screenAfter(folder, save, toPopup);
    const json& popup = need(findNodeNamed(prepare["scene"], "prepare"), "the preparation popup");
    return toPopup + tap(centreOf(need(withImage(popup, "images/play_blue.png"), "the play button")), 60);
}

// The cells of the board in play, in the order of the level's grid; they
// point into the dump.
std::vector<const json*> boardCells(const json& dump) {
    std::vector<const json*> cells;
    for (const auto& node : need(findNodeNamed(dump["scene"], "gaming"), "the board")["children"]) {
        if (node.value("type", "").rfind("Cell", 0) == 0) {
            cells.push_back(&node);
        }
    }
    return cells;
}

// A finger drawn through the cells, one frame a cell.
std::string drawn(const std::vector<const json*>& cells, const std::vector<int>& path) {
    std::string text = "down " + centreOf(*cells.at(static_cast<std::size_t>(path.front()))) + "\nwait 1\n";
    for (std::size_t i = 1; i < path.size(); ++i) {
        text += "move " + centreOf(*cells.at(static_cast<std::size_t>(path[i]))) + "\nwait 1\n";
    }
    return text + "up " + centreOf(*cells.at(static_cast<std::size_t>(path.back()))) + "\n";
}

// The level's board solved and drawn, then the time for the boy's walk and the result popup.
std::string winningPath(const fs::path& folder, const PreparedSave& save, const std::string& toBoard,
                        int level) {
    auto grid =
        levels::readGridFile(std::string(CANDYTRAIL_ASSET_DIR) + "/Map/" + std::to_string(level) + ".txt");
    if (!grid.grid) {
        throw std::runtime_error("level " + std::to_string(level) + " cannot be read");
    }
    const std::vector<int> path = levels::solve(*grid.grid).solution;
    const json board = screenAfter(folder, save, toBoard);
    const auto cells = boardCells(board);
    if (path.size() < 2 || (*cells.at(static_cast<std::size_t>(path.front())))["type"] != "CellReady" ||
        (*cells.at(static_cast<std::size_t>(path.back())))["type"] != "CellFinish") {
        throw std::runtime_error("the solution of level " + std::to_string(level) +
                                 " does not fit its board");
    }
    return drawn(cells, path) + "wait " + std::to_string(static_cast<int>(path.size()) * 6 + 120) + "\n";
}

// The first lesson, as a new player meets it: seven taps on its explanations,
// then the one path it teaches (cells counted from the bottom left).
std::string firstLessonTaps(const fs::path& folder, const PreparedSave& save, const std::string& toBoard) {
    const json board = screenAfter(folder, save, toBoard);
    auto cells = boardCells(board);
    std::stable_sort(cells.begin(), cells.end(), [](const json* a, const json* b) {
        return std::make_pair((*a)["y"].get<double>(), (*a)["x"].get<double>()) <
               std::make_pair((*b)["y"].get<double>(), (*b)["x"].get<double>());
    });
    std::string text;
    for (int explanation = 0; explanation < 7; ++explanation) {
        text += tap(centreOf(*cells.at(0)), 2);
    }
    return text + drawn(cells, {1, 2, 5, 8, 7, 6, 3, 4}) + "wait 150\n";
}

// The result popup's next button.
std::string nextOnResult(const fs::path& folder, const PreparedSave& save, const std::string& toResult) {
    json dump = screenAfter(folder, save, toResult);
    const json& result = need(findNodeNamed(dump["scene"], "result"), "the result popup");
    return tap(centreOf(need(withImage(result, "images/next_blue.png"), "the next button")), 60);
}

// --- The scenarios -------------------------------------------------------------------

// The purse's achievements already granted, so that only the event moves it.
const std::vector<int> kPurseAchievements{0, 1, 2, 3, 7, 8};
std::vector<int> without(std::vector<int> granted, int index) {
    granted.erase(std::remove(granted.begin(), granted.end(), index), granted.end());
    return granted;
}

EventScenario firstDiamondPack(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.achievements = without(kPurseAchievements, kFirstPurchase);
    s.steps = {"wait 30\n" + tap(kDiamondCounter, kStoreOpening) + tap(kFirstPackRow, 2),
               "purchase success\nwait 5\n"};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("diamonds", after.diamonds,
                     before.diamonds + balance(kSmallGemsDiamonds) + reward(kFirstPurchase));
        expect.equal("the first purchase's mark", after.achievements.at(kFirstPurchase), 1);
        return expect.text();
    };
    return s;
}

EventScenario goldPack(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.diamonds = 5;
    s.save.achievements = without(kPurseAchievements, kFirstDiamondsSpent);
    s.steps = {"wait 30\n" + tap(kCoinCounter, kStoreOpening), tap(kFirstPackRow, 5)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("coins", after.coins, before.coins + balance(kFirstGoldAmount));
        expect.equal("diamonds", after.diamonds,
                     before.diamonds - balance(kFirstGoldPrice) + reward(kFirstDiamondsSpent));
        expect.equal("the first diamond spending's mark", after.achievements.at(kFirstDiamondsSpent), 1);
        return expect.text();
    };
    return s;
}

EventScenario lifePack(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.lives = 5;
    s.save.diamonds = 10;
    s.save.achievements = kPurseAchievements;
    s.steps = {"wait 30\n" + tap(kLifeCounter, kStoreOpening), tap(kFirstPackRow, 5)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("lives", after.lives, std::min(kMostLives, before.lives + balance(kFirstLifeAmount)));
        expect.equal("diamonds", after.diamonds, before.diamonds - balance(kFirstLifePrice));
        return expect.text();
    };
    return s;
}

EventScenario firstUndoBought(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.coins = 300;
    s.save.achievements = without(kPurseAchievements, kFirstGoldSpent);
    s.steps = {"wait 30\n" + tap(kLevelTwentyButton, 5) + tap(kUndoSlot, kStoreOpening), tap(kShopBuy, 5)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("undos", after.undos, before.undos + 1);
        expect.equal("coins", after.coins, before.coins - balance(kUndoPrice));
        expect.equal("diamonds", after.diamonds, before.diamonds + reward(kFirstGoldSpent));
        expect.equal("the first gold spending's mark", after.achievements.at(kFirstGoldSpent), 1);
        return expect.text();
    };
    return s;
}

// A hammer bought with diamonds in the middle of level 20, the first diamonds
// the player spends.
EventScenario hammerBoughtInLevel(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.lives = 5;
    s.save.diamonds = 5;
    s.save.achievements = without(kPurseAchievements, kFirstDiamondsSpent);
    s.steps = {"wait 30\n" + tap(kLevelTwentyButton, 5) + tap(kPlay, 60),
               tap(kHammerButton, kStoreOpening) + tap(kShopBuy, 5)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("lives (one spent on the level)", after.lives, before.lives - 1);
        expect.equal("hammers", after.hammers, before.hammers + 1);
        expect.equal("diamonds", after.diamonds,
                     before.diamonds - balance(kHammerPrice) + reward(kFirstDiamondsSpent));
        expect.equal("the first diamond spending's mark", after.achievements.at(kFirstDiamondsSpent), 1);
        return expect.text();
    };
    return s;
}

EventScenario firstStoreTouch(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.achievements = without(kPurseAchievements, kStoreTouched);
    // The first touch inside a store's list, on the video row, which only asks for a video.
    s.steps = {"wait 30\n" + tap(kCoinCounter, kStoreOpening), tap(kVideoRow, 5)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("diamonds", after.diamonds, before.diamonds + reward(kStoreTouched));
        expect.equal("the store's mark", after.achievements.at(kStoreTouched), 1);
        return expect.text();
    };
    return s;
}

EventScenario rewardedVideo(const fs::path& /*folder*/) {
    EventScenario s;
    s.save.achievements = kPurseAchievements;
    s.steps = {"wait 30\n" + tap(kCoinCounter, kStoreOpening) + tap(kVideoRow, 2), "video-watched\nwait 5\n"};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("coins", after.coins, before.coins + balance(kVideoGold));
        return expect.text();
    };
    return s;
}

EventScenario firstLesson(const fs::path& folder) {
    EventScenario s;
    s.save.lives = 5;
    s.save.furthestLevel = 1;
    s.save.lessonsDone = {0, 1, 1, 1, 1};
    s.save.achievements = kPurseAchievements;
    const std::string toBoard = intoLevel(folder, s.save, 1);
    // Ends with the result popup shown: the result is the player's by then.
    s.steps = {toBoard, firstLessonTaps(folder, s.save, toBoard)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("the first lesson's flag", after.lessonsDone.at(0), 1);
        expect.atLeast("coins (the lesson's 500 and the win's)", after.coins, before.coins + 500);
        expect.equal("the result of level 1's mark", after.achievements.at(kLevelOneResult), 1);
        expectFirstWin(expect, before, after, 1);
        return expect.text();
    };
    return s;
}

// Level 3 won for the first time and left by the result popup's next button,
// or by the Back key.
EventScenario levelWon(const fs::path& folder, bool byBack) {
    EventScenario s;
    s.save.lives = 5;
    s.save.furthestLevel = 3;
    s.save.achievements = kPurseAchievements;
    const std::string toBoard = intoLevel(folder, s.save, 3);
    const std::string toResult = winningPath(folder, s.save, toBoard, 3);
    // The result popup settles the whole result, so the popup shown and the
    // map after it hold the same value: one step from the path to the map.
    s.steps = {toBoard,
               toResult + (byBack ? "back\nwait 60\n" : nextOnResult(folder, s.save, toBoard + toResult))};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expectFirstWin(expect, before, after, 3);
        return expect.text();
    };
    return s;
}

// Level 20 won for the first time, with its achievement; the game is left
// with the result popup shown.
EventScenario levelTwentyWon(const fs::path& folder) {
    EventScenario s;
    s.save.lives = 5;
    s.save.achievements = kPurseAchievements;
    const std::string toBoard = intoLevel(folder, s.save, 20);
    s.steps = {toBoard, winningPath(folder, s.save, toBoard, 20)};
    s.missing = [](const PlayerValue& before, const PlayerValue& after) {
        Expectation expect;
        expect.equal("level 20's achievement", after.achievements.at(kLevelTwentyWon), 1);
        expect.atLeast("diamonds", after.diamonds, before.diamonds + reward(kLevelTwentyWon));
        expectFirstWin(expect, before, after, 20);
        return expect.text();
    };
    return s;
}

std::string lines(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        text += (i ? "\n" : "") + std::to_string(numbers[i]);
    }
    return text;
}

} // namespace

std::map<std::string, std::string> saveFilesOf(const PreparedSave& save) {
    const std::vector<int> dayAhead{0, 0, 0, 2, 0, 126}; // second, minute, hour, day, month, year - 1900
    std::vector<int> record{save.lives};
    record.insert(record.end(), dayAhead.begin(), dayAhead.end());
    record.push_back(save.coins);
    record.push_back(save.diamonds);
    record.insert(record.end(), dayAhead.begin(), dayAhead.end());
    for (int value : {1, 50, 1, 50, 0, 0, 0, 0, 0, 0, 0}) { // sound on at half, no ads due, no items, spares
        record.push_back(value);
    }
    record.insert(record.end(), save.lessonsDone.begin(), save.lessonsDone.end());

    std::vector<int> stars;
    for (int level = 1; level <= 100; ++level) {
        stars.push_back(level < save.furthestLevel ? 3 : level == save.furthestLevel ? 0 : -1);
    }
    std::vector<int> achievements(17, 0);
    for (int index : save.achievements) {
        achievements.at(static_cast<std::size_t>(index)) = 1;
    }
    // The results of levels 1, 5 and 15 shown, and level 20 won, by the levels behind the player.
    const std::pair<std::size_t, int> passed[] = {{9, 1}, {10, 5}, {11, 15}, {12, 20}};
    for (const auto& [index, level] : passed) {
        achievements[index] = save.furthestLevel > level ? 1 : 0;
    }
    return {{"database.txt", lines(record)},
            {"Map/level.txt", lines(stars)},
            {"Achiev_Data.txt", lines(achievements)}};
}

void writePreparedSave(const fs::path& folder, const PreparedSave& save) {
    fs::remove_all(folder / "save");
    for (const auto& [name, content] : saveFilesOf(save)) {
        const fs::path path = folder / "save" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
}

namespace {

using Builder = EventScenario (*)(const fs::path& folder);

const std::vector<std::pair<std::string, Builder>>& scenarios() {
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"FirstDiamondPack", firstDiamondPack},
        {"GoldPackWithFirstDiamondsSpent", goldPack},
        {"LifePack", lifePack},
        {"FirstUndoBoughtWithCoins", firstUndoBought},
        {"HammerBoughtInLevel", hammerBoughtInLevel},
        {"FirstStoreTouch", firstStoreTouch},
        {"RewardedVideo", rewardedVideo},
        {"FirstLessonFinished", firstLesson},
        {"LevelWonThenNext", [](const fs::path& folder) { return levelWon(folder, false); }},
        {"LevelWonThenBack", [](const fs::path& folder) { return levelWon(folder, true); }},
        {"LevelTwentyWon", levelTwentyWon},
    };
    return table;
}

} // namespace

std::vector<std::string> eventScenarioNames() {
    std::vector<std::string> names;
    for (const auto& [name, build] : scenarios()) {
        names.push_back(name);
    }
    return names;
}

EventScenario eventScenarioNamed(const std::string& name, const fs::path& workFolder) {
    for (const auto& [known, build] : scenarios()) {
        if (known == name) {
            EventScenario scenario = build(workFolder);
            scenario.name = name;
            return scenario;
        }
    }
    throw std::invalid_argument("no scenario " + name);
}
