// Undo, reset and the hammer on the board, the item buttons that trigger
// them, the hammer shop and the pause popup.
#include "BoardTest.h"

#include "economy/EconomyScreens.h"
#include "economy/Shop.h"
#include "engine/Director.h"
#include "screens/Pause.h"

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
    setItemShopMaker([&](ShopItem item, int level) -> Ptr<Layer> {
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
    setItemShopMaker([](ShopItem, int) { return Ptr<Layer>(); });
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
