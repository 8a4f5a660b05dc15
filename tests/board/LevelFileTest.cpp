// Reading and checking level files: what a board is built from, and the
// broken files that are turned away before anything is built or spent.
#include "BoardTest.h"

#include "board/LevelFile.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "lessons/PlayLayerChoice.h"
#include "screens/PlayLayerScreens.h"

using namespace engine;

// Lines that are empty or hold only blanks give no row, and a run of tabs separates two values
// just as one tab does, without an empty value between them.
TEST(LevelGrid, BlankLinesSpacesAndRunsOfTabsChangeNothing) {
    const std::vector<std::vector<int>> plain = parseGrid({"1\t0\t0", "0\t3\t0", "0\t0\t1"});
    const std::vector<std::vector<int>> messy =
        parseGrid({"", "  \t ", "\t1\t\t0\t0\t", "", "0\t3\t\t\t0", " \t", "0\t0\t1  ", ""});
    EXPECT_EQ(messy, plain);
    // Comparing the two grids alone would also pass if both were misread in the same way, so the
    // values are pinned too.
    EXPECT_EQ(plain, (std::vector<std::vector<int>>{{1, 0, 0}, {0, 3, 0}, {0, 0, 1}}));
}

// Parsing turns nothing away: "1x" gives 1 and "abc", with no leading digits, gives 0. The -3
// comes through as it is, since the range of values is checked later, by findGridFault().
TEST(LevelGrid, PiecesReadAsTheirLeadingIntegers) {
    EXPECT_EQ(parseGrid({"1x\t+2\t-3\tabc"}), (std::vector<std::vector<int>>{{1, 2, -3, 0}}));
}

namespace {
// A board of candies with the start in the first cell and the destination in the last.
std::vector<std::vector<int>> boardOf(int rows, int columns) {
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(rows),
                                       std::vector<int>(static_cast<std::size_t>(columns), 0));
    // Needs at least two cells: on a 1 by 1 board both writes would hit the same cell and leave a
    // single end.
    grid.front().front() = 1;
    grid.back().back() = 1;
    return grid;
}
} // namespace

struct GridCase {
    std::string name;
    std::vector<std::vector<int>> grid;
    std::string fault; // "" when the grid can be played
};

class GridFaults : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridFaults, NameWhatIsWrong) {
    auto fault = findGridFault(GetParam().grid);
    if (GetParam().fault.empty()) {
        // The message is streamed only when the check fails, that is when there is a fault to
        // dereference.
        EXPECT_FALSE(fault) << *fault;
    } else {
        ASSERT_TRUE(fault);
        EXPECT_EQ(*fault, GetParam().fault);
    }
}

// Messages count rows and cells from 1, so the 5 in {{1, 0}, {5, 1}} is at row 2, cell 1. The
// first row sets the width: a shorter row is a fault, while a longer one is cut. In {{1, 0}, {0,
// 1, 7, 1}} the 7 and the last 1 are dropped before the values and the ends are checked, and a
// later row of 14 values does not count as 14 columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridFaults,
    ::testing::Values(
        GridCase{"Playable", {{1, 0, 2}, {3, 4, 1}}, ""},
        GridCase{"LongerRowKeepsItsFirstValues", {{1, 0}, {0, 1, 7, 1}}, ""},
        GridCase{"NoRows", {}, "it has no rows."},
        GridCase{"ShortRow",
                 {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 1}},
                 "row 3 has 4 cells, the first row has 5."},
        GridCase{"OneEnd",
                 {{1, 0}, {0, 0}},
                 "it has 1 cell of value 1; a level needs exactly two, the start and the destination."},
        GridCase{"ThreeEnds",
                 {{1, 1}, {0, 1}},
                 "it has 3 cells of value 1; a level needs exactly two, the start and the destination."},
        GridCase{"ValueAboveFour", {{1, 0}, {5, 1}}, "row 2, cell 1 holds 5; a cell holds 0 to 4."},
        GridCase{"NegativeValue", {{1, -1, 1}}, "row 1, cell 2 holds -1; a cell holds 0 to 4."},
        GridCase{"TwelveByTwelve", boardOf(12, 12), ""},
        GridCase{"ThirteenRows", boardOf(13, 2), "it has 13 rows; a board has at most 12."},
        GridCase{"ThirteenColumns", boardOf(1, 13), "it has 13 columns; a board has at most 12."},
        GridCase{"LongLaterRowKeepsItsColumns", {{1, 0}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, ""}),
    CaseName());

// A broken level is refused where the game opens it: a message box names the
// level and the fault, no board is built and no life is spent. Level 112 has
// no grid file among the shipped ones.
namespace {
std::string repeatedRows(int rows, const std::string& row) {
    std::string file;
    for (int r = 0; r < rows; ++r) {
        file += row + "\n";
    }
    return file;
}
} // namespace

