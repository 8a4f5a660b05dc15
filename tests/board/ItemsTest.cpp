// Undo, reset and the hammer on the board, the item buttons that trigger
// them, the hammer shop and the pause popup.
#include "BoardTest.h"

#include "board/CellNormal.h"

#include "economy/EconomyScreens.h"
#include "economy/Shop.h"
#include "engine/Director.h"
#include "screens/Pause.h"

#include <random>

using namespace engine;

namespace {
// The line of "database.txt" that holds an item count.
constexpr int kUndoLine = 20, kResetLine = 21, kHammerLine = 22;

std::string savedLine(const std::string& save, int line) {
    std::size_t start = 0;
    for (int n = 0; n < line; ++n) {
        start = save.find('\n', start) + 1;
    }
    return save.substr(start, save.find('\n', start) - start);
}
} // namespace

// Every item on show: the player has completed every level.
class Items : public BoardTest {
  protected:
    void openLevel(const std::string& grid) {
        writeLevel(7, grid, "2");
        record().stars = std::vector<int>(100, 3);
        play(7);
    }
    void useUndo() { tapNode(board().getUndoButton()); }
    void useReset() { tapNode(board().getResetButton()); }
    void touchHammer() { tapNode(board().getHammerButton()); }
    std::string saved(int line) const { return savedLine(readSave("database.txt"), line); }
};

TEST_F(Items, TwoUndosTakeBackTwoCellsAndTheBoyWalksBackOverBoth) {
    record().undoCount = 2;
    openLevel(gridFile({"1 0 0 0 0 1"}));
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    waitForBoy();
    ASSERT_FALSE(objectOn({0, 3})->isVisible());

    useUndo();
    useUndo();
    EXPECT_EQ(board().getPath(), (std::vector<Vec2>{centre({0, 0}), centre({0, 1})}));
    EXPECT_EQ(board().getUndonePath(), (std::vector<Vec2>{centre({0, 3}), centre({0, 2})}));
    EXPECT_EQ(board().getCurrentCell(), cell({0, 1}));
    EXPECT_EQ(board().getCellsPassed(), 2);
    for (At undone : {At{0, 2}, At{0, 3}}) {
        EXPECT_FALSE(cell(undone)->getPassed());
        EXPECT_TRUE(objectOn(undone)->isVisible());
        EXPECT_EQ(objectOn(undone)->getOpacity(), 255);
    }
    // The stock left is shown and saved; the used-up button looks pressed.
    EXPECT_EQ(record().undoCount, 0);
    EXPECT_EQ(board().getUndoCountLabel()->getString(), "0");
    EXPECT_EQ(saved(kUndoLine), "0");
    EXPECT_TRUE(board().getUndoButton()->touchingFlag());

    // He walks back one cell per 0.1 s, leaving the candies put back.
    waitForBoy();
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 1}));
    EXPECT_TRUE(objectOn({0, 2})->isVisible());
    EXPECT_TRUE(objectOn({0, 3})->isVisible());
}

TEST_F(Items, AnUndoneCandyIsCollectedAndPaidAgainWhenReEntered) {
    record().undoCount = 1;
    openLevel(gridFile({"1 0 0 1"}));
    tapCell({0, 1});
    waitForBoy();
    const int coins = board().getCoinsEarned();
    useUndo();
    waitForBoy();
    tapCell({0, 1});
    EXPECT_GT(board().getCoinsEarned(), coins);
    EXPECT_EQ(board().getCellsPassed(), 2);
    waitForBoy();
    EXPECT_FALSE(objectOn({0, 1})->isVisible());
}

TEST_F(Items, UndoWithOnlyTheStartChangesNothingButIsSpent) {
    record().undoCount = 1;
    openLevel(gridFile({"1 0 1"}));
    useUndo();
    EXPECT_EQ(board().getPath().size(), 1u);
    EXPECT_EQ(board().getCellsPassed(), 1);
    EXPECT_EQ(record().undoCount, 0);
}

