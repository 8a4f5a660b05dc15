// The board as MapInit builds it: the cells and what lies on them, the cell
// size and places, the screen around the board and the item row.
#include "BoardTest.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>

using namespace engine;

namespace {
// A board of `rows` x `columns` candies with the start bottom left and the
// destination top right.
std::string openBoard(int rows, int columns) {
    // Lines are written from r = 0 upward, and the first line is the board's bottom row.
    // openBoard(2, 3) gives 1 0 0 and then 0 0 1, tab-separated: the first 1 becomes the start,
    // the second the destination.
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const bool end = (r == 0 && c == 0) || (r == rows - 1 && c == columns - 1);
            text += std::string(c ? "\t" : "") + (end ? "1" : "0");
        }
        text += "\n";
    }
    return text;
}
} // namespace

TEST_F(BoardTest, ThreeByThreeBoardWithABrickInTheMiddle) {
    writeLevel(3, gridFile({"1 0 0", "0 3 0", "0 0 1"}));
    play(3);

    // The same value 1 stands for both ends in the grid. The first one read becomes the start and
    // the later one the destination.
    EXPECT_EQ(cell({0, 0})->typeName(), "CellReady");
    EXPECT_EQ(cell({2, 2})->typeName(), "CellFinish");
    EXPECT_EQ(cell({1, 1})->typeName(), "CellBlock");
    for (At candy : {At{0, 1}, At{0, 2}, At{1, 0}, At{1, 2}, At{2, 0}, At{2, 1}}) {
        EXPECT_EQ(cell(candy)->typeName(), "CellNormal");
        ASSERT_NE(objectOn(candy), nullptr);
        // The kinds are not fixed by the grid, so the test accepts the whole range 1 to 4 and then
        // demands that the image agrees with the kind stored for that object.
        EXPECT_GE(kindOn(candy), 1);
        EXPECT_LE(kindOn(candy), 4);
        EXPECT_EQ(objectOn(candy)->imageName(), "images/object_" + std::to_string(kindOn(candy)) + ".png");
    }
    // Nine cells less the start, the destination and the brick leave six objects. Both ends must
    // be passed as well, which makes the eight cells below.
    EXPECT_EQ(board().getObjects().size(), 6u);
    EXPECT_EQ(board().getCellsToPass(), 8);
    // The limit is 1.5 for each cell of the grid and the brick counts too: 1.5 * 9 = 13.5.
    EXPECT_FLOAT_EQ(board().getTimeLimit(), 13.5f);

    // The start is the bottom-left cell, taken from the start.
    EXPECT_LT(centre({0, 0}).x, centre({0, 1}).x);
    EXPECT_LT(centre({0, 0}).y, centre({1, 0}).y);
    EXPECT_TRUE(cell({0, 0})->getPassed());
    EXPECT_EQ(board().getCurrentCell(), cell({0, 0}));
    EXPECT_EQ(board().getPath(), std::vector<Vec2>{centre({0, 0})});
    // The start is already counted at the outset, so the eight cells to pass need seven more
    // moves.
    EXPECT_EQ(board().getCellsPassed(), 1);
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 0}));
    EXPECT_EQ(board().getGirlHead()->getPosition(), centre({2, 2}));
    // The drawing order is cells at 2, objects at 3 and heads at 4, so a head standing on a cell
    // covers the object there.
    EXPECT_EQ(board().getBoyHead()->getLocalZOrder(), 4);
    EXPECT_EQ(objectOn({0, 1})->getLocalZOrder(), 3);
    EXPECT_EQ(cell({0, 1})->getLocalZOrder(), 2);
}

TEST_F(BoardTest, BlankLinesAndDoubleTabsBuildTheSameBoard) {
    // This is the grid of the test above with noise added: empty lines, a line of spaces, doubled
    // tabs and a tab at a line's end. None of it may turn into an extra row or an extra zero.
    writeLevel(3, "\n1\t\t0\t0\n   \n0\t3\t\t0\t\n\n0\t0\t1\n\n");
    play(3);
    // The grid is compared as a whole, because a stray empty value would shift the later cells of
    // its row and move the brick or an end.
    EXPECT_EQ(board().getGrid(), (std::vector<std::vector<int>>{{1, 0, 0}, {0, 3, 0}, {0, 0, 1}}));
    EXPECT_EQ(board().getCells().size(), 9u);
    EXPECT_EQ(cell({1, 1})->typeName(), "CellBlock");
    EXPECT_EQ(board().getCellsToPass(), 8);
}

