// A whole level played by the built game from an automation script, the way
// outside checks drive it: the board is read from a first dump, a path
// through every candy is worked out, and a second run draws it with the
// finger and is checked through its dump.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

constexpr int kLevel = 3;

struct BoardCell {
    std::string type;
    float x = 0, y = 0;
    bool candy = false;  // the path must cover it
    bool object = false; // a candy or a bonus lies on it
};

struct Board {
    std::vector<std::vector<BoardCell>> rows; // from the bottom
    int rowCount() const { return static_cast<int>(rows.size()); }
    int columnCount() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
};

const nlohmann::json* gamingLayer(const nlohmann::json& dump) {
    for (const auto& child : dump["scene"]["children"]) {
        if (child["name"] == "gaming") {
            return &child;
        }
    }
    return nullptr;
}

Board readBoard(const nlohmann::json& gaming) {
    std::vector<BoardCell> cells;
    std::set<std::pair<float, float>> candies, objects;
    for (const auto& node : gaming["children"]) {
        const std::string type = node["type"];
        const std::string image = node["image"].is_string() ? std::string(node["image"]) : "";
        const float x = node["x"].get<float>(), y = node["y"].get<float>();
        if (type.rfind("Cell", 0) == 0) {
            cells.push_back({type, x, y});
        } else if (node["z"] == 3) {
            objects.insert({x, y});
            if (image.find("images/object_") == 0) {
                candies.insert({x, y});
            }
        }
    }
    std::set<float> xs, ys;
    for (const auto& cell : cells) {
        xs.insert(cell.x);
        ys.insert(cell.y);
    }
    Board board;
    board.rows.assign(ys.size(), std::vector<BoardCell>(xs.size()));
    for (auto cell : cells) {
        cell.candy = candies.count({cell.x, cell.y}) > 0;
        cell.object = objects.count({cell.x, cell.y}) > 0;
        auto row = std::distance(ys.begin(), ys.find(cell.y));
        auto column = std::distance(xs.begin(), xs.find(cell.x));
        board.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
    }
    return board;
}

// A path from the start through every candy to the destination, by search.
bool findPath(const Board& board, std::vector<std::pair<int, int>>& path, std::set<std::pair<int, int>>& used,
              int candiesLeft) {
    auto [r, c] = path.back();
    const BoardCell& here = board.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (here.type == "CellFinish") {
        return candiesLeft == 0;
    }
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& step : steps) {
        const int nr = r + step[0], nc = c + step[1];
        if (nr < 0 || nc < 0 || nr >= board.rowCount() || nc >= board.columnCount() || used.count({nr, nc})) {
            continue;
        }
        const BoardCell& next = board.rows[static_cast<std::size_t>(nr)][static_cast<std::size_t>(nc)];
        if (next.type != "CellNormal" && next.type != "CellFinish") {
            continue;
        }
        path.push_back({nr, nc});
        used.insert({nr, nc});
        if (findPath(board, path, used, candiesLeft - (next.candy ? 1 : 0))) {
            return true;
        }
        used.erase({nr, nc});
        path.pop_back();
    }
    return false;
}

void writeTextFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string point(const BoardCell& cell) {
    std::ostringstream text;
    text << cell.x << " " << cell.y;
    return text.str();
}

