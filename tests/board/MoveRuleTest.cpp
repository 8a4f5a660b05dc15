// The finger draws the path under the move rule; the boy walks it one cell
// per 0.1 s and collects what lies on each cell.
#include "BoardTest.h"

#include "engine/ParticleSystem.h"

using namespace engine;

namespace {
// Start bottom left, destination top right, a brick beside it.
//   r2: 0 0 1
//   r1: 0 0 3
//   r0: 1 0 0
const std::string kCorner = gridFile({"1 0 0", "0 0 3", "0 0 1"});
} // namespace

struct IgnoredTap {
    std::string name;
    std::vector<At> before; // the path drawn first, from the start
    At tap;
};

class IgnoredTaps : public BoardTest, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(IgnoredTaps, LeaveThePathAsItWas) {
    writeLevel(3, kCorner);
    play(3);
    for (At at : GetParam().before) {
        tapCell(at);
    }
    const auto path = board().getPath();
    const int covered = board().getCellsPassed();
    Cell* current = board().getCurrentCell();

    tapCell(GetParam().tap);
    EXPECT_EQ(board().getPath(), path);
    EXPECT_EQ(board().getCellsPassed(), covered);
    EXPECT_EQ(board().getCurrentCell(), current);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredTaps,
                         ::testing::Values(IgnoredTap{"TwoAway", {}, {0, 2}},
                                           IgnoredTap{"Diagonal", {}, {1, 1}},
                                           IgnoredTap{"Brick", {{0, 1}, {0, 2}}, {1, 2}},
                                           IgnoredTap{"Passed", {{0, 1}, {0, 2}}, {0, 1}},
                                           IgnoredTap{"Start", {{0, 1}}, {0, 0}}),
                         CaseName());

TEST_F(BoardTest, ADragAcrossARowTakesEveryCellUnderTheFinger) {
    writeLevel(4, gridFile({"1 0 0 0 0 1"}));
    play(4);
    // Down on the boy, then across the row in small steps.
    touchDown(centre({0, 0}));
    for (float x = centre({0, 0}).x; x <= centre({0, 4}).x; x += 7) {
        touchMove({x, centre({0, 0}).y});
    }
    touchUp(centre({0, 4}));
    EXPECT_EQ(board().getPath(), (std::vector<Vec2>{centre({0, 0}), centre({0, 1}), centre({0, 2}),
                                                    centre({0, 3}), centre({0, 4})}));
    EXPECT_EQ(board().getCurrentCell(), cell({0, 4}));
    EXPECT_EQ(board().getCellsPassed(), 5);
    // The candies under the path fade; the boy has not walked there yet.
    EXPECT_EQ(objectOn({0, 2})->getOpacity(), 100);
    EXPECT_TRUE(objectOn({0, 2})->isVisible());
}

TEST_F(BoardTest, ADragThatCrossesABrickStopsThere) {
    writeLevel(4, gridFile({"1 0 3 0 1"}));
    play(4);
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    EXPECT_EQ(board().getPath(), (std::vector<Vec2>{centre({0, 0}), centre({0, 1})}));
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
}

TEST_F(BoardTest, TheBoyWalksOneCellPerTenthOfASecondAndCollects) {
    writeLevel(4, gridFile({"1 0 0 1"}));
    play(4);
    draw({{0, 0}, {0, 1}, {0, 2}});
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 0}));

    // 0.1 s per cell, plus at most a frame for the move to begin.
    runFrames(6);
    EXPECT_NE(board().getBoyHead()->getPosition(), centre({0, 1}));
    EXPECT_TRUE(objectOn({0, 1})->isVisible());
    runFrames(2);
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 1}));
    runFrames(1);
    EXPECT_FALSE(objectOn({0, 1})->isVisible());
    EXPECT_TRUE(objectOn({0, 2})->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/collected.wav"});
    // The burst flies from where the candy was.
    bool burst = false;
    for (const auto& child : board().getChildren()) {
        auto* particles = dynamic_cast<ParticleSystem*>(child.get());
        burst = burst || (particles && child->getName().empty() && child->getPosition() == centre({0, 1}) &&
                          child->getLocalZOrder() == 100);
    }
    EXPECT_TRUE(burst);

    runFrames(7);
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 2}));
    runFrames(30);
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 2}));
    EXPECT_FALSE(objectOn({0, 2})->isVisible());
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
}

