// The board's rules played without a window: moves, the dead end, undo,
// reset, the hammer, collecting and the boy's walk on a small board.
#include "board/BoardModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
using Square = BoardModel::Square;

// Row 2:  candy  candy  candy
// Row 1:  girl   brick  coin
// Row 0:  boy    candy  candy
// A ring around the brick; the candies get kinds 1, 2, 3, 4, 1 in the cells' order.
class BoardModelTest : public ::testing::Test {
  protected:
    // The kinds are handed out in the order the candies are built: (0, 1) gets 1, (0, 2) gets 2,
    // (2, 0) gets 3, (2, 1) gets 4 and (2, 2) gets 1.
    BoardModelTest() : board_(grid(), drawKinds({1, 2, 3, 4, 1})) {}

    // The first inner list is the bottom row. The 9 is a fourth value in a board of three columns
    // and must be dropped.
    static std::vector<std::vector<int>> grid() { return {{1, 0, 0}, {1, 3, 2, 9}, {0, 0, 0}}; }
    static std::function<int()> drawKinds(std::vector<int> kinds) {
        // The counter lives inside the lambda, which is why it is mutable. A sixth draw would make
        // at() throw, so a board that asks for more kinds than it has candies fails.
        return [kinds, next = std::size_t{0}]() mutable { return kinds.at(next++); };
    }
    int at(int row, int column) const { return board_.cellAt(row, column); }
    // Enters the cells in turn, each of which must be accepted.
    void walk(std::initializer_list<std::pair<int, int>> cells) {
        for (auto [row, column] : cells) {
            // A failed ASSERT leaves this helper but not the test that called it, so later checks
            // of that test still run.
            ASSERT_TRUE(board_.enter(at(row, column)).accepted) << row << "," << column;
        }
    }
    std::vector<int> cells(std::initializer_list<std::pair<int, int>> list) const {
        std::vector<int> out;
        for (auto [row, column] : list) {
            out.push_back(at(row, column));
        }
        return out;
    }

    BoardModel board_;
};

TEST_F(BoardModelTest, IsBuiltFromTheGridRowByRowFromTheBottom) {
    EXPECT_EQ(board_.rows(), 3);
    EXPECT_EQ(board_.columns(), 3); // the middle row's extra value is not a square
    // Cells are numbered row by row: 2 * 3 + 1 = 7. A place outside the grid gives -1 and not the
    // number of some other cell.
    EXPECT_EQ(board_.cellAt(2, 1), 7);
    EXPECT_EQ(board_.cellAt(3, 0), -1);
    EXPECT_EQ(board_.cellAt(0, -1), -1);
    EXPECT_EQ(board_.squareOf(at(0, 0)), Square::Start);
    EXPECT_EQ(board_.squareOf(at(1, 0)), Square::Destination);
    EXPECT_EQ(board_.squareOf(at(1, 1)), Square::Brick);
    EXPECT_EQ(board_.objectOn(at(1, 2)), BoardModel::kSingleBonus);
    const std::vector<int> kinds{board_.objectOn(at(0, 1)), board_.objectOn(at(0, 2)),
                                 board_.objectOn(at(2, 0)), board_.objectOn(at(2, 1)),
                                 board_.objectOn(at(2, 2))};
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 1}));
    // Five candies, the start and the destination; the bonus is not required.
    EXPECT_EQ(board_.cellsToPass(), 7);
    EXPECT_EQ(board_.cellsPassed(), 1);
    EXPECT_TRUE(board_.isPassed(at(0, 0)));
    EXPECT_EQ(board_.path(), cells({{0, 0}}));
}

