// The road of one level played by the built game from a new player: the map,
// level 1's button, the preparation popup, the first lesson, a won level, the result
// popup, next, the unlock walk and the preparation popup of level 2. Every
// tap is aimed at where the previous dump shows its target, so the script
// follows the screens as they are laid out.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

using nlohmann::json;

namespace {

const json* withText(const json& under, const std::string& text) {
    for (const auto* node : allNodes(under)) {
        if (node->value("text", json()).is_string() && (*node)["text"] == text) {
            return node;
        }
    }
    return nullptr;
}

// The direct children of a node that show an image.
int childrenShowing(const json& node, const std::string& image) {
    return static_cast<int>(
        std::count_if(node["children"].begin(), node["children"].end(), [&](const json& child) {
            return child.value("image", json()).is_string() && child["image"] == image;
        }));
}

class RoadTest : public ::testing::Test {
  protected:
    // Runs the road so far and reads one of its dumps.
    json runAndRead(const std::string& dumpName) {
        run = runGameScript(script);
        EXPECT_EQ(run.exitStatus, 0) << run.errorOutput;
        json dump = readJsonFile(run.folder + "/" + dumpName);
        EXPECT_TRUE(dump.is_object()) << dumpName << ": " << run.errorOutput;
        return dump;
    }
    void step(const std::string& commands) { script += commands; }

    std::string script;
    GameRun run;
};

} // namespace

