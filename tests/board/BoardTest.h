#pragma once
// A level of the test's own on a built board: grid files written into the
// asset overlay, the layer made with create + MapInit and run in its own
// scene, touches on the cells' centres, and a balance file whose rewards are
// easy to tell apart.

#include "GameTest.h"
#include "board/GamingArcade.h"
#include "player/Database.h"
#include "screens/ResultScreen.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// A grid file from rows written as "1 0 3": the first row is the bottom row
// of the board, values are joined by tabs.
std::string gridFile(std::initializer_list<std::string> rows);

// A cell by row (from the bottom) and column (from the left).
struct At {
    int row;
    int column;
};

class BoardTest : public GameTest {
  protected:
    // Rewards of the fixture's balance: a kind-1 candy pays 10 to 20 coins,
    // kinds 2, 3, 4 pay 30, 40, 50; the single and double bonus pay 1 and 2
    // diamonds on a level never won, else 70 and 80 coins.
    static constexpr int kCandyCoins[5] = {0, 10, 30, 40, 50};
    static constexpr int kCandyCoinsMost = 20;
    static constexpr int kSingleDiamonds = 1, kDoubleDiamonds = 2, kSingleCoins = 70, kDoubleCoins = 80;

    void SetUp() override;

    // The level's grid file and a level list whose line for it is `listLine`
    // ("0": never won; the levels before it are won, the ones after locked).
    void writeLevel(int level, const std::string& grid, const std::string& listLine = "0");
    // Builds the level on `layer` (a GamingArcade by default) and runs it as the scene.
    GamingArcade* play(int level, engine::Ptr<GamingArcade> layer = nullptr);
    GamingArcade& board() const { return *layer_; }

    engine::Vec2 centre(At cell) const;
    Cell* cell(At at) const;
    engine::Sprite* objectOn(At at) const;
    int kindOn(At at) const;

    // One finger: down on the first cell, moving over the rest, up on the last.
    void draw(std::initializer_list<At> cells);
    void tapCell(At at) { tap(centre(at)); }
    void tapNode(const engine::Node* node);
    // Frames until the boy stands still at the end of the path (at most `limit`).
    void waitForBoy(int limit = 600);

    // The result popup on the running scene, or null.
    ResultScreen* result() const;
    // Effects played since the last call, by file name.
    std::vector<std::string> effects();
    static Database& record() { return *Database::getInstance(); }

  private:
    engine::Ptr<GamingArcade> layer_;
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