TEST_F(BoardModelTest, TakesOnlyAnUnpassedNeighbourThatIsNoBrick) {
    // The path now ends on (0, 1), and every case below is judged from there.
    walk({{0, 1}});
    struct Case {
        int row, column;
        bool accepted;
    } cases[] = {
        {0, 0, false}, // the start, passed from the beginning
        {0, 1, false}, // passed already
        {2, 1, false}, // two steps away
        {1, 2, false}, // diagonal
        {1, 1, false}, // a brick beside the end of the path
        {0, 2, true},  // beside the end of the path
    };
    for (const auto& test : cases) {
        // canEnter asks without moving, so the cases do not influence each other and the path is
        // still two cells long afterwards.
        EXPECT_EQ(board_.canEnter(at(test.row, test.column)), test.accepted)
            << test.row << "," << test.column;
    }
    EXPECT_FALSE(board_.enter(at(1, 1)).accepted);
    EXPECT_EQ(board_.path(), cells({{0, 0}, {0, 1}}));
}

TEST_F(BoardModelTest, EachEnteredCellTellsWhatItEarnsAndWhatItCovers) {
    const BoardModel::Entry candy = board_.enter(at(0, 1));
    EXPECT_TRUE(candy.accepted);
    // The first kind drawn went to (0, 1), so entering it reports kind 1.
    EXPECT_EQ(candy.object, 1);
    EXPECT_EQ(board_.cellsPassed(), 2);
    walk({{0, 2}});
    // A bonus pays but covers nothing.
    EXPECT_EQ(board_.enter(at(1, 2)).object, BoardModel::kSingleBonus);
    EXPECT_EQ(board_.cellsPassed(), 3);
    EXPECT_FALSE(board_.isDestinationEntered());
    // The girl may be entered early; the level is then lost on arrival.
    board_.reset();
    walk({{1, 0}});
    EXPECT_TRUE(board_.isDestinationEntered());
    EXPECT_EQ(board_.cellsPassed(), 2);
    // The start and the girl make two of the seven cells required.
    EXPECT_FALSE(board_.isAllCovered());
    EXPECT_EQ(board_.currentCell(), at(1, 0));
}

TEST_F(BoardModelTest, APathWithNowhereToGoIsADeadEndAndTheWholeRingCoversAll) {
    // Smashing (2, 0) breaks the ring next to the girl, so the path that ends on (2, 1) has no
    // free neighbour left.
    board_.smash(at(2, 0));
    walk({{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}});
    EXPECT_TRUE(board_.isDeadEnd()) << "a brick below, a smashed and a passed cell beside";
    // The reset also brings the smashed candy back; without it the second walk could not enter (2,
    // 0).
    board_.reset();
    walk({{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}});
    EXPECT_FALSE(board_.isDeadEnd());
    // Six cells are covered here, the start and five candies. The girl is the seventh and
    // completes the count.
    EXPECT_FALSE(board_.isAllCovered());
    walk({{1, 0}});
    EXPECT_FALSE(board_.isDeadEnd()) << "the girl is never a dead end";
    EXPECT_TRUE(board_.isAllCovered());
}

TEST_F(BoardModelTest, FreeNeighboursCountWalkableSquaresAndTheGirlOnly) {
    EXPECT_EQ(board_.freeNeighbours(at(0, 0)), 2) << "the girl counts";
    EXPECT_EQ(board_.freeNeighbours(at(0, 1)), 1) << "the start and the brick do not";
    EXPECT_EQ(board_.freeNeighbours(at(2, 0)), 2) << "nor the edges";
    walk({{0, 1}, {0, 2}});
    // The start and (0, 2) are passed and the brick is closed, so nothing remains around (0, 1).
    // From (0, 2) the bonus above is still free.
    EXPECT_EQ(board_.freeNeighbours(at(0, 1)), 0);
    EXPECT_EQ(board_.freeNeighbours(at(0, 2)), 1);
    EXPECT_EQ(board_.freeNeighbours(-1), 0);
}