TEST_F(RoadTest, ANewPlayerWinsLevelOneAndGoesOnToLevelTwo) {
    step("wait 5\nshot map.png\ndump map.json\n");
    json map = runAndRead("map.json");
    const json* levelOne = findNodeOfType(map["scene"], "ButtonWithStar");
    ASSERT_NE(levelOne, nullptr);

    step("tap " + centreOf(*levelOne) + "\nwait 5\nshot prepare.png\ndump prepare.json\n");
    json prepare = runAndRead("prepare.json");
    const json* popup = findNodeNamed(prepare["scene"], "prepare");
    ASSERT_NE(popup, nullptr);
    const json* play = withImage(*popup, "images/play_blue.png");
    ASSERT_NE(play, nullptr);

    step("tap " + centreOf(*play) + "\nwait 60\nshot play.png\ndump play.json\n");
    json board = runAndRead("play.json");
    const json* gaming = findNodeNamed(board["scene"], "gaming");
    ASSERT_NE(gaming, nullptr);
    // Level 1 is 3 x 3, rows bottom to top "3 1 0 / 0 1 0 / 0 0 0": the boy
    // on cell 1 and the girl on cell 4 (cells counted from the bottom left).
    std::vector<const json*> cells;
    for (const auto* node : allNodes(*gaming)) {
        if (node->value("type", "").rfind("Cell", 0) == 0) {
            cells.push_back(node);
        }
    }
    ASSERT_EQ(cells.size(), 9u);
    std::stable_sort(cells.begin(), cells.end(), [](const json* a, const json* b) {
        return std::make_pair((*a)["y"].get<double>(), (*a)["x"].get<double>()) <
               std::make_pair((*b)["y"].get<double>(), (*b)["x"].get<double>());
    });
    ASSERT_EQ((*cells[1])["type"], "CellReady");
    ASSERT_EQ((*cells[4])["type"], "CellFinish");
    // A new player meets the first lesson here: seven taps of explanations,
    // then the lesson takes the one path it teaches, drawn with the finger.
    std::string path;
    for (int explanation = 0; explanation < 7; ++explanation) {
        path += "tap " + centreOf(*cells[0]) + "\nwait 2\n";
    }
    path += "down " + centreOf(*cells[1]) + "\nwait 1\n";
    for (int cell : {2, 5, 8, 7, 6, 3, 4}) {
        path += "move " + centreOf(*cells[static_cast<std::size_t>(cell)]) + "\nwait 1\n";
    }
    path += "up " + centreOf(*cells[4]) + "\n";

    step(path + "wait 150\nshot result.png\ndump result.json\n");
    json ended = runAndRead("result.json");
    const json* result = findNodeNamed(ended["scene"], "result");
    ASSERT_NE(result, nullptr) << run.errorOutput;
    const json* next = withImage(*result, "images/next_blue.png");
    ASSERT_NE(next, nullptr);

    step("tap " + centreOf(*next) + "\nwait 20\nshot unlock.png\ndump unlock.json\n");
    json unlock = runAndRead("unlock.json");
    const json* levelOneAgain = findNodeOfType(*findNodeNamed(unlock["scene"], "select"), "ButtonWithStar");
    ASSERT_NE(levelOneAgain, nullptr);

    // Back and a tap on level 1 while the girl walks: the map is not listening.
    step("wait 30\nback\ntap " + centreOf(*levelOneAgain) +
         "\nwait 70\nshot prepare2.png\ndump prepare2.json\n");
    json second = runAndRead("prepare2.json");

    // Each run replays the road from the start, so the last one holds every step.
    map = readJsonFile(run.folder + "/map.json");
    prepare = readJsonFile(run.folder + "/prepare.json");
    board = readJsonFile(run.folder + "/play.json");
    ended = readJsonFile(run.folder + "/result.json");

    // The map of a new player: level 1 open, nothing over it.
    const json* select = findNodeNamed(map["scene"], "select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ((*select)["type"], "SelectLevelScreen");
    EXPECT_EQ(findNodeOfType(*select, "ButtonWithStar")->value("image", ""), "images/btn_lv_2.png");
    EXPECT_EQ(findNodeNamed(map["scene"], "prepare"), nullptr);

    // Level 1's popup over the map.
    popup = findNodeNamed(prepare["scene"], "prepare");
    EXPECT_EQ((*popup)["type"], "PrepareGame");
    EXPECT_EQ((*popup)["z"], 1);
    EXPECT_NE(withText(*popup, "Level 1"), nullptr);
    EXPECT_EQ(childrenShowing(*popup, "images/star_base.png"), 3);

    // Play: the lesson's board alone in its scene.
    EXPECT_EQ((*findNodeNamed(board["scene"], "gaming"))["type"], "GuideArcade");
    EXPECT_EQ(findNodeNamed(board["scene"], "select"), nullptr);

    // The win: three stars, and the coins that the record now holds.
    result = findNodeNamed(ended["scene"], "result");
    EXPECT_EQ((*result)["type"], "ResultScreen");
    EXPECT_EQ((*result)["z"], 2);
    EXPECT_EQ(childrenShowing(*result, "images/star.png"), 3);
    EXPECT_NE(withImage(*result, "images/char_win.png"), nullptr);
    std::vector<std::string> save = textLines(readTextFile(run.folder + "/save/database.txt"));
    ASSERT_EQ(save.size(), 31u);
    EXPECT_NE(withText(*result, "x" + save[7]), nullptr) << "coins " << save[7];
    EXPECT_GT(std::stoi(save[7]), 50) << "the first-win bonus and the coins collected";
    EXPECT_EQ(save[0], "5") << "the life spent on level 1 came back with its first win";

    // Next: the map again, level 1 completed, the girl on her way to level 2.
    select = findNodeNamed(unlock["scene"], "select");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(findNodeOfType(*select, "ButtonWithStar")->value("image", ""), "images/btn_lv.png");
    EXPECT_EQ(findNodeNamed(unlock["scene"], "prepare"), nullptr);
    std::vector<std::string> levels = textLines(readTextFile(run.folder + "/save/Map/level.txt"));
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels[0], "3");
    EXPECT_EQ(levels[1], "0");
    EXPECT_EQ(levels[2], "-1");
    EXPECT_EQ(textLines(readTextFile(run.folder + "/save/Achiev_Data.txt"))[9], "1");

    // ...and the popup of level 2, opened by the map after the walk.
    const json* popupTwo = findNodeNamed(second["scene"], "prepare");
    ASSERT_NE(popupTwo, nullptr);
    const auto all = allNodes(second["scene"]);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const json* node) { return (*node)["type"] == "PrepareGame"; }),
              1);
    EXPECT_NE(withText(*popupTwo, "Level 2"), nullptr);
    EXPECT_NE(withImage(*findNodeNamed(second["scene"], "select"), "images/btn_lv_2.png"), nullptr);

    for (const char* shot :
         {"map.png", "prepare.png", "play.png", "result.png", "unlock.png", "prepare2.png"}) {
        EXPECT_GT(std::filesystem::file_size(run.folder + "/" + shot), 1000u) << shot;
    }
}