TEST_F(Items, WithNoUndoLeftLiftingTheFingerOnItDoesNothing) {
    record().undoCount = 0;
    openLevel(gridFile({"1 0 0 1"}));
    draw({{0, 0}, {0, 1}});
    effects();
    useUndo();
    EXPECT_EQ(board().getPath().size(), 2u);
    EXPECT_EQ(record().undoCount, 0);
    EXPECT_TRUE(board().getUndoButton()->touchingFlag());
    EXPECT_TRUE(effects().empty());
}

TEST_F(Items, ResetPutsTheBoyBackOnTheStartWithEveryCandyShown) {
    record().resetCount = 1;
    openLevel(gridFile({"1 0 0 0 1"}));
    draw({{0, 0}, {0, 1}, {0, 2}});
    runFrames(10); // the boy is on his way
    const float used = board().getElapsed();
    const int coins = board().getCoinsEarned();

    useReset();
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 0}));
    EXPECT_EQ(board().getBoyHead()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(board().getPath(), std::vector<Vec2>{centre({0, 0})});
    EXPECT_TRUE(board().getUndonePath().empty());
    EXPECT_EQ(board().getCurrentCell(), cell({0, 0}));
    EXPECT_TRUE(cell({0, 0})->getPassed());
    EXPECT_EQ(board().getCellsPassed(), 1);
    for (At candy : {At{0, 1}, At{0, 2}, At{0, 3}}) {
        EXPECT_FALSE(cell(candy)->getPassed());
        EXPECT_TRUE(objectOn(candy)->isVisible());
        EXPECT_EQ(objectOn(candy)->getOpacity(), 255);
    }
    // Time used stays used, coins stay earned.
    EXPECT_GE(board().getElapsed(), used);
    EXPECT_EQ(board().getCoinsEarned(), coins);
    EXPECT_EQ(record().resetCount, 0);
    EXPECT_EQ(saved(kResetLine), "0");
    EXPECT_EQ(board().getResetCountLabel()->getString(), "0");
}

// The goal counts what the path covers after an undo or a reset, never the
// cells it once covered.
//   r1: 0 2 1     a bonus in the middle of the top row
//   r0: 1 0 0
struct RetakeCase {
    std::string name;
    bool useUndo; // else reset
    std::vector<At> firstTry;
    std::vector<At> finalPath;
    bool won;
};

class Retakes : public Items, public ::testing::WithParamInterface<RetakeCase> {};

TEST_P(Retakes, AreJudgedByWhatThePathReallyCovers) {
    const auto& retake = GetParam();
    record().undoCount = 1;
    record().resetCount = 1;
    openLevel(gridFile({"1 0 0", "0 2 1"}));
    for (At at : retake.firstTry) {
        tapCell(at);
    }
    waitForBoy();
    retake.useUndo ? useUndo() : useReset();
    waitForBoy();
    for (At at : retake.finalPath) {
        tapCell(at);
    }
    waitForBoy();
    EXPECT_EQ(board().getState(), retake.won ? GamingArcade::kWon : GamingArcade::kLost);
    runSeconds(0.6);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars() > 0, retake.won);
}

// Skipping the candy at (1, 0) after once covering it must lose.
INSTANTIATE_TEST_SUITE_P(
    Cases, Retakes,
    ::testing::Values(
        RetakeCase{"UndoThenSkipACandy", true, {{1, 0}}, {{0, 1}, {0, 2}, {1, 2}}, false},
        RetakeCase{"UndoThenCoverAll", true, {{1, 0}}, {{1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}}, true},
        RetakeCase{"ResetThenSkipACandy", false, {{1, 0}}, {{0, 1}, {0, 2}, {1, 2}}, false},
        RetakeCase{
            "ResetThenCoverAll", false, {{0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}}, true}),
    CaseName());

TEST_F(Items, UndoingTheDestinationLetsThePlayerDrawOnToAWin) {
    record().undoCount = 1;
    openLevel(gridFile({"1 0 0", "0 0 1"}));
    draw({{0, 0}, {1, 0}, {1, 1}, {1, 2}}); // to the girl too early
    ASSERT_EQ(board().getState(), GamingArcade::kDestinationEntered);
    useUndo();
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
    EXPECT_EQ(board().getCellsPassed(), 3);
    draw({{1, 1}, {0, 1}, {0, 2}, {1, 2}});
    EXPECT_EQ(board().getPath().size(), 6u);
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kWon);
}