TEST_F(BoardModelTest, UndoTakesTheLastCellBackAndPutsItsObjectBack) {
    EXPECT_EQ(board_.undo(), std::nullopt) << "the start alone stays";
    walk({{0, 1}, {0, 2}});
    // The first candy is collected before the undo, so the checks below show that even an object
    // already taken returns to the board.
    ASSERT_TRUE(board_.collect(at(0, 1)));
    EXPECT_EQ(board_.undo(), at(0, 2));
    EXPECT_EQ(board_.undo(), at(0, 1));
    EXPECT_EQ(board_.path(), cells({{0, 0}}));
    // The undone cells are kept in the order they were taken back, last one first, which is the
    // order the boy needs for walking back.
    EXPECT_EQ(board_.undonePath(), cells({{0, 2}, {0, 1}}));
    EXPECT_FALSE(board_.isPassed(at(0, 1)));
    EXPECT_TRUE(board_.isObjectOnBoard(at(0, 1)));
    EXPECT_EQ(board_.cellsPassed(), 1);
    // A new move forgets what undo took.
    walk({{0, 1}});
    EXPECT_TRUE(board_.undonePath().empty());
}

TEST_F(BoardModelTest, UndoingTheGirlLetsThePathGoOn) {
    walk({{1, 0}});
    board_.undo();
    EXPECT_FALSE(board_.isDestinationEntered());
    EXPECT_EQ(board_.cellsPassed(), 1);
    EXPECT_TRUE(board_.canEnter(at(1, 0)));
}

TEST_F(BoardModelTest, ResetLeavesTheStartAloneWithEveryObjectBack) {
    walk({{0, 1}, {0, 2}});
    // One candy is collected and another smashed, so the reset has to restore objects removed in
    // two different ways.
    board_.collect(at(0, 1));
    board_.smash(at(2, 0));
    board_.reset();
    EXPECT_EQ(board_.path(), cells({{0, 0}}));
    EXPECT_TRUE(board_.undonePath().empty());
    EXPECT_EQ(board_.cellsPassed(), 1);
    for (int cell = 0; cell < board_.cellCount(); ++cell) {
        EXPECT_EQ(board_.isPassed(cell), cell == board_.startCell()) << cell;
        // An object must lie on exactly those cells that were built with one; the start, the girl
        // and the brick stay empty.
        EXPECT_EQ(board_.isObjectOnBoard(cell), board_.objectOn(cell) != BoardModel::kNoObject) << cell;
    }
}

TEST_F(BoardModelTest, TheHammerSmashesOnlyAnUncoveredObject) {
    walk({{0, 1}});
    struct Case {
        int row, column;
        int smashed;
        int cellsPassed;
    } cases[] = {
        {2, 0, 3, 3},                        // a candy: covered from now on
        {1, 2, BoardModel::kSingleBonus, 3}, // a bonus pays, covers nothing
        {2, 0, BoardModel::kNoObject, 3},    // smashed already
        {0, 1, BoardModel::kNoObject, 3},    // on the path
        {1, 1, BoardModel::kNoObject, 3},    // a brick
        {0, 0, BoardModel::kNoObject, 3},    // the start
        {1, 0, BoardModel::kNoObject, 3},    // the girl
    };
    for (const auto& test : cases) {
        EXPECT_EQ(board_.smash(at(test.row, test.column)), test.smashed) << test.row << "," << test.column;
        EXPECT_EQ(board_.cellsPassed(), test.cellsPassed) << test.row << "," << test.column;
    }
    // A smashed cell counts as passed without being on the path, so the finger cannot enter it any
    // more.
    EXPECT_TRUE(board_.isPassed(at(2, 0)));
    EXPECT_FALSE(board_.isObjectOnBoard(at(2, 0)));
    EXPECT_EQ(board_.smash(-1), BoardModel::kNoObject);
}

TEST_F(BoardModelTest, TheBoyCollectsOnlyOnCoveredCellsAndOnce) {
    EXPECT_FALSE(board_.collect(at(0, 1))) << "not on the path yet";
    walk({{0, 1}});
    EXPECT_TRUE(board_.collect(at(0, 1)));
    EXPECT_FALSE(board_.collect(at(0, 1)));
    EXPECT_FALSE(board_.collect(at(0, 0))) << "nothing lies on the start";
}