struct CellSizeCase {
    std::string name;
    int rows, columns;
    float cellSize; // the smaller of 0.7 W / columns and 0.6 H / rows, in a 440 x 660 window
};

class CellSizes : public BoardTest, public ::testing::WithParamInterface<CellSizeCase> {};

TEST_P(CellSizes, FitTheBoardToTheWindowAndCentreIt) {
    const auto& size = GetParam();
    writeLevel(7, openBoard(size.rows, size.columns));
    play(7);
    const float d = size.cellSize;
    // The two opposite corners are measured, so a size that drifted along the rows or columns
    // would show up here.
    for (At at : {At{0, 0}, At{size.rows - 1, size.columns - 1}}) {
        Rect box = cell(at)->getBoundingBox();
        EXPECT_NEAR(box.size.width, d, 0.01f);
        EXPECT_NEAR(box.size.height, d, 0.01f);
    }
    // Centred across, its middle at H / 1.8.
    EXPECT_NEAR(centre({0, 0}).x + centre({0, size.columns - 1}).x, 440.0f, 0.01f);
    EXPECT_NEAR((centre({0, 0}).y + centre({size.rows - 1, 0}).y) / 2, 660.0f / 1.8f, 0.01f);
    // Neighbouring centres are exactly one cell size apart, which means the cells touch without a
    // gap or an overlap.
    EXPECT_NEAR(centre({0, 1}).x - centre({0, 0}).x, d, 0.01f);
    EXPECT_FLOAT_EQ(board().getTimeLimit(), 1.5f * static_cast<float>(size.rows * size.columns));
}

// Each case lets one of the two bounds win. For 3 x 3 the width gives 102.67 and the height 132,
// so the width decides; with 5 rows the height gives 79.2 and takes over. 2 x 8 compares 38.5 with
// 198, and 10 x 10 compares 30.8 with 39.6.
INSTANTIATE_TEST_SUITE_P(Cases, CellSizes,
                         ::testing::Values(CellSizeCase{"SquareFromTheWidth", 3, 3, 0.7f * 440 / 3},
                                           CellSizeCase{"TallFromTheHeight", 5, 3, 0.6f * 660 / 5},
                                           CellSizeCase{"WideFromTheWidth", 2, 8, 0.7f * 440 / 8},
                                           CellSizeCase{"TenByTenFromTheWidth", 10, 10, 0.7f * 440 / 10}),
                         CaseName());

TEST_F(BoardTest, BaseImagesMakeACheckerboardOnOddBoardsAndStripesOnEvenOnes) {
    // With three columns the image changes at each step sideways or upward, so (0, 0) and (1, 1)
    // match while the two cells between them differ.
    writeLevel(5, openBoard(2, 3));
    play(5);
    EXPECT_EQ(cell({0, 0})->imageName(), "images/Normal1.png");
    EXPECT_EQ(cell({0, 1})->imageName(), "images/Normal2.png");
    EXPECT_EQ(cell({1, 0})->imageName(), "images/Normal2.png");
    EXPECT_EQ(cell({1, 1})->imageName(), "images/Normal1.png");

    // With four columns the image stays the same along a row and changes from row to row. The
    // second play replaces the layer, so cell() now reads this board.
    writeLevel(6, openBoard(2, 4));
    play(6);
    EXPECT_EQ(cell({0, 1})->imageName(), "images/Normal1.png");
    EXPECT_EQ(cell({1, 0})->imageName(), "images/Normal2.png");
    EXPECT_EQ(cell({1, 3})->imageName(), "images/Normal2.png");
}

struct BonusCase {
    std::string name;
    std::string listLine;
    std::string single, twice;
};

