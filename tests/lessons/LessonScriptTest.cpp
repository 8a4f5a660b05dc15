// Each lesson played by the built game from an automation script, by taps
// only, the way a new player meets it: a save that has just reached the
// lesson's level with the lesson not done, the map, the level's button, the
// play button, then a tap wherever the hand points (the dark lesson: its
// messages, then its level drawn like any other). Every tap is aimed at what
// an earlier dump of the same run shows, and a picture and a dump are taken
// after each one. The lesson ends with its result popup and its flag saved,
// and the level then opens as normal play.
#include "GameProcess.h"
#include "levels/Grid.h"
#include "levels/Solver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// The lines of the save file that the test sets.
constexpr int kLifeLine = 0, kMoneyLine = 7, kFirstItemLine = 20, kFirstFlagLine = 26, kSaveLines = 31;
// guideArcadeDone, guideDarkDone, guideUndoDone, guideResetDone, guideHammerDone
int flagLine(int level) {
    switch (level) {
    case 1:
        return kFirstFlagLine;
    case 10:
        return kFirstFlagLine + 1;
    case 5:
        return kFirstFlagLine + 2;
    case 15:
        return kFirstFlagLine + 3;
    default:
        return kFirstFlagLine + 4;
    }
}

// What the player touches, named as the lesson names it, and the message
// that the bubble shows afterwards.
struct Tap {
    std::string target; // "aside", "cell N", "object N", "girl", "undo", "reset", "hammer"
    std::string message;
};

struct Lesson {
    std::string name;
    std::string layer; // the lesson's layer class
    int level;
    std::vector<Tap> taps;
    bool dark = false; // after the taps, the level is drawn and won
    // An item lesson: the item's line in the save, and what the lesson leaves the player.
    int itemLine = -1;
    int itemsLeft = 0;
    // The achievement that the lesson's first result grants, if any.
    int achievement = -1;
};

const std::string kBegin = "Let's begin, tap follow my guide.";
const std::string kFinished = "Well, we finished.";

std::vector<Tap> cells(std::initializer_list<int> indices, const std::string& message) {
    std::vector<Tap> taps;
    for (int index : indices) {
        taps.push_back({"cell " + std::to_string(index), message});
    }
    return taps;
}