TEST_F(Items, UndoingTheGirlsCellWhileTheBoyStepsIntoItLetsThePlayerGoOn) {
    record().undoCount = 1;
    //   r1: 3 1 0
    //   r0: 1 0 0
    openLevel(gridFile({"1 0 0", "3 1 0"}));
    tapCell({0, 1});
    waitForBoy();
    // The girl is entered too early, and taken back while he is on his last step.
    tapCell({1, 1});
    ASSERT_EQ(board().getState(), GamingArcade::kDestinationEntered);
    ASSERT_GT(board().getBoyHead()->getNumberOfRunningActions(), 0);
    useUndo();
    ASSERT_EQ(board().getPath().back(), centre({0, 1}));
    runFrames(12);
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);
    waitForBoy();
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({0, 1}));
    draw({{0, 2}, {1, 2}, {1, 1}});
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kWon);
}

TEST_F(Items, ABoyLeftOnAnUndoneCellStepsBackOntoTheNewPath) {
    record().undoCount = 1;
    openLevel(gridFile({"1 0 0", "0 0 1"}));
    tapCell({0, 1});
    waitForBoy();
    // He sets off for (0, 2); the cell is undone and the path turns up instead.
    tapCell({0, 2});
    useUndo();
    tapCell({1, 1});
    ASSERT_EQ(board().getPath().back(), centre({1, 1}));
    ASSERT_TRUE(board().getUndonePath().empty());
    waitForBoy();
    EXPECT_EQ(board().getBoyHead()->getPosition(), centre({1, 1}));
    EXPECT_FALSE(objectOn({1, 1})->isVisible());
    // What lies on the cell he strayed onto stays for the path to take.
    EXPECT_TRUE(objectOn({0, 2})->isVisible());
    EXPECT_FALSE(cell({0, 2})->getPassed());
}

// Quick undos and new cells drawn while the boy is still on his way: however
// far he has strayed from the path, he walks back over orthogonal neighbours,
// one cell at a time, and ends where the path ends.
namespace {
struct WalkStep {
    enum What { TapCell, DrawOn, Undo, Wait, Settle } what;
    At at{0, 0};
    unsigned roll = 0; // DrawOn: which free neighbour; Wait: how many frames
};
WalkStep drawTo(int row, int column) {
    return {WalkStep::TapCell, {row, column}};
}
constexpr WalkStep kUndo{WalkStep::Undo};
constexpr WalkStep kSettle{WalkStep::Settle}; // wait until he stands at the end of the path

// A player in a hurry: draws on from the end of the path, undoes often and
// gives the boy only a few frames to catch up.
std::vector<WalkStep> hurriedSteps(unsigned seed, int count) {
    std::mt19937 draw(seed);
    std::vector<WalkStep> steps;
    for (int n = 0; n < count; ++n) {
        const unsigned roll = draw() % 20;
        if (roll < 9) {
            steps.push_back({WalkStep::DrawOn, {}, static_cast<unsigned>(draw())});
        } else if (roll < 15) {
            steps.push_back(kUndo);
        } else if (roll < 19) {
            steps.push_back({WalkStep::Wait, {}, static_cast<unsigned>(draw() % 8)});
        } else {
            steps.push_back(kSettle);
        }
    }
    return steps;
}
} // namespace

struct WalkCase {
    std::string name;
    std::vector<WalkStep> steps;
};

class WalksBack : public Items, public ::testing::WithParamInterface<WalkCase> {
  protected:
    void frame() {
        runFrames(1);
        walk.push_back(board().getBoyHead()->getPosition());
    }
    void tapWatching(Vec2 at) {
        touchDown(at);
        frame();
        touchUp(at);
        frame();
    }
    bool onHisWay() const {
        const Sprite* boy = board().getBoyHead();
        return boy->getNumberOfRunningActions() > 0 || boy->getPosition() != board().getPath().back();
    }
    // One of the candy cells beside the end of the path not covered yet, or null.
    const Cell* freeNeighbour(unsigned roll) const {
        std::vector<const Cell*> free;
        for (const auto& each : board().getCells()) {
            if (dynamic_cast<const CellNormal*>(each.get()) && !each->getPassed() &&
                each->isNextTo(board().getCurrentCell())) {
                free.push_back(each.get());
            }
        }
        return free.empty() ? nullptr : free[roll % free.size()];
    }
    std::vector<Vec2> walk; // where the boy stood after every frame
};