TEST_F(BoardTest, EachKindOfObjectPaysItsOwnReward) {
    // Candies of random kinds, then a single and a double bonus, on a level won before.
    writeLevel(4, gridFile({"1 0 0 0 0 0 0 2 4 1"}), "2");
    play(4);
    int fixedCoins = kSingleCoins + kDoubleCoins;
    int kindOnes = 0;
    int fruit[5] = {};
    for (int c = 1; c <= 6; ++c) {
        const int kind = kindOn({0, c});
        ++fruit[kind];
        kindOnes += kind == 1 ? 1 : 0;
        fixedCoins += kind == 1 ? 0 : kCandyCoins[kind];
    }
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}});

    // Bonuses pay but cover nothing of the goal.
    EXPECT_EQ(board().getCellsPassed(), 7);
    EXPECT_GE(board().getCoinsEarned(), fixedCoins + kindOnes * kCandyCoins[1]);
    EXPECT_LE(board().getCoinsEarned(), fixedCoins + kindOnes * kCandyCoinsMost);
    EXPECT_EQ(board().getDiamondsEarned(), 0);
    EXPECT_EQ(board().getPapayas(), fruit[2]);
    EXPECT_EQ(board().getWatermelons(), fruit[3]);
    EXPECT_EQ(board().getChungCakes(), fruit[4]);
}

TEST_F(BoardTest, BonusesPayDiamondsOnALevelNeverWon) {
    writeLevel(4, gridFile({"1 2 4 2 1"}), "0");
    play(4);
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(board().getDiamondsEarned(), 2 * kSingleDiamonds + kDoubleDiamonds);
    EXPECT_EQ(board().getCoinsEarned(), 0);
    EXPECT_EQ(board().getCellsPassed(), 1);
}

// r1: 0 3 1
// r0: 1 0 0
class DeadEnds : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        writeLevel(6, gridFile({"1 0 0", "0 3 1"}));
        play(6);
    }
};

TEST_F(DeadEnds, ALevelIsLostWhenTheBoyArrivesInADeadEnd) {
    tapCell({1, 0}); // beside it: the start, a brick and the edge
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
    runFrames(5);
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kLost);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Audio/collected.wav", "Audio/lose.wav"}));

    // Half a second later the result: no stars, nothing earned; no captions.
    runSeconds(0.4);
    EXPECT_EQ(result(), nullptr);
    runSeconds(0.2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_EQ(result()->coins(), 0);
    EXPECT_EQ(board().getBoyHead()->getScaleX(), board().getBoyHead()->getScaleY());
    EXPECT_GT(board().getBoyHead()->getScaleX(), 0);
}

TEST_F(DeadEnds, ReachingTheGirlTooEarlyLosesWithTheCaptionsShown) {
    draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(board().getState(), GamingArcade::kDestinationEntered);
    // No move is taken once the destination is entered.
    tapCell({1, 0});
    EXPECT_EQ(board().getPath().size(), 4u);

    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kLost);
    runFrames(1);
    EXPECT_EQ(board().getBoyHead()->getScaleX(), 0);
    EXPECT_EQ(board().getGirlHead()->getScaleX(), 0);
    for (const auto& child : board().getChildren()) {
        if (child->text() && (*child->text() == "18+" || *child->text() == "not for child")) {
            EXPECT_EQ(child->getScaleX(), 1);
        }
    }
    runSeconds(0.6);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_EQ(result()->coins(), 0);
    EXPECT_EQ(result()->diamonds(), 0);
}

TEST_F(BoardTest, TheFlameFollowsTheFingerWhileItIsDown) {
    writeLevel(4, gridFile({"1 0 1"}));
    play(4);
    auto* flame = dynamic_cast<ParticleSystem*>(board().getChildByName("particle"));
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getLocalZOrder(), 100);
    EXPECT_FALSE(flame->isActive());
    touchDown({100, 100});
    EXPECT_TRUE(flame->isActive());
    EXPECT_EQ(flame->getPosition(), Vec2(100, 100));
    touchMove({150, 120});
    EXPECT_EQ(flame->getPosition(), Vec2(150, 120));
    touchUp({150, 120});
    EXPECT_FALSE(flame->isActive());
}