// The cells of a winning path on the board shown, from the boy to the girl;
// empty when there is none.
std::vector<BoardCell> winningPath(const Board& board) {
    std::vector<std::pair<int, int>> path;
    std::set<std::pair<int, int>> used;
    int candies = 0;
    for (int r = 0; r < board.rowCount(); ++r) {
        for (int c = 0; c < board.columnCount(); ++c) {
            const auto& cell = board.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            candies += cell.candy ? 1 : 0;
            if (cell.type == "CellReady") {
                path = {{r, c}};
                used = {{r, c}};
            }
        }
    }
    if (path.size() != 1 || !findPath(board, path, used, candies)) {
        return {};
    }
    std::vector<BoardCell> cells;
    for (const auto& [r, c] : path) {
        cells.push_back(board.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    return cells;
}

// Down on the boy, over every cell of the path, up on the girl; a picture
// half way through the drawing when asked.
std::string drawingScript(const std::vector<BoardCell>& path, const std::string& halfWayShot = "") {
    std::string script = "down " + point(path.front()) + "\nwait 1\n";
    for (std::size_t i = 1; i < path.size(); ++i) {
        script += "move " + point(path[i]) + "\nwait 1\n";
        if (i == path.size() / 2 && !halfWayShot.empty()) {
            script += "shot " + halfWayShot + "\n";
        }
    }
    return script + "up " + point(path.back()) + "\n";
}

// The centre to a fraction of a pixel.
std::string exactCentreOf(const nlohmann::json& node) {
    const auto& box = node["box"];
    std::ostringstream text;
    text << (box[0].get<float>() + box[2].get<float>()) / 2 << " "
         << (box[1].get<float>() + box[3].get<float>()) / 2;
    return text.str();
}

} // namespace

TEST(ScriptedLevel, AWholeLevelIsWonByDrawingThePathWithTheFinger) {
    GameRun look = runGameScript("wait 2\ndump board.json\n", {"--level", std::to_string(kLevel)});
    ASSERT_EQ(look.exitStatus, 0) << look.errorOutput;
    const auto first = readJsonFile(look.folder + "/board.json");
    const nlohmann::json* gaming = gamingLayer(first);
    ASSERT_NE(gaming, nullptr);
    EXPECT_EQ((*gaming)["type"], "GamingArcade");
    EXPECT_EQ((*gaming)["z"], 0);
    const Board board = readBoard(*gaming);
    ASSERT_GT(board.rowCount(), 0);

    const std::vector<BoardCell> path = winningPath(board);
    ASSERT_FALSE(path.empty()) << "level " << kLevel << " has no path through every candy";

    // A returning player who has got as far as level 30, with items in stock,
    // so that the whole item row is on show.
    std::string save = readTextFile(look.folder + "/save/database.txt");
    std::vector<std::string> lines;
    for (std::istringstream in(save); std::getline(in, save);) {
        lines.push_back(save);
    }
    ASSERT_EQ(lines.size(), 31u);
    lines[20] = "3", lines[21] = "2", lines[22] = "1";
    std::string record, levels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        record += (i ? "\n" : "") + lines[i];
    }
    for (int level = 1; level <= 100; ++level) {
        levels += (level < 30 ? "3" : level == 30 ? "0" : "-1") + std::string(level < 100 ? "\n" : "");
    }
    writeTextFile(look.folder + "/save/database.txt", record);
    writeTextFile(look.folder + "/save/Map/level.txt", levels);

    std::string script = "wait 10\n" + drawingScript(path, "drawing.png") + "wait 4\nshot walking.png\n";
    script += "wait 120\nshot won.png\ndump won.json\n";
    GameRun play = runGameScriptAgain(look, script, {"--level", std::to_string(kLevel)});
    ASSERT_EQ(play.exitStatus, 0) << play.errorOutput;

    const auto won = readJsonFile(play.folder + "/won.json");
    EXPECT_TRUE(won["messages"].empty());
    const nlohmann::json* result = findNodeNamed(won["scene"], "result");
    ASSERT_NE(result, nullptr) << "no result popup";
    EXPECT_EQ((*result)["type"], "ResultScreen");
    EXPECT_EQ((*result)["z"], 2);

    // Every candy collected, the captions over the girl shown.
    const nlohmann::json* layer = gamingLayer(won);
    ASSERT_NE(layer, nullptr);
    for (const auto& node : (*layer)["children"]) {
        const std::string image = node["image"].is_string() ? std::string(node["image"]) : "";
        if (image.find("images/object_") == 0) {
            EXPECT_FALSE(node["visible"]) << image << " at " << node["x"] << ", " << node["y"];
        }
        if (node["text"] == "18+") {
            EXPECT_GT(node["box"][2].get<float>() - node["box"][0].get<float>(), 0);
        }
    }
    const auto collected =
        std::count_if(path.begin(), path.end(), [](const BoardCell& cell) { return cell.object; });
    const auto effects = won["audio"]["effects"];
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Audio/collected.wav"), collected);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Audio/win.wav"), 1);
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Audio/lose.wav"), 0);
    // Each start of the level cost one of the new player's five lives.
    EXPECT_EQ(readTextFile(play.folder + "/save/database.txt").substr(0, 2), "3\n");
}

