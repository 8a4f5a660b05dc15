// The level tool reads boards strictly and the game leniently; both run here
// on the same files. Every board the tool accepts must be played as the same
// board by the game, and every file the tool refuses must be one whose
// reading by the game is written down below: refused with a message, or
// played as the lenient reading makes it.

#include "board/LevelFile.h"
#include "engine/FileUtils.h"
#include "levels/Grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<int>>;

const std::string kFixtures = LEVELS_FIXTURES;

// What the game makes of a grid file: the board it plays, or why it refuses.
struct GameReading {
    std::optional<Rows> board;
    std::string fault;
};

// A folder standing for the game's assets, holding one level.
class OneLevelAssets {
  public:
    OneLevelAssets() {
        char pattern[] = "/tmp/candytrail-readers-XXXXXX";
        root_ = mkdtemp(pattern);
        fs::create_directories(root_ + "/assets/Map");
        fs::create_directories(root_ + "/save");
        std::ofstream(root_ + "/assets/Map/level.txt") << "0";
        engine::files().setSearchPaths({root_ + "/assets/"});
        engine::files().setWritablePath(root_ + "/save/");
    }
    ~OneLevelAssets() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    GameReading read(const std::string& gridFile) const {
        fs::copy_file(gridFile, root_ + "/assets/Map/1.txt", fs::copy_options::overwrite_existing);
        LevelLoad load = loadLevelFile(1);
        if (!load.level) {
            return {std::nullopt, load.fault};
        }
        // The board is the first row's width of every row.
        Rows board = load.level->grid;
        for (auto& row : board) {
            row.resize(static_cast<std::size_t>(load.level->columns()));
        }
        return {board, ""};
    }

  private:
    std::string root_;
};

Rows rowsOf(const levels::Grid& grid) {
    Rows rows;
    for (int r = 0; r < grid.rows; ++r) {
        rows.emplace_back();
        for (int c = 0; c < grid.cols; ++c) {
            rows.back().push_back(grid.at(r, c));
        }
    }
    return rows;
}

// Every grid file of the fixtures and of the shipped map.
std::vector<std::string> gridFiles() {
    std::vector<std::string> files;
    for (const std::string& folder : {kFixtures + "/cases", kFixtures + "/broken", std::string(LEVELS_MAP)}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool grid = entry.path().extension() == ".txt" && name != "level.txt" &&
                              name != "level_pos.txt" && name != "dark.txt";
            if (grid) {
                files.push_back(entry.path().string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A file the tool refuses, and how the game reads it.
struct Lenient {
    std::string fault; // a part of the game's message when it refuses, else ""
    Rows board;        // the board it plays when it does not
};

// How the game reads each file the tool refuses. A cell is read as the
// integer its piece begins with (a piece without digits reads as 0), a row
// longer than the first keeps the first row's width, and a board that is
// still unplayable is refused with a message naming what is wrong.
const std::map<std::string, Lenient> kLenientReadings{
    {"cases/blank_only.txt", {"is missing or empty", {}}},
    {"cases/empty.txt", {"is missing or empty", {}}},
    {"cases/letters.txt", {"", {{1, 0, 0}, {0, 3, 0}, {0, 0, 1}}}},
    {"cases/long_row.txt", {"", {{1, 0, 0}, {0, 3, 0}, {0, 0, 1}}}},
    {"cases/negative.txt", {"holds -1; a cell holds 0 to 4", {}}},
    {"cases/one_start.txt", {"1 cell of value 1", {}}},
    {"cases/ragged.txt", {"row 2 has 2 cells, the first row has 3", {}}},
    // Split at tabs only, each line is one piece: 1, 0, 0 down one column.
    {"cases/spaces.txt", {"1 cell of value 1", {}}},
    {"cases/three_starts.txt", {"3 cells of value 1", {}}},
    {"cases/trailing_letters.txt", {"", {{1, 0, 0}, {0, 3, 0}, {0, 0, 1}}}},
    {"cases/value5.txt", {"holds 5; a cell holds 0 to 4", {}}},
    {"broken/2.txt", {"row 2 has 2 cells, the first row has 3", {}}},
    {"broken/3.txt", {"3 cells of value 1", {}}},
};

// "cases/letters.txt" for a fixture, the file name for a shipped level.
std::string shortName(const std::string& path) {
    const fs::path file(path);
    const std::string folder = file.parent_path().filename().string();
    return folder == "cases" || folder == "broken" ? folder + "/" + file.filename().string()
                                                   : file.filename().string();
}

} // namespace

TEST(LevelReaders, EveryBoardTheToolAcceptsIsTheBoardTheGamePlays) {
    OneLevelAssets assets;
    int accepted = 0;
    for (const auto& file : gridFiles()) {
        const levels::ParseResult strict = levels::readGridFile(file);
        if (!strict.grid) {
            continue;
        }
        ++accepted;
        const GameReading game = assets.read(file);
        ASSERT_TRUE(game.board) << shortName(file)
                                << ": the tool accepts it, the game refuses: " << game.fault;
        EXPECT_EQ(*game.board, rowsOf(*strict.grid)) << shortName(file);
    }
    EXPECT_GE(accepted, 100); // the shipped levels at least
}

TEST(LevelReaders, EveryFileTheToolRefusesIsReadByTheGameAsWrittenDown) {
    OneLevelAssets assets;
    std::vector<std::string> refused;
    for (const auto& file : gridFiles()) {
        const levels::ParseResult strict = levels::readGridFile(file);
        if (strict.grid) {
            continue;
        }
        const std::string name = shortName(file);
        refused.push_back(name);
        auto lenient = kLenientReadings.find(name);
        ASSERT_NE(lenient, kLenientReadings.end())
            << name << ": the tool refuses it (" << strict.error << "); how does the game read it?";
        const GameReading game = assets.read(file);
        if (lenient->second.fault.empty()) {
            ASSERT_TRUE(game.board) << name << ": " << game.fault;
            EXPECT_EQ(*game.board, lenient->second.board) << name;
        } else {
            EXPECT_FALSE(game.board) << name << ": the game plays it";
            EXPECT_NE(game.fault.find(lenient->second.fault), std::string::npos)
                << name << ": " << game.fault;
        }
    }
    // Every reading written down is of a file the tool still refuses.
    for (const auto& [name, reading] : kLenientReadings) {
        EXPECT_NE(std::find(refused.begin(), refused.end(), name), refused.end())
            << name << " is accepted by the tool now";
    }
}