std::vector<Tap> join(std::initializer_list<std::vector<Tap>> parts) {
    std::vector<Tap> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

const std::string kNotice = "NOTICE you must collect all of the candies.";
const Lesson kFirstLesson{"First",
                          "GuideArcade",
                          1,
                          {{"aside", "This is current position."},
                           {"aside", "This is destination position."},
                           {"aside", "These are CANDIES that you must collect."},
                           {"aside", "CANNOT get over brick or empty cell"},
                           {"aside", "TAP or SWIPE to move the boy."},
                           {"aside", kNotice},
                           {"aside", kNotice},
                           {"object 0", kNotice},
                           {"object 2", kNotice},
                           {"object 5", kNotice},
                           {"object 4", kNotice},
                           {"object 3", kNotice},
                           {"object 1", kNotice},
                           {"girl", "Successful."}},
                          false,
                          -1,
                          0,
                          9};

const std::string kUndoOops = "Oops! We make a wrong move, try again. Use undo item to turn back.";
const Lesson kUndoLesson{"Undo",
                         "GuideUndo",
                         5,
                         join({{{"aside", "With this item, you can turn back 1 move."}, {"aside", kBegin}},
                               cells({3}, kBegin),
                               cells({4}, kUndoOops),
                               {{"undo", "Allright, follow me."}},
                               cells({6, 7, 4, 5, 2}, "Allright, follow me."),
                               cells({1}, kFinished)}),
                         false,
                         kFirstItemLine,
                         1,
                         10};

const std::string kResetOops = "Oops! We make a wrong move so far, try again. Use reset item to turn back.";
const Lesson kResetLesson{
    "Reset",
    "GuideReset",
    15,
    join({{{"aside", "With this item, you can turn back to start cell."}, {"aside", kBegin}},
          cells({5, 8, 11, 10, 9, 6, 3, 0}, kBegin),
          cells({1}, kResetOops),
          {{"reset", "Allright, follow me."}},
          cells({5, 2, 1, 0, 3, 6, 9, 10, 11, 8}, "Allright, follow me."),
          cells({7}, kFinished)}),
    false,
    kFirstItemLine + 1,
    0,
    11};

const std::string kHammerOops = "Oops! We make a wrong move, try again. Use hammer item to pass these cells.";
const Lesson kHammerLesson{
    "Hammer",
    "GuideHammer",
    20,
    join({{{"aside", "With this item, you can turn pass 1 cell each item."}, {"aside", kBegin}},
          cells({7, 8, 5, 2, 1, 0}, kBegin),
          cells({3}, kHammerOops),
          {{"hammer", kHammerOops},
           {"cell 10", kHammerOops},
           {"hammer", kHammerOops},
           {"cell 9", kHammerOops}},
          cells({6}, kFinished)}),
    false,
    kFirstItemLine + 2,
    2};

const Lesson kDarkLesson{"Dark",
                         "GuideDark",
                         10,
                         {{"aside", "In this mode, you can see only 5 cells."},
                          {"aside", "Let try hard with yourself. Goodluck!!!"},
                          {"aside", ""}},
                         true};

std::string imageOf(const json& node) {
    return node["image"].is_string() ? node["image"].get<std::string>() : "";
}

// A player who has won every level before `level` with three stars, has
// five lives, no coins, and has done every lesson but the level's own.
void writeSave(const std::string& folder, int level) {
    std::filesystem::remove_all(folder + "/save");
    std::vector<std::string> save(kSaveLines, "0");
    save[kLifeLine] = "5";
    save[4] = save[12] = "1";   // day of the month of the two time stamps
    save[6] = save[14] = "126"; // years since 1900
    save[15] = save[17] = "1";  // music and effects on
    save[16] = save[18] = "50"; // at half volume
    for (int line = kFirstFlagLine; line < kSaveLines; ++line) {
        save[static_cast<std::size_t>(line)] = line == flagLine(level) ? "0" : "1";
    }
    std::filesystem::create_directories(folder + "/save/Map");
    std::ofstream record(folder + "/save/database.txt");
    for (std::size_t i = 0; i < save.size(); ++i) {
        record << (i ? "\n" : "") << save[i];
    }
    std::ofstream levels(folder + "/save/Map/level.txt");
    for (int n = 1; n <= 100; ++n) {
        levels << (n < level ? "3" : n == level ? "0" : "-1") << (n < 100 ? "\n" : "");
    }
}

// Where the lesson's targets lie on its board, read from a dump.
struct Board {
    std::vector<const json*> cells, objects;
    const json* girl = nullptr;
    const json* message = nullptr;
    std::map<std::string, const json*> buttons;

    explicit Board(const json& gaming) {
        for (const auto& node : gaming["children"]) {
            const std::string type = node["type"], image = imageOf(node);
            if (type.rfind("Cell", 0) == 0) {
                cells.push_back(&node);
            } else if (node["z"] == 3 && type == "Sprite") {
                objects.push_back(&node);
            } else if (image == "images/head_girl_1.png") {
                girl = &node;
            } else if (node["name"] == "guideText") {
                message = &node;
            } else if (image == "images/item_undo.png") {
                buttons["undo"] = &node;
            } else if (image == "images/item_restart.png") {
                buttons["reset"] = &node;
            } else if (image == "images/item_hammer.png") {
                buttons["hammer"] = &node;
            }
        }
    }

    std::string at(const std::string& target) const {
        std::istringstream words(target);
        std::string kind;
        std::size_t index = 0;
        words >> kind >> index;
        if (kind == "cell") {
            return centreOf(*cells.at(index));
        }
        if (kind == "object") {
            return centreOf(*objects.at(index));
        }
        if (kind == "girl") {
            return centreOf(*girl);
        }
        if (kind == "aside") {
            return centreOf(*message);
        }
        return centreOf(*buttons.at(kind));
    }
};

const json* gamingLayer(const json& dump) {
    return findNodeNamed(dump["scene"], "gaming");
}

std::string stepName(std::size_t step) {
    return (step < 10 ? "step0" : "step") + std::to_string(step);
}

// The shipped board's first solution, as the level tool finds it.
std::vector<int> solutionOf(int level) {
    auto grid =
        levels::readGridFile(std::string(CANDYTRAIL_ASSET_DIR) + "/Map/" + std::to_string(level) + ".txt");
    return grid.grid ? levels::solve(*grid.grid).solution : std::vector<int>{};
}

// The lesson's taps, aimed at the board, each with a picture and a dump
// once the boy has walked when `looked` (after the last, at once, before he
// reaches the girl); then, for the dark lesson, the level drawn along its
// solution. Then the boy is given two seconds to reach the girl.
std::string lessonTaps(const Lesson& lesson, const Board& board, bool looked) {
    std::string steps;
    for (std::size_t i = 0; i < lesson.taps.size(); ++i) {
        const std::string name = stepName(i + 1);
        const bool last = i + 1 == lesson.taps.size() && !lesson.dark;
        steps += "tap " + board.at(lesson.taps[i].target) + (last ? "\n" : "\nwait 20\n");
        if (looked) {
            steps += "shot " + name + ".png\ndump " + name + ".json\n";
        }
    }
    if (lesson.dark) {
        const std::vector<int> path = solutionOf(lesson.level);
        if (path.size() < 2) {
            ADD_FAILURE() << "level " << lesson.level << " has no solution";
            return steps;
        }
        steps += "down " + board.at("cell " + std::to_string(path.front())) + "\nwait 1\n";
        for (std::size_t i = 1; i < path.size(); ++i) {
            steps += "move " + board.at("cell " + std::to_string(path[i])) + "\nwait 1\n";
            if (looked && i == path.size() / 2) {
                steps += "shot drawing.png\n";
            }
        }
        steps += "up " + board.at("cell " + std::to_string(path.back())) + "\n";
    }
    return steps + "wait 120\n";
}

class LessonScript : public ::testing::TestWithParam<Lesson> {
  protected:
    void SetUp() override { run = runGameScript("quit\n"); }

    // Adds commands to the lesson's script and runs the whole script again
    // from the prepared save; reads the dump it ends with.
    json runTo(const std::string& commands, const std::string& dumpName) {
        script += commands + "dump " + dumpName + "\n";
        writeSave(run.folder, GetParam().level);
        run = runGameScriptAgain(run, script);
        EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
        return readJsonFile(run.folder + "/" + dumpName);
    }

    // Taps the map's button of the lesson's level and the popup's play
    // button, and gives back those taps: the way into the level from the map.
    std::string openLevel() {
        json map = runTo("wait 60\nshot map.png\n", "map.json");
        const json* button = levelButtonIn(map);
        if (!button) {
            return {};
        }
        EXPECT_EQ(imageOf(*button), "images/btn_lv_2.png") << "the level is the one reached";
        const std::string tapLevel = "tap " + centreOf(*button) + "\nwait 30\n";

        json prepare = runTo(tapLevel + "shot prepare.png\n", "prepare.json");
        const json* popup = findNodeNamed(prepare["scene"], "prepare");
        EXPECT_NE(popup, nullptr);
        for (const auto* node : popup ? allNodes(*popup) : std::vector<const json*>{}) {
            if (imageOf(*node) == "images/play_blue.png") {
                tapPlay = "tap " + centreOf(*node) + "\nwait 60\n";
            }
        }
        EXPECT_FALSE(tapPlay.empty());
        script += tapPlay;
        return tapLevel + tapPlay;
    }

    // The map's button of the lesson's level in a dump.
    const json* levelButtonIn(const json& map) const {
        std::vector<const json*> levelButtons;
        for (const auto* node : allNodes(map["scene"])) {
            if ((*node)["type"] == "ButtonWithStar") {
                levelButtons.push_back(node);
            }
        }
        const auto level = static_cast<std::size_t>(GetParam().level);
        EXPECT_GE(levelButtons.size(), level);
        return levelButtons.size() < level ? nullptr : levelButtons[level - 1];
    }

    GameRun run;
    std::string script;
    std::string tapPlay; // the preparation popup's play button
};

// Whether a label lies inside the speech bubble's three pieces.
bool insideBubble(const json& label, const json& dump) {
    double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
    for (const auto* node : allNodes(dump["scene"])) {
        const std::string image = imageOf(*node);
        if (image == "images/bubble1.png" || image == "images/bubble2.png") {
            const auto& box = (*node)["box"];
            left = std::min(left, box[0].get<double>());
            bottom = std::min(bottom, box[1].get<double>());
            right = std::max(right, box[2].get<double>());
            top = std::max(top, box[3].get<double>());
        }
    }
    // Clear of the rim, which takes about a tenth of the bubble's height at
    // its top and at its bottom.
    const double rim = 0.1 * (top - bottom) - 0.01;
    const auto& box = label["box"];
    return box[0].get<double>() >= left && box[1].get<double>() >= bottom + rim &&
           box[2].get<double>() <= right && box[3].get<double>() <= top - rim;
}

// Failures name the lesson, not the bytes of its case.
void PrintTo(const Lesson& lesson, std::ostream* out) {
    *out << lesson.name << " lesson";
}

} // namespace