TEST_F(BoardModelTest, TheBoyWalksThePathAndBackOverWhatUndoTook) {
    walk({{0, 1}, {0, 2}, {1, 2}});
    // Asks for the next step and reports it to the board at once, as the board has to know where
    // the boy has been. An empty answer means he stays.
    auto stepFrom = [this](int standing) {
        std::optional<int> next = board_.nextBoyStep(standing);
        if (next) {
            board_.stepBoy(*next);
        }
        return next;
    };
    EXPECT_EQ(stepFrom(at(0, 0)), at(0, 1));
    EXPECT_EQ(stepFrom(at(0, 1)), at(0, 2));
    EXPECT_EQ(stepFrom(at(0, 2)), at(1, 2));
    EXPECT_EQ(stepFrom(at(1, 2)), std::nullopt) << "at the end of the path";
    // Two undos leave the start and (0, 1) on the path, with (1, 2) and then (0, 2) taken back
    // while the boy still stands on (1, 2).
    board_.undo();
    board_.undo();
    EXPECT_EQ(stepFrom(at(1, 2)), at(0, 2)) << "the last cell undone leads to the next undone";
    EXPECT_EQ(stepFrom(at(0, 2)), at(0, 1)) << "the first cell undone leads to the path's end";
    EXPECT_EQ(stepFrom(at(0, 1)), std::nullopt);
}

TEST_F(BoardModelTest, ABoyCaughtOffThePathGoesBackTheWayHeCame) {
    walk({{0, 1}});
    board_.stepBoy(at(0, 1)); // on his way into (0, 1) ...
    board_.undo();            // ... which is taken back
    // The new move forgets the undone cells, so (0, 1) is now on neither list and the boy has to
    // return by his own last step.
    walk({{1, 0}});           // and the finger draws on elsewhere
    EXPECT_EQ(board_.nextBoyStep(at(0, 1)), at(0, 0));
    board_.stepBoy(at(0, 0));
    // Once he is back on the path he follows it again, here to the girl at (1, 0).
    EXPECT_EQ(board_.nextBoyStep(at(0, 0)), at(1, 0));
    board_.reset();
    EXPECT_EQ(board_.nextBoyStep(at(0, 0)), std::nullopt);
}

TEST_F(BoardModelTest, AWalkingQueueGivesItsCellsInTurnAndLeavesThePathAlone) {
    EXPECT_EQ(board_.takeNextWalk(), std::nullopt);
    // The queue accepts cells that are not neighbours, such as (0, 1) followed by (2, 2); it does
    // not apply the rules for drawing a path.
    for (int cell : cells({{0, 0}, {0, 1}, {2, 2}})) {
        board_.queueWalk(cell);
    }
    EXPECT_EQ(board_.takeNextWalk(), at(0, 0));
    EXPECT_EQ(board_.walkQueue(), cells({{0, 1}, {2, 2}}));
    board_.clearWalkQueue();
    EXPECT_EQ(board_.takeNextWalk(), std::nullopt);
    EXPECT_EQ(board_.path(), cells({{0, 0}}));
    EXPECT_FALSE(board_.isPassed(at(0, 1)));
}

TEST(BoardModel, AnEmptyBoardRefusesEverything) {
    BoardModel empty;
    EXPECT_EQ(empty.cellCount(), 0);
    // With no path there is no current cell, and -1 says so.
    EXPECT_EQ(empty.currentCell(), -1);
    EXPECT_FALSE(empty.enter(0).accepted);
    EXPECT_EQ(empty.undo(), std::nullopt);
    // A dead end needs a path that got stuck, so a board without one does not report it.
    EXPECT_FALSE(empty.isDeadEnd());
    EXPECT_EQ(empty.nextBoyStep(0), std::nullopt);
}
} // namespace