struct RefusedCase {
    std::string name;
    std::string grid; // "missing": no grid file at all
    // Level n needs at least n lines: with 111 there is none for level 112.
    int listLines;    // lines in the level list
    std::string message;
};

class RefusedLevels : public BoardTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLevels, ShowAMessageAndSpendNoLife) {
    const RefusedCase& refused = GetParam();
    std::string list;
    for (int line = 0; line < refused.listLines; ++line) {
        list += "0\n";
    }
    // With listLines at 0 this still writes the list, as an empty file.
    writeAsset("Map/level.txt", list);
    if (refused.grid != "missing") {
        writeAsset("Map/112.txt", refused.grid);
    }
    const int lives = record().getLife();

    // The level is refused on both ways in, through the scene and straight through MapInit(), and
    // each shows its own message box, hence the two messages expected below.
    EXPECT_FALSE(createPlayScene(112, playLayerScreens()));
    auto layer = GamingArcade::create();
    EXPECT_FALSE(layer->MapInit(112));
    // No cells and no background: the fault is found before the layer builds anything.
    EXPECT_TRUE(layer->getCells().empty());
    EXPECT_EQ(layer->getChildByName("background"), nullptr);

    ASSERT_EQ(shownMessages().size(), 2u);
    EXPECT_EQ(shownMessages()[0].title, "Level 112");
    EXPECT_EQ(shownMessages()[0].text, "Level 112 cannot be played: " + refused.message);
    // Gives a life taken on a later frame, rather than at once, the chance to show.
    runFrames(2);
    EXPECT_EQ(record().getLife(), lives);
}

// A missing file, an empty one and one of blank lines only share one message, as none of them
// yields a row. "TooManyRows" has 1 + 11 + 1 = 13 rows, one above the limit, with both ends in
// place so that the row count is its only fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevels,
    ::testing::Values(
        RefusedCase{"MissingGrid", "missing", 120, "Map/112.txt is missing or empty."},
        RefusedCase{"EmptyGrid", "", 120, "Map/112.txt is missing or empty."},
        RefusedCase{"OnlyBlankLines", "\n \t\n\n", 120, "Map/112.txt is missing or empty."},
        RefusedCase{"RaggedRows", gridFile({"1 0 0 0 0", "0 0 0 0 0", "0 0 0 1"}), 120,
                    "Map/112.txt: row 3 has 4 cells, the first row has 5."},
        RefusedCase{"NoDestination", gridFile({"1 0", "0 0"}), 120,
                    "Map/112.txt: it has 1 cell of value 1; a level needs exactly two, the start and "
                    "the destination."},
        RefusedCase{"UnknownValue", gridFile({"1 0", "9 1"}), 120,
                    "Map/112.txt: row 2, cell 1 holds 9; a cell holds 0 to 4."},
        RefusedCase{"TooManyRows", "1\t0\n" + repeatedRows(11, "0\t0") + "0\t1\n", 120,
                    "Map/112.txt: it has 13 rows; a board has at most 12."},
        RefusedCase{"ListWithoutTheLevel", gridFile({"1 0 1"}), 111, "Map/level.txt has no line for it."},
        RefusedCase{"NoListAtAll", gridFile({"1 0 1"}), 0, "Map/level.txt has no line for it."}),
    CaseName());

TEST_F(BoardTest, TheCommandLineSceneHoldsThePlayLayerAsGaming) {
    writeLevel(4, gridFile({"1 0 1"}));
    auto scene = createPlayScene(4, playLayerScreens());
    ASSERT_TRUE(scene);
    // The layer is looked up by name, so renaming the "gaming" child breaks this lookup.
    auto* layer = dynamic_cast<GamingArcade*>(scene->getChildByName("gaming"));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getLevel(), 4);
    EXPECT_EQ(layer->getCells().size(), 3u);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(BoardTest, ALayerWithoutABoardSitsStillInAScene) {
    // A refused level's layer put on show by mistake neither plays nor claims touches.
    auto layer = GamingArcade::create();
    // The refusal leaves the layer without cells, yet it is still a valid node that a scene can
    // hold and run.
    ASSERT_FALSE(layer->MapInit(112));
    auto scene = Scene::create();
    scene->addChild(layer, 0, "gaming");
    director().runWithScene(scene);
    // Frames run both before and after the input, so neither the updates nor the handling of the
    // tap and Back may rely on a board being there.
    runFrames(3);
    tap({220, 330});
    pressBack();
    runFrames(3);
    EXPECT_EQ(record().getLife(), 5);
}