TEST_P(LessonScript, IsTakenByTapsFromTheMapToItsResult) {
    const Lesson& lesson = GetParam();
    const std::string way = openLevel();
    ASSERT_FALSE(way.empty());
    json start = runTo("shot " + stepName(0) + ".png\n", stepName(0) + ".json");
    const json* gaming = gamingLayer(start);
    ASSERT_NE(gaming, nullptr) << run.errorOutput;
    EXPECT_EQ((*gaming)["type"], lesson.layer);
    const Board board(*gaming);
    ASSERT_NE(board.message, nullptr);

    // One tap per step, a picture and a dump after each.
    json ended = runTo(lessonTaps(lesson, board, true) + "shot result.png\n", "result.json");

    for (std::size_t i = 0; i < lesson.taps.size(); ++i) {
        SCOPED_TRACE(lesson.name + " lesson, tap " + std::to_string(i + 1) + " on " + lesson.taps[i].target);
        const json after = readJsonFile(run.folder + "/" + stepName(i + 1) + ".json");
        const json* text = findNodeNamed(after["scene"], "guideText");
        ASSERT_NE(text, nullptr);
        if (lesson.taps[i].message.empty()) {
            EXPECT_FALSE((*text)["visible"]);
        } else {
            EXPECT_EQ((*text)["text"], lesson.taps[i].message);
            EXPECT_TRUE(insideBubble(*text, after)) << (*text)["box"];
        }
        EXPECT_EQ(findNodeNamed(after["scene"], "result"), nullptr);
        EXPECT_GT(std::filesystem::file_size(run.folder + "/" + stepName(i + 1) + ".png"), 1000u);
    }

    // The result popup, with what the lesson handed it and the record credited.
    const json* result = findNodeNamed(ended["scene"], "result");
    ASSERT_NE(result, nullptr) << run.errorOutput;
    const std::vector<std::string> save = textLines(readTextFile(run.folder + "/save/database.txt"));
    ASSERT_EQ(save.size(), static_cast<std::size_t>(kSaveLines));
    EXPECT_EQ(save[static_cast<std::size_t>(flagLine(lesson.level))], "1");
    // Its labels read "x" and the coins, then "x" and the diamonds.
    int stars = 0;
    std::vector<int> shown;
    for (const auto* node : allNodes(*result)) {
        stars += imageOf(*node) == "images/star.png" ? 1 : 0;
        const std::string text = (*node)["text"].is_string() ? (*node)["text"].get<std::string>() : "";
        if (text.size() > 1 && text[0] == 'x') {
            shown.push_back(std::stoi(text.substr(1)));
        }
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_GE(std::stoi(save[kMoneyLine]), shown[0]) << "the record holds the coins shown";
    if (lesson.dark) {
        EXPECT_GE(stars, 1);
        EXPECT_GT(shown[0], 0);
    } else {
        EXPECT_EQ(stars, 3);
        // The lesson's 500 coins and the first win's bonus.
        EXPECT_GT(shown[0], 500);
        EXPECT_EQ(shown[1], 0);
    }
    if (lesson.level == 20) {
        EXPECT_EQ(save[22], "2") << "the player keeps both hammers";
    }

    // Started again, the level opens as normal play. The win was saved with
    // its result, so the map rests on the next level: the button is found afresh.
    GameRun mapAgain = runGameScriptAgain(run, "wait 60\ndump map-again.json\n");
    ASSERT_EQ(mapAgain.exitStatus, 0) << mapAgain.errorOutput;
    const json mapDump = readJsonFile(mapAgain.folder + "/map-again.json");
    const json* won = levelButtonIn(mapDump);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(imageOf(*won), "images/btn_lv.png") << "the result recorded the win";
    GameRun again = runGameScriptAgain(mapAgain, "wait 60\ntap " + centreOf(*won) + "\nwait 30\n" + tapPlay +
                                                     "dump again.json\n");
    ASSERT_EQ(again.exitStatus, 0) << again.errorOutput;
    const json replayed = readJsonFile(again.folder + "/again.json");
    const json* replay = gamingLayer(replayed);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ((*replay)["type"], "GamingArcade");
}

// What a lesson's end changes in the saves, as the next start reads them.
struct LessonEnd {
    bool flag = false;
    int life = 0, coins = 0, items = 0;
    int stars = 0, nextStars = 0; // the lesson's level and the one after it
    bool achievement = false;
};

std::ostream& operator<<(std::ostream& out, const LessonEnd& end) {
    return out << "lesson flag " << end.flag << ", lives " << end.life << ", coins " << end.coins
               << ", items " << end.items << ", stars " << end.stars << ", next level " << end.nextStars
               << ", achievement " << end.achievement;
}

LessonEnd readLessonEnd(const std::string& folder, const Lesson& lesson) {
    const auto record = textLines(readTextFile(folder + "/save/database.txt"));
    const auto levels = textLines(readTextFile(folder + "/save/Map/level.txt"));
    const auto achievements = textLines(readTextFile(folder + "/save/Achiev_Data.txt"));
    LessonEnd end;
    if (record.size() != static_cast<std::size_t>(kSaveLines) || levels.size() < 100) {
        ADD_FAILURE() << "the saves are not whole";
        return end;
    }
    const auto line = [&record](int n) { return std::stoi(record[static_cast<std::size_t>(n)]); };
    end.flag = line(flagLine(lesson.level)) == 1;
    end.life = line(kLifeLine);
    end.coins = line(kMoneyLine);
    end.items = lesson.itemLine < 0 ? 0 : line(lesson.itemLine);
    end.stars = std::stoi(levels[static_cast<std::size_t>(lesson.level - 1)]);
    end.nextStars = std::stoi(levels[static_cast<std::size_t>(lesson.level)]);
    const auto mark = static_cast<std::size_t>(lesson.achievement);
    end.achievement = lesson.achievement >= 0 && mark < achievements.size() && achievements[mark] == "1";
    return end;
}

// The lesson wholly done: flagged, paid, won, the next level open, the items
// it leaves handed over and its achievement granted, the life it cost given
// back. Or not done at all: nothing of that, and at most the life spent.
bool isWhole(const LessonEnd& end, const Lesson& lesson) {
    const bool hasAchievement = lesson.achievement >= 0;
    if (end.flag) {
        const bool stars = lesson.dark ? end.stars >= 1 : end.stars == 3;
        return end.coins >= (lesson.dark ? 1 : 500) && stars && end.nextStars == 0 &&
               end.items == lesson.itemsLeft && end.achievement == hasAchievement && end.life == 5;
    }
    return end.coins == 0 && end.stars == 0 && end.nextStars == -1 && end.items == 0 && !end.achievement &&
           (end.life == 5 || end.life == 4);
}

// Killed at each step in turn of writing its saves, from the start to the
// lesson's result, and started again: the lesson is done with everything its
// end brings, or not done with nothing of it.
TEST_P(LessonScript, KilledAtAnySaveStepIsWhollyDoneOrNotDoneAtAll) {
    const Lesson& lesson = GetParam();
    ASSERT_FALSE(openLevel().empty());
    const json start = runTo("", "start.json");
    const json* gaming = gamingLayer(start);
    ASSERT_NE(gaming, nullptr) << run.errorOutput;
    const std::string whole = script + lessonTaps(lesson, Board(*gaming), false) + "quit\n";

    bool sawUndone = false, sawDone = false;
    int step = 1;
    for (; step < 80; ++step) {
        writeSave(run.folder, lesson.level);
        ::setenv("CANDYTRAIL_KILL_AT_SAVE_STEP", std::to_string(step).c_str(), 1);
        GameRun killed = runGameScriptAgain(run, whole);
        ::unsetenv("CANDYTRAIL_KILL_AT_SAVE_STEP");
        if (killed.exitStatus == 0) {
            break; // the lesson ran to its end with fewer steps than that
        }
        GameRun restarted = runGameScriptAgain(run, "wait 2\nquit\n");
        ASSERT_EQ(restarted.exitStatus, 0) << restarted.errorOutput;
        const LessonEnd end = readLessonEnd(run.folder, lesson);
        EXPECT_TRUE(isWhole(end, lesson)) << "killed at save step " << step << ": " << end;
        (end.flag ? sawDone : sawUndone) = true;
    }
    EXPECT_LT(step, 80) << "the lesson never ran to its end";
    EXPECT_TRUE(sawUndone);
    EXPECT_TRUE(sawDone) << "no kill came after the lesson's end was saved";
    const LessonEnd finished = readLessonEnd(run.folder, lesson);
    EXPECT_TRUE(finished.flag && isWhole(finished, lesson)) << finished;
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonScript,
                         ::testing::Values(kFirstLesson, kUndoLesson, kResetLesson, kHammerLesson,
                                           kDarkLesson),
                         [](const ::testing::TestParamInfo<Lesson>& lesson) { return lesson.param.name; });

// Closing the game inside an item lesson, however often, gives nothing: the
// lesson's items are the player's only once it is done.
class ItemLessonClosed : public LessonScript {};

TEST_P(ItemLessonClosed, GivesNothingAndStillWaits) {
    const Lesson& lesson = GetParam();
    ASSERT_FALSE(openLevel().empty());
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        // Into the lesson, past its first explanation, then the game is closed.
        GameRun closed = runGameScriptAgain(run, script + "wait 60\ntap 5 130\nwait 10\nquit\n");
        ASSERT_EQ(closed.exitStatus, 0) << closed.errorOutput;
        const auto save = textLines(readTextFile(run.folder + "/save/database.txt"));
        ASSERT_EQ(save.size(), static_cast<std::size_t>(kSaveLines));
        EXPECT_EQ(save[static_cast<std::size_t>(lesson.itemLine)], "0");
        EXPECT_EQ(save[static_cast<std::size_t>(flagLine(lesson.level))], "0");
        EXPECT_EQ(std::stoi(save[kLifeLine]), 5 - entry) << "the lesson was entered";
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, ItemLessonClosed,
                         ::testing::Values(kUndoLesson, kResetLesson, kHammerLesson),
                         [](const ::testing::TestParamInfo<Lesson>& lesson) { return lesson.param.name; });

// --level opens what the preparation popup would open for the level and the
// record: a new record has done no lesson but the dark one.
TEST(LevelOnTheCommandLine, OpensTheLessonThePopupWouldOpen) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "GuideArcade"},   {5, "GuideUndo"},
                                                            {10, "GamingArcade"}, {15, "GuideReset"},
                                                            {20, "GuideHammer"},  {3, "GamingArcade"}};
    for (const auto& [level, layer] : cases) {
        GameRun run = runGameScript("wait 2\ndump start.json\n", {"--level", std::to_string(level)});
        ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
        const json dump = readJsonFile(run.folder + "/start.json");
        const json* gaming = gamingLayer(dump);
        ASSERT_NE(gaming, nullptr) << "level " << level;
        EXPECT_EQ((*gaming)["type"], layer) << "level " << level;
    }
    // The dark lesson, for a record that has not done it.
    GameRun dark = runGameScript("quit\n");
    writeSave(dark.folder, 10);
    dark = runGameScriptAgain(dark, "wait 2\ndump start.json\n", {"--level", "10"});
    const json dump = readJsonFile(dark.folder + "/start.json");
    const json* gaming = gamingLayer(dump);
    ASSERT_NE(gaming, nullptr);
    EXPECT_EQ((*gaming)["type"], "GuideDark");
}
