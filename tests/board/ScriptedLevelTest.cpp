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
    ASSERT_EQ(path.size(), 1u) << "no start on the board";
    ASSERT_TRUE(findPath(board, path, used, candies))
        << "level " << kLevel << " has no path through every candy";

    // Down on the boy, over every cell of the path, up on the girl; pictures
    // half way through the drawing, while the boy walks and at the end.
    auto at = [&](std::size_t i) {
        return board.rows[static_cast<std::size_t>(path[i].first)][static_cast<std::size_t>(path[i].second)];
    };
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

    std::string script = "wait 10\ndown " + point(at(0)) + "\nwait 1\n";
    for (std::size_t i = 1; i < path.size(); ++i) {
        script += "move " + point(at(i)) + "\nwait 1\n";
        if (i == path.size() / 2) {
            script += "shot drawing.png\n";
        }
    }
    script += "up " + point(at(path.size() - 1)) + "\nwait 4\nshot walking.png\n";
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
    long collected = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        collected += at(i).object ? 1 : 0;
    }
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