TEST(ScriptedLevel, ABrokenLevelOnTheCommandLineIsRefusedWithAMessage) {
    GameRun run = runGameScript("wait 2\ndump start.json\n", {"--level", "250"});
    ASSERT_EQ(run.exitStatus, 0) << run.errorOutput;
    const auto dump = readJsonFile(run.folder + "/start.json");
    ASSERT_EQ(dump["messages"].size(), 1u);
    EXPECT_EQ(dump["messages"][0]["title"], "Level 250");
    EXPECT_EQ(dump["messages"][0]["text"], "Level 250 cannot be played: Map/level.txt has no line for it.");
    EXPECT_EQ(findNodeNamed(dump["scene"], "gaming"), nullptr);
    EXPECT_NE(run.errorOutput.find("Level 250 cannot be played"), std::string::npos);
}

// A new player opens level 3, still locked for them, straight from the
// command line, wins it and goes on with next: the record keeps level 1 open
// with no stars, and nothing after it is unlocked.
TEST(ScriptedLevel, ALockedLevelWonFromTheCommandLineRecordsNothing) {
    const std::vector<std::string> arguments = {"--level", std::to_string(kLevel)};
    GameRun look = runGameScript("wait 2\ndump board.json\n", arguments);
    ASSERT_EQ(look.exitStatus, 0) << look.errorOutput;
    const auto shown = readJsonFile(look.folder + "/board.json");
    const nlohmann::json* gaming = gamingLayer(shown);
    ASSERT_NE(gaming, nullptr);
    const std::vector<BoardCell> path = winningPath(readBoard(*gaming));
    ASSERT_FALSE(path.empty());

    const std::string win = "wait 10\n" + drawingScript(path) + "wait 120\ndump won.json\n";
    GameRun won = runGameScript(win, arguments);
    ASSERT_EQ(won.exitStatus, 0) << won.errorOutput;
    const auto result = readJsonFile(won.folder + "/won.json");
    const nlohmann::json* popup = findNodeNamed(result["scene"], "result");
    ASSERT_NE(popup, nullptr);
    const nlohmann::json* next = withImage(*popup, "images/next_blue.png");
    ASSERT_NE(next, nullptr);

    GameRun onward =
        runGameScript(win + "tap " + exactCentreOf(*next) + "\nwait 150\ndump map.json\n", arguments);
    ASSERT_EQ(onward.exitStatus, 0) << onward.errorOutput;
    const auto map = readJsonFile(onward.folder + "/map.json");
    ASSERT_NE(findNodeNamed(map["scene"], "select"), nullptr);
    // Next goes on to the following level's popup, as it does after any win.
    const nlohmann::json* prepare = findNodeNamed(map["scene"], "prepare");
    ASSERT_NE(prepare, nullptr);
    const auto texts = allNodes(*prepare);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const nlohmann::json* node) {
        return node->value("text", nlohmann::json()) == "Level " + std::to_string(kLevel + 1);
    }));

    // The record is as the new player left it: never written, or level 1
    // open and everything after it locked.
    std::vector<std::string> levels;
    std::istringstream saved(readTextFile(onward.folder + "/save/Map/level.txt"));
    for (std::string line; std::getline(saved, line);) {
        levels.push_back(line);
    }
    if (!levels.empty()) {
        ASSERT_EQ(levels.size(), 100u);
        EXPECT_EQ(levels[0], "0");
        for (std::size_t level = 2; level <= levels.size(); ++level) {
            EXPECT_EQ(levels[level - 1], "-1") << "level " << level;
        }
    }
}