TEST_P(WalksBack, AlongOrthogonalCellsOnly) {
    record().undoCount = 1000;
    //   r1: 0 0 0 0 1
    //   r0: 1 0 0 0 0
    openLevel(gridFile({"1 0 0 0 0", "0 0 0 0 1"}));
    walk.push_back(board().getBoyHead()->getPosition());
    for (const WalkStep& step : GetParam().steps) {
        switch (step.what) {
        case WalkStep::TapCell:
            tapWatching(centre(step.at));
            break;
        case WalkStep::DrawOn:
            if (const Cell* free = freeNeighbour(step.roll)) {
                tapWatching(free->getPosition());
            } else {
                tapWatching(board().getUndoButton()->worldPosition());
            }
            break;
        case WalkStep::Undo:
            tapWatching(board().getUndoButton()->worldPosition());
            break;
        case WalkStep::Wait:
            for (unsigned n = 0; n < step.roll; ++n) {
                frame();
            }
            break;
        case WalkStep::Settle:
            for (int n = 0; n < 300 && onHisWay(); ++n) {
                frame();
            }
            break;
        }
    }
    // A level still in play ends with the boy at the end of the path.
    if (board().getState() == GamingArcade::kPlaying) {
        for (int n = 0; n < 300 && onHisWay(); ++n) {
            frame();
        }
        EXPECT_FALSE(onHisWay());
    }

    // Between two frames he moves along a row or a column, never across, and
    // the cells he stands on follow one another as neighbours.
    const Cell* standing = board().getCells().front();
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const Vec2 from = walk[i - 1], to = walk[i];
        if (from.x != to.x && from.y != to.y) {
            FAIL() << "frame " << i << ": across from (" << from.x << ", " << from.y << ") to (" << to.x
                   << ", " << to.y << ")";
        }
        for (const auto& each : board().getCells()) {
            if (each->getPosition() == to && each.get() != standing) {
                ASSERT_TRUE(each->isNextTo(standing))
                    << "frame " << i << ": from (" << standing->getPositionX() << ", "
                    << standing->getPositionY() << ") to (" << to.x << ", " << to.y << ")";
                standing = each.get();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalksBack,
    ::testing::Values(WalkCase{"ThreeQuickUndosThenANewCell",
                               {drawTo(0, 1), drawTo(0, 2), drawTo(0, 3), drawTo(0, 4), kSettle, kUndo, kUndo,
                                kUndo, drawTo(1, 1), kSettle}},
                      WalkCase{"UndosAndNewCellsTwiceOver",
                               {drawTo(0, 1), drawTo(0, 2), drawTo(0, 3), drawTo(0, 4), kSettle, kUndo, kUndo,
                                kUndo, drawTo(1, 1), kUndo, drawTo(0, 2), drawTo(1, 2), kSettle}},
                      WalkCase{"AnUndoBeforeHeHasArrived",
                               {drawTo(0, 1), drawTo(0, 2), kUndo, drawTo(1, 1), drawTo(1, 2)}},
                      WalkCase{"InAHurry1", hurriedSteps(1, 300)},
                      WalkCase{"InAHurry2", hurriedSteps(2, 300)},
                      WalkCase{"InAHurry3", hurriedSteps(3, 300)}),
    CaseName());

TEST_F(Items, ArmingTheHammerGreysWhatCannotBeSmashed) {
    record().hammerCount = 2;
    openLevel(gridFile({"1 0 0 3 1"}));
    tapCell({0, 1});
    waitForBoy(); // (0, 1) collected
    touchHammer();
    ASSERT_TRUE(board().isBreakMode());
    EXPECT_TRUE(board().getHammerButton()->touchingFlag());
    const Color3B grey{70, 70, 70};
    EXPECT_EQ(board().getBoyHead()->getColor(), grey);
    EXPECT_EQ(board().getGirlHead()->getColor(), grey);
    for (At dark : {At{0, 0}, At{0, 1}, At{0, 3}, At{0, 4}}) {
        EXPECT_EQ(cell(dark)->getColor(), grey) << dark.column;
    }
    EXPECT_EQ(cell({0, 2})->getColor(), Color3B::white());

    // Touching it again disarms it and spends nothing.
    touchHammer();
    EXPECT_FALSE(board().isBreakMode());
    EXPECT_FALSE(board().getHammerButton()->touchingFlag());
    EXPECT_EQ(record().hammerCount, 2);
    for (At any : {At{0, 0}, At{0, 1}, At{0, 2}, At{0, 3}, At{0, 4}}) {
        EXPECT_EQ(cell(any)->getColor(), Color3B::white());
    }
    EXPECT_EQ(board().getBoyHead()->getColor(), Color3B::white());
}

TEST_F(Items, TheHammerSmashesACellThatThenCountsAsCovered) {
    record().hammerCount = 2;
    //   r1: 0 1
    //   r0: 1 0
    openLevel(gridFile({"1 0", "0 1"}));
    const int kind = kindOn({0, 1});
    touchHammer();
    tapCell({0, 1});
    EXPECT_FALSE(board().isBreakMode());
    EXPECT_TRUE(cell({0, 1})->getPassed());
    EXPECT_FALSE(objectOn({0, 1})->isVisible());
    EXPECT_EQ(board().getPath().size(), 1u);
    EXPECT_EQ(board().getCellsPassed(), 2);
    EXPECT_GE(board().getCoinsEarned(), kCandyCoins[kind]);
    EXPECT_EQ(record().hammerCount, 1);
    EXPECT_EQ(board().getHammerCountLabel()->getString(), "1");
    EXPECT_EQ(saved(kHammerLine), "1");

    // A smashed cell cannot be entered; the way round wins.
    tapCell({0, 1});
    EXPECT_EQ(board().getPath().size(), 1u);
    draw({{0, 0}, {1, 0}, {1, 1}});
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kWon);
}

// Only a smashed candy covers a cell of the goal, and only once: a smashed
// bonus pays, a hammer on a cell already covered (smashed before, or walked
// over) is spent for nothing, and the candy the path leaves out still loses
// the level.
struct SmashCase {
    std::string name;
    std::string smashed; // the value of the cell smashed at (1, 1)
    int smashes;         // hammers used on it
    bool walkedFirst;    // the path covers it before the hammer
    int covered;         // cells of the goal covered after the smashes
};

class Smashes : public Items, public ::testing::WithParamInterface<SmashCase> {};

TEST_P(Smashes, CountOnlyACandyTowardTheGoalAndOnlyOnce) {
    const SmashCase& smash = GetParam();
    record().hammerCount = smash.smashes;
    //   r1: 0 X 3
    //   r0: 1 0 1
    openLevel(gridFile({"1 0 1", "0 " + smash.smashed + " 3"}));
    if (smash.walkedFirst) {
        draw({{0, 1}, {1, 1}});
        waitForBoy();
    }
    for (int i = 0; i < smash.smashes; ++i) {
        touchHammer();
        tapCell({1, 1});
    }
    ASSERT_FALSE(objectOn({1, 1})->isVisible());
    EXPECT_EQ(record().hammerCount, 0);
    EXPECT_EQ(board().getCellsPassed(), smash.covered);
    if (smash.walkedFirst) {
        return; // the path is at (1, 1) and goes on only to the candy left
    }
    // The candy at (1, 0) is never covered.
    draw({{0, 0}, {0, 1}, {0, 2}});
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kLost);
}