class Bonuses : public BoardTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(Bonuses, ShowDiamondsOnlyOnALevelNeverWon) {
    // In the grid 2 stands for a single bonus and 4 for a double one. The list line decides
    // whether the level counts as won before.
    writeLevel(8, gridFile({"1 2 4 1"}), GetParam().listLine);
    play(8);
    EXPECT_EQ(board().isDiamondLevel(), GetParam().listLine == "0");
    EXPECT_EQ(objectOn({0, 1})->imageName(), GetParam().single);
    EXPECT_EQ(objectOn({0, 2})->imageName(), GetParam().twice);
    // The kinds are the same in all three cases: a win changes the picture on the bonus, not the
    // kind stored for it.
    EXPECT_EQ(kindOn({0, 1}), GamingArcade::kSingleBonus);
    EXPECT_EQ(kindOn({0, 2}), GamingArcade::kDoubleBonus);
    // Bonuses are not required, so the start and the destination are all that is left to pass.
    EXPECT_EQ(board().getCellsToPass(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bonuses,
    ::testing::Values(BonusCase{"NeverWon", "0", "images/diamond.png", "images/diamonds.png"},
                      BonusCase{"WonBefore", "2", "images/coin.png", "images/coins.png"},
                      BonusCase{"ThreeStars", "3", "images/coin.png", "images/coins.png"}),
    CaseName());

TEST_F(BoardTest, TheFrameHoldsTheBoardAndCarriesTheTimeBar) {
    writeLevel(3, gridFile({"1 0 0", "0 3 0", "0 0 1"}));
    play(3);
    Rect first = cell({0, 0})->getBoundingBox();
    Rect last = cell({2, 2})->getBoundingBox();
    // Looks a piece up by its image and returns the first match. A missing piece records a failure
    // and yields an empty box, so the remaining checks still run. The return type must be spelled
    // out, because the braces in the last return give the compiler nothing to deduce from.
    auto piece = [&](const std::string& image) -> Rect {
        for (const auto& child : board().getChildren()) {
            if (child->imageName() == image) {
                return child->getBoundingBox();
            }
        }
        ADD_FAILURE() << image << " is not on the board";
        return {};
    };
    // The first and last cells are opposite corners of the board, so their outer edges are the
    // board's edges. Each frame piece must touch its edge from outside, without covering a cell.
    EXPECT_NEAR(piece("images/popup_top_gameplay.png").minY(), last.maxY(), 0.01f);
    EXPECT_NEAR(piece("images/popup_bottom_gameplay.png").maxY(), first.minY(), 0.01f);
    EXPECT_NEAR(piece("images/popup_left_gameplay.png").maxX(), first.minX(), 0.01f);
    EXPECT_NEAR(piece("images/popup_right_gameplay.png").minX(), last.maxX(), 0.01f);
    EXPECT_NEAR(piece("images/popup_top_gameplay.png").size.height, 0.075f * 660, 0.01f);

    // The bar's base stands on the top bar's middle line, four fifths of its width.
    Rect top = piece("images/popup_top_gameplay.png");
    Rect base = piece("images/score_bar_base.png");
    EXPECT_NEAR(base.minY(), top.midY(), 0.01f);
    EXPECT_NEAR(base.size.width, 0.8f * top.size.width, 0.01f);
    // Empty at the start: the left cap on the base's left edge, the right cap against it.
    Rect left = piece("images/score_bar_1.png");
    EXPECT_NEAR(left.minX(), base.minX(), 0.01f);
    // The stretchable middle of the bar has no width yet, which is how an empty bar is drawn.
    EXPECT_FLOAT_EQ(board().getTimeBarMiddle()->getScaleX(), 0);
    // Star marks one third, two thirds and all the way along, hanging from the bar's middle.
    EXPECT_NEAR(board().getStarMark(3)->getPositionX(), base.minX() + base.size.width / 3, 0.01f);
    EXPECT_NEAR(board().getStarMark(2)->getPositionX(), base.minX() + 2 * base.size.width / 3, 0.01f);
    EXPECT_NEAR(board().getStarMark(1)->getPositionX(), base.maxX(), 0.01f);
    EXPECT_NEAR(board().getStarMark(1)->getBoundingBox().maxY(), base.midY(), 0.01f);

    // The idle character in the bottom right corner, a third of the window
    // wide, the ground in front of it across the window.
    Rect ground = piece("images/BG_2.png");
    Rect character = piece("images/anim/char1/0.png");
    EXPECT_NEAR(ground.size.width, 440, 0.01f);
    EXPECT_NEAR(ground.minY(), 0, 0.01f);
    EXPECT_NEAR(character.size.width, 440.0f / 3, 0.01f);
    EXPECT_NEAR(character.minY(), 0, 0.01f);
    EXPECT_GT(character.midX(), 220);
    EXPECT_NEAR(piece("images/BG.jpg").size.width, 440, 0.01f);

    // The captions wait unseen over the girl.
    auto captions =
        std::count_if(board().getChildren().begin(), board().getChildren().end(), [&](const auto& child) {
            return child->text() && (*child->text() == "18+" || *child->text() == "not for child");
        });
    // The count comes first because the loop below would pass without checking anything if the
    // captions were missing.
    EXPECT_EQ(captions, 2);
    for (const auto& child : board().getChildren()) {
        if (child->text() && (*child->text() == "18+" || *child->text() == "not for child")) {
            // A scale of zero keeps the captions out of sight although they are already children
            // of the board.
            EXPECT_EQ(child->getScaleX(), 0);
            EXPECT_EQ(child->getPositionX(), board().getGirlHead()->getPositionX());
            EXPECT_EQ(child->getLocalZOrder(), 9);
        }
    }
}

TEST_F(BoardTest, TheIdleCharacterPlaysOneAnimationAfterSevenToFifteenSeconds) {
    // The 5 x 5 board has a time limit of 1.5 * 25 = 37.5, well beyond the 17 seconds played
    // below.
    writeLevel(5, openBoard(5, 5));
    play(5);
    Sprite* character = nullptr;
    for (const auto& child : board().getChildren()) {
        // The character is picked by its drawing order of 20 and kept by pointer, since its image
        // changes during the animation and could not identify it later.
        if (child->getLocalZOrder() == 20) {
            character = dynamic_cast<Sprite*>(child.get());
        }
    }
    ASSERT_NE(character, nullptr);
    // A negative value means no movement seen so far. If the character stays still for the whole
    // run, the lower bound of 7 fails.
    double firstMove = -1;
    // 17 seconds at 60 frames each are 1020 frames, enough for the longest wait and the animation
    // after it.
    for (int frame = 1; frame <= 17 * 60; ++frame) {
        runFrames(1);
        // The first frame showing another image marks the start; later image changes must not
        // overwrite that time.
        if (firstMove < 0 && character->imageName() != "images/anim/char1/0.png") {
            firstMove = frame / 60.0;
        }
    }
    EXPECT_GE(firstMove, 7.0);
    // The upper bound leaves 0.3 seconds, or 18 frames, beyond the longest wait of 15 for the
    // first new image to appear.
    EXPECT_LE(firstMove, 15.3);
    // Back on the first image with no action left, the character has finished and has no further
    // animation waiting.
    EXPECT_EQ(character->imageName(), "images/anim/char1/0.png");
    EXPECT_EQ(character->getNumberOfRunningActions(), 0);
}

struct ItemRowCase {
    std::string name;
    int highestOpenLevel; // 0: every level completed
    bool undo, reset, hammer;
};

class ItemRow : public BoardTest, public ::testing::WithParamInterface<ItemRowCase> {};

TEST_P(ItemRow, ShowsTheItemsTaughtSoFar) {
    const auto& row = GetParam();
    writeLevel(2, gridFile({"1 0 1"}));
    std::vector<int> stars(100, 3);
    if (row.highestOpenLevel > 0) {
        // Levels from the highest open one onward are locked with -1, then that level itself is
        // set to 0, open but not won. For 5, levels 1 to 4 keep three stars, level 5 gets 0 and
        // levels 6 to 100 stay at -1.
        std::fill(stars.begin() + row.highestOpenLevel - 1, stars.end(), -1);
        stars[static_cast<std::size_t>(row.highestOpenLevel - 1)] = 0;
    }
    record().stars = stars;
    // Every item is in stock, so a hidden count can only come from an item not taught yet and not
    // from one used up.
    record().undoCount = record().resetCount = record().hammerCount = 3;
    // All cases play level 2, so the differences between them come from the stars in the record
    // and not from the level on the screen.
    play(2);
    // An item counts as shown when its whole button lies between the window's left and right
    // edges; the test does not look at the height.
    auto onScreen = [](const ButtonX* button) {
        Rect box = button->getBoundingBox();
        return box.minX() >= 0 && box.maxX() <= 440;
    };
    EXPECT_EQ(onScreen(board().getUndoButton()), row.undo);
    EXPECT_EQ(onScreen(board().getResetButton()), row.reset);
    EXPECT_EQ(onScreen(board().getHammerButton()), row.hammer);
    EXPECT_TRUE(onScreen(board().getPauseButton()));
    EXPECT_GT(board().getPauseButton()->getPositionY(), 600);

    // Nothing of the tray shows before the first item is taught, and every
    // count shown lies inside the window.
    const Sprite* tray = board().getItemBorder();
    // The tray may be absent in two ways, made invisible or moved out past the left edge. It goes
    // with undo because that is the first item taught.
    EXPECT_EQ(tray->isVisible() && tray->getBoundingBox().maxX() > 0, row.undo);
    for (const Label* count :
         {board().getUndoCountLabel(), board().getResetCountLabel(), board().getHammerCountLabel()}) {
        if (count->isVisible()) {
            const Rect box = count->getBoundingBox();
            EXPECT_GE(box.minX(), 0) << count->getString();
            EXPECT_GE(box.minY(), 0) << count->getString();
            EXPECT_LE(box.maxX(), 440) << count->getString();
        }
    }
    EXPECT_EQ(board().getUndoCountLabel()->isVisible(), row.undo);
    EXPECT_EQ(board().getHammerCountLabel()->isVisible(), row.hammer);
}

// Undo appears at level 5, reset at 15 and the hammer at 20. Each threshold is tested on the level
// before it and on the level itself, so a shift by one is caught.
INSTANTIATE_TEST_SUITE_P(Cases, ItemRow,
                         ::testing::Values(ItemRowCase{"Level1", 1, false, false, false},
                                           ItemRowCase{"Level4", 4, false, false, false},
                                           ItemRowCase{"Level5", 5, true, false, false},
                                           ItemRowCase{"Level14", 14, true, false, false},
                                           ItemRowCase{"Level15", 15, true, true, false},
                                           ItemRowCase{"Level19", 19, true, true, false},
                                           ItemRowCase{"Level20", 20, true, true, true},
                                           ItemRowCase{"EveryLevelDone", 0, true, true, true}),
                         CaseName());

// The pause sign is a double quote stretched tall: wherever the font hangs
// the quote in its line, the sign must land on the middle of its button.
TEST_F(BoardTest, ThePauseSignSitsOnTheMiddleOfItsButton) {
    writeLevel(2, gridFile({"1 0 1"}));
    play(2);
    const Label* sign = labelReading(board(), "\"");
    ASSERT_NE(sign, nullptr);
    // Without drawn ink there would be no meaningful centre to compare, so the test stops here if
    // the glyph is empty.
    ASSERT_GT(sign->getInkBox().size.width, 0) << "the built font draws the quote";
    // The button's place is taken in window coordinates to match the ink centre, which is measured
    // in the window too.
    Vec2 button = board().getPauseButton()->worldPosition();
    EXPECT_NEAR(inkCentreInWindow(*sign).x, button.x, 1.5f);
    EXPECT_NEAR(inkCentreInWindow(*sign).y, button.y, 1.5f);
}

TEST_F(BoardTest, UsedUpItemsLookPressedAndShowNoCount) {
    writeLevel(2, gridFile({"1 0 1"}));
    record().stars = std::vector<int>(100, 3); // every item taught
    record().undoCount = 0;
    // Reset stays in stock between two used-up items, so the test also shows that one empty count
    // does not affect its neighbours.
    record().resetCount = 2;
    record().hammerCount = 0;
    play(2);
    EXPECT_TRUE(board().getUndoButton()->touchingFlag());
    EXPECT_FALSE(board().getUndoCountLabel()->isVisible());
    EXPECT_FALSE(board().getResetButton()->touchingFlag());
    EXPECT_TRUE(board().getResetCountLabel()->isVisible());
    EXPECT_EQ(board().getResetCountLabel()->getString(), "2");
    // The hammer never starts pressed: lifting the finger on it opens the shop.
    EXPECT_FALSE(board().getHammerButton()->touchingFlag());
    EXPECT_FALSE(board().getHammerCountLabel()->isVisible());
}