INSTANTIATE_TEST_SUITE_P(Cases, Smashes,
                         ::testing::Values(SmashCase{"Candy", "0", 1, false, 2},
                                           SmashCase{"SingleBonus", "2", 1, false, 1},
                                           SmashCase{"DoubleBonus", "4", 1, false, 1},
                                           SmashCase{"CandySmashedTwice", "0", 2, false, 2},
                                           SmashCase{"CandyWalkedOverFirst", "0", 1, true, 3}),
                         CaseName());

TEST_F(Items, AHammerOnABrickIsSpentButCoversNothing) {
    record().hammerCount = 1;
    openLevel(gridFile({"1 3", "0 1"}));
    touchHammer();
    tapCell({0, 1});
    EXPECT_FALSE(board().isBreakMode());
    EXPECT_EQ(record().hammerCount, 0);
    EXPECT_EQ(board().getCellsPassed(), 1);
    EXPECT_FALSE(cell({0, 1})->getPassed());
}

TEST_F(Items, WithNoHammerLeftTheHammerShopOpensOverThePausedLevel) {
    record().hammerCount = 0;
    std::vector<std::pair<ShopItem, int>> asked;
    setItemShopMaker([&](ShopItem item, int level, WhenClosed) -> Ptr<Layer> {
        asked.emplace_back(item, level);
        return Layer::create();
    });
    openLevel(gridFile({"1 0 1"}));
    touchHammer();
    setItemShopMaker(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, ShopItem::Hammer);
    EXPECT_EQ(asked[0].second, 7);
    Node* shop = director().getRunningScene()->getChildByName("shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 3);
    EXPECT_TRUE(board().isPaused());
    EXPECT_FALSE(board().isBreakMode());
}

TEST_F(Items, WithoutAShopToShowTheLevelGoesOn) {
    record().hammerCount = 0;
    setItemShopMaker([](ShopItem, int, WhenClosed) { return Ptr<Layer>(); });
    openLevel(gridFile({"1 0 1"}));
    touchHammer();
    setItemShopMaker(nullptr);
    EXPECT_EQ(director().getRunningScene()->getChildByName("shop"), nullptr);
    EXPECT_FALSE(board().isPaused());
    tapCell({0, 1});
    EXPECT_EQ(board().getPath().size(), 2u);
}

TEST_F(Items, HammersBoughtInTheShopShowWhenTheLevelResumes) {
    record().hammerCount = 0;
    record().diamond = 2 * record().balance(43);
    openLevel(gridFile({"1 0 1"}));
    ASSERT_FALSE(board().getHammerCountLabel()->isVisible());
    touchHammer();
    auto* shop = dynamic_cast<Shop*>(director().getRunningScene()->getChildByName("shop"));
    ASSERT_NE(shop, nullptr);
    waitOutOpeningGrace();
    tapNode(shop->getBuyButton());
    tapNode(shop->getBuyButton());
    tapNode(shop->getCloseButton());

    EXPECT_FALSE(board().isPaused());
    EXPECT_TRUE(board().getHammerCountLabel()->isVisible());
    EXPECT_EQ(board().getHammerCountLabel()->getString(), "2");
    touchHammer();
    EXPECT_TRUE(board().isBreakMode());
}

TEST_F(Items, ThePauseButtonOpensThePausePopupOverThePausedLevel) {
    openLevel(gridFile({"1 0 1"}));
    tapNode(board().getPauseButton());
    EXPECT_TRUE(board().isPaused());
    Pause* popup = nullptr;
    for (const auto& child : director().getRunningScene()->getChildren()) {
        popup = popup ? popup : dynamic_cast<Pause*>(child.get());
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->level(), 7);
    EXPECT_EQ(popup->getLocalZOrder(), 0);
    EXPECT_FALSE(board().getPauseButton()->touchingFlag());
    // Nothing moves while it is open.
    const float used = board().getElapsed();
    runSeconds(1);
    EXPECT_FLOAT_EQ(board().getElapsed(), used);
}

TEST_F(Items, ButtonSoundsPlayOncePerChange) {
    record().undoCount = 1;
    openLevel(gridFile({"1 0 1"}));
    const Vec2 undo = board().getUndoButton()->getPosition();
    touchDown(undo);
    touchMove(undo + Vec2(2, 2));
    touchMove(undo + Vec2(-2, 1));
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/button_pressed.wav"});
    touchMove({220, 600});
    touchMove({230, 600});
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/button_release.wav"});
    touchMove(undo);
    touchUp(undo);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Audio/button_pressed.wav", "Audio/button_release.wav"}));
    EXPECT_EQ(record().undoCount, 0);

    // No sound at all with the effects volume at 0.
    record().setSoundFXVol(0);
    tapNode(board().getPauseButton());
    EXPECT_TRUE(effects().empty());
}
