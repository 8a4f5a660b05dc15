// The preparation popup: the level's stars, the item slots by the player's
// progress, and where its buttons lead (map, item shops, play, lives store);
// and the choice of the play layer by the lesson flags.

#include "ScreensTest.h"

#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "lessons/PlayLayerChoice.h"
#include "screens/MapScene.h"
#include "screens/PlayLayerScreens.h"
#include "screens/PrepareGame.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

// Opens the preparation popup over a real map scene and checks what it shows and where each button
// leads. What the popup should show is written first, as stars, reached level and item counts, and
// then showPopup() builds the scene. Shop and store openings are recorded in shopOpenings and
// storeOpenings, so a test can inspect the call and run its whenClosed callback to play the
// closing. The last tests skip the popup and ask directly which play layer a level gets from its
// lesson flags.
class PrepareGameTest : public ScreensTest {
  protected:
    // The map with the popup for `level` over it, as the map opens it.
    PrepareGame& showPopup(int level) {
        // Each call shows a fresh map scene, so a test may call this in a loop for several levels.
        show(createMapScene());
        addPreparePopup(scene(), level);
        return *popup();
    }
    // Gives null when no node has that name or when the node is not a PrepareGame, so it also
    // serves to check that the popup is gone.
    PrepareGame* popup() const { return dynamic_cast<PrepareGame*>(child("prepare")); }
    SelectLevelScreen& map() const { return *SelectLevelScreen::inScene(&scene()); }
};

TEST_F(PrepareGameTest, TheStarsShowWhatTheLevelHasEarned) {
    writeStars({2, 0});
    std::vector<std::string> wonTwice{"images/star.png", "images/star.png", "images/star_base.png"};
    std::vector<std::string> neverWon(3, "images/star_base.png");

    // Level 1 earned two stars, so two filled images come before one base image; level 2 earned
    // none and shows three base images.
    for (auto [level, expected] : {std::pair{1, wonTwice}, std::pair{2, neverWon}}) {
        PrepareGame& shown = showPopup(level);
        std::vector<std::string> images;
        for (Sprite* star : shown.stars()) {
            images.push_back(star->imageName());
        }
        EXPECT_EQ(images, expected) << "level " << level;
        EXPECT_EQ(shown.stars()[0]->getRotation(), -15);
        EXPECT_EQ(shown.stars()[2]->getRotation(), 15);
    }
}

// One state of progress and what both item slots should show for it. A slot being usable and its
// count being shown are separate: a locked slot may show a count, and a usable slot with none left
// hides it. Wiggling is expected just on the level whose lesson introduces the item.
struct SlotCase {
    const char* name;
    int reached; // 0: every level has stars
    int level;
    int undoCount, resetCount;
    bool undoUsable, resetUsable; // once any unlock has played
    bool undoCountShown, resetCountShown;
    bool undoWiggles, resetWiggles;
};

class ItemSlotTest : public PrepareGameTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(ItemSlotTest, ItemsOpenUpWithTheLevelReached) {
    const auto& c = GetParam();
    if (c.reached == 0) {
        writeStars(std::vector<int>(kLevels, 3));
    } else {
        writeReachedLevel(c.reached);
    }
    Database::getInstance()->undoCount = c.undoCount;
    Database::getInstance()->resetCount = c.resetCount;
    PrepareGame& shown = showPopup(c.level);
    // With stars on every level there is no next level to reach, and the popup reports 100.
    EXPECT_EQ(shown.reachedLevel(), c.reached == 0 ? 100 : c.reached);

    // An item met for the first time starts grey and comes alive in 0.3 s.
    if (c.undoWiggles || c.resetWiggles) {
        // No row lets both slots wiggle, so whichever one does is the slot that has to start grey.
        ButtonX* slot = c.undoWiggles ? shown.undoButton() : shown.resetButton();
        EXPECT_TRUE(slot->isDisable());
        EXPECT_EQ(slot->getColor(), (Color3B{100, 100, 100}));
    }
    // Half a second outlasts the 0.3 s unlock, so the states read below are settled.
    runSeconds(0.5);
    EXPECT_EQ(!shown.undoButton()->isDisable(), c.undoUsable);
    EXPECT_EQ(!shown.resetButton()->isDisable(), c.resetUsable);
    EXPECT_EQ(shown.undoCountLabel()->isVisible(), c.undoCountShown);
    EXPECT_EQ(shown.resetCountLabel()->isVisible(), c.resetCountShown);
    // The text follows the count even while the label is hidden, so an empty slot still holds
    // "x0".
    EXPECT_EQ(shown.undoCountLabel()->getString(), "x" + std::to_string(c.undoCount));
    EXPECT_EQ(shown.resetCountLabel()->getString(), "x" + std::to_string(c.resetCount));
    // The plus sign marks an empty slot, locked or not.
    EXPECT_EQ(shown.undoPlus()->isVisible(), c.undoCount == 0);
    EXPECT_EQ(shown.resetPlus()->isVisible(), c.resetCount == 0);

    float undoTurn = shown.undoButton()->getRotation();
    float resetTurn = shown.resetButton()->getRotation();
    runSeconds(0.05);
    // A still slot keeps its exact angle over these 0.05 s, so comparing floats for equality is
    // right here; a wiggling one must have moved.
    EXPECT_EQ(shown.undoButton()->getRotation() != undoTurn, c.undoWiggles);
    EXPECT_EQ(shown.resetButton()->getRotation() != resetTurn, c.resetWiggles);
}

// The rows sit around the levels where the slots change. With level 5 reached, undo opens on level
// 5 itself but stays locked on level 3; with 12 reached it is open on level 4 too. Reset shows its
// count with level 10 reached but cannot be used before 15. Rows with a count of 0 cover the
// hidden label and the plus sign.
INSTANTIATE_TEST_SUITE_P(
    Progress, ItemSlotTest,
    ::testing::Values(
        SlotCase{"BeforeTheUndoLesson", 3, 2, 3, 2, false, false, false, false, false, false},
        SlotCase{"TheUndoLessonLevel", 5, 5, 2, 0, true, false, true, false, true, false},
        SlotCase{"AnOlderLevelOnceFiveIsReached", 5, 3, 2, 0, false, false, false, false, false, false},
        SlotCase{"ResetCountAtTheDarkLevel", 10, 10, 0, 1, true, false, false, true, false, false},
        SlotCase{"ResetCountBeforeItsSlotOpens", 12, 4, 1, 2, true, false, true, true, false, false},
        SlotCase{"TheResetLessonLevel", 15, 15, 0, 1, true, true, false, true, false, true},
        SlotCase{"EveryLevelWon", 0, 40, 3, 4, true, true, true, true, false, false}),
    CaseName());

TEST_F(PrepareGameTest, ALockedItemSlotTakesNoTouch) {
    writeReachedLevel(3);
    PrepareGame& shown = showPopup(2);
    // Drops the sounds made so far, so that the empty list below speaks for the two taps only.
    effectsPlayed();
    tapNode(shown.undoButton());
    tapNode(shown.resetButton());
    EXPECT_TRUE(shopOpenings.empty());
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(popup(), &shown);
}

TEST_F(PrepareGameTest, CloseGivesTheMapItsInputBack) {
    PrepareGame& shown = showPopup(1);
    ASSERT_TRUE(map().isInputBlocked());
    // Pressing close and sliding off it keeps the popup.
    touchDown(shown.closeButton()->worldPosition());
    touchMove({20, 20});
    touchUp({20, 20});
    ASSERT_EQ(popup(), &shown);

    tapNode(shown.closeButton());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(map().isInputBlocked());
    // The scroll view has its own switch, so it is checked apart from the input block.
    EXPECT_TRUE(map().scrollView()->isEnabled());
}

// The cross is a plus glyph turned round: wherever the font draws it in its
// line, it must land on the button. A short title keeps its size; a long
// one is drawn smaller inside the ribbon.
TEST_F(PrepareGameTest, TheCrossSitsOnItsButtonAndOnlyLongTitlesShrink) {
    writeReachedLevel(kLevels);
    for (int level : {1, 100}) {
        PrepareGame& shown = showPopup(level);
        const Label* cross = labelReading(shown, "+");
        ASSERT_NE(cross, nullptr);
        ASSERT_GT(cross->getInkBox().size.width, 0) << "the built font draws the plus";
        Vec2 button = shown.closeButton()->worldPosition();
        // The measure is the centre of the drawn ink, not of the label's box, because the glyph
        // need not sit in the middle of its line.
        EXPECT_NEAR(inkCentreInWindow(*cross).x, button.x, 1.5f);
        EXPECT_NEAR(inkCentreInWindow(*cross).y, button.y, 1.5f);

        const Label* title = labelReading(shown, "Level " + std::to_string(level));
        ASSERT_NE(title, nullptr);
        if (level == 1) {
            // 440 / 7 / 1.5 is about 41.9, which rounds to 42. "Level 1" must be drawn at that
            // size and "Level 100" at a smaller one.
            EXPECT_EQ(title->getRenderedFontSize(), std::lround(440.0f / 7 / 1.5f));
        } else {
            EXPECT_LT(title->getRenderedFontSize(), std::lround(440.0f / 7 / 1.5f));
        }
        shown.removeFromParent();
    }
}

struct ShopCase {
    const char* name;
    ShopItem item;
};

class ItemShopOpeningTest : public PrepareGameTest, public ::testing::WithParamInterface<ShopCase> {};

// The popup gives way to the shop and the callback brings a new popup back, so the level has to
// travel with the callback: 17 goes in and 17 must come out. The old reference is dead after the
// tap, which is why the test fetches the popup again.
TEST_P(ItemShopOpeningTest, AnItemSlotOpensItsShopInThePopupsPlace) {
    // Level 20 is past the points where undo and reset open, so both slots take the tap.
    writeReachedLevel(20);
    PrepareGame& shown = showPopup(17);
    tapNode(GetParam().item == ShopItem::Undo ? shown.undoButton() : shown.resetButton());

    ASSERT_EQ(shopOpenings.size(), 1u);
    EXPECT_EQ(shopOpenings[0].item, GetParam().item);
    EXPECT_EQ(shopOpenings[0].level, 17);
    ASSERT_EQ(child("shop"), shopOpenings[0].layer);
    EXPECT_EQ(child("shop")->getLocalZOrder(), 3);
    EXPECT_EQ(popup(), nullptr);
    // The preparation popup is gone, but the shop now covers the map, so the block must not be
    // lifted in between.
    EXPECT_TRUE(map().isInputBlocked());

    // Closing the shop leads to a fresh popup for the same level.
    child("shop")->removeFromParent(true);
    // The test does the shop's part: it has taken the layer away and now reports the closing.
    shopOpenings[0].whenClosed();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->level(), 17);
    EXPECT_EQ(popup()->getLocalZOrder(), 1);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemShopOpeningTest,
                         ::testing::Values(ShopCase{"Undo", ShopItem::Undo},
                                           ShopCase{"Reset", ShopItem::Reset}),
                         CaseName());

// The popup may remove itself only once there is a shop to take its place; otherwise the player
// would be left on a blocked map with nothing over it.
TEST_F(PrepareGameTest, WithoutShopsAnItemSlotLeavesThePopupInPlace) {
    withoutEconomy();
    writeReachedLevel(20);
    PrepareGame& shown = showPopup(17);
    tapNode(shown.undoButton());
    EXPECT_EQ(popup(), &shown);
    EXPECT_EQ(child("shop"), nullptr);
}

TEST_F(PrepareGameTest, PlayTurnsThePageToTheLevelWithoutSpendingALife) {
    // Without this flag level 1 would start its lesson layer instead of GamingArcade.
    db().guideArcadeDone = true;
    PrepareGame& shown = showPopup(1);
    int lives = db().getLife();
    tapNode(shown.playButton());

    ASSERT_TRUE(director().isInTransition());
    EXPECT_NE(dynamic_cast<GamingArcade*>(child("gaming")), nullptr);
    EXPECT_EQ(child("gaming")->getLocalZOrder(), 0);
    EXPECT_EQ(child("prepare"), nullptr);
    // Starting a level is free, so the count must match the one taken before the tap.
    EXPECT_EQ(db().getLife(), lives);
}

TEST_F(PrepareGameTest, PlayWithNoLifeOpensTheLivesStoreOverThePausedPopup) {
    PrepareGame& shown = showPopup(1);
    // Set with the popup already open: the play button has to look at the lives when it is tapped.
    db().life = 0;
    tapNode(shown.playButton());

    ASSERT_EQ(storeOpenings.size(), 1u);
    EXPECT_EQ(storeOpenings[0].previous, StorePreviusScreenPrepare);
    EXPECT_EQ(storeOpenings[0].goods, StoreTypeLife);
    ASSERT_EQ(child("storeLife"), storeOpenings[0].layer);
    // The store goes above the popup, which sits at 1 and stays in the scene, unlike with the item
    // shops.
    EXPECT_EQ(child("storeLife")->getLocalZOrder(), 5);
    EXPECT_EQ(popup(), &shown);
    EXPECT_TRUE(shown.isPaused());
    EXPECT_FALSE(director().isInTransition());

    // Paused, it takes no touch; once the store resumes it, close works again.
    tapNode(shown.closeButton());
    EXPECT_EQ(popup(), &shown);
    // This callback wakes the same popup rather than building a new one, so the reference from the
    // start remains usable.
    storeOpenings[0].whenClosed();
    EXPECT_FALSE(shown.isPaused());
    tapNode(shown.closeButton());
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(PrepareGameTest, WithoutAStoreNoLifeLeavesThePopupActive) {
    withoutEconomy();
    PrepareGame& shown = showPopup(1);
    db().life = 0;
    tapNode(shown.playButton());
    // A popup paused without a store would never be resumed, as the store's closing callback is
    // what wakes it.
    EXPECT_FALSE(shown.isPaused());
    EXPECT_EQ(child("storeLife"), nullptr);
}

TEST_F(PrepareGameTest, ALevelThatCannotBeLoadedKeepsThePopup) {
    // The broken text replaces the map of level 1 before play is tapped, so loading fails at the
    // moment the page would turn.
    writeAsset("Map/1.txt", "this is no level");
    db().guideArcadeDone = true;
    PrepareGame& shown = showPopup(1);
    tapNode(shown.playButton());
    runFrames(2);

    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(popup(), &shown);
    EXPECT_EQ(child("gaming"), nullptr);
    // The failure is told to the player exactly once, and the popup stays so that another choice
    // can be made.
    EXPECT_EQ(shownMessages().size(), 1u);
}

TEST_F(PrepareGameTest, TheBackKeyDoesNothing) {
    PrepareGame& shown = showPopup(1);
    pressBack();
    runFrames(1);
    EXPECT_EQ(popup(), &shown);
    EXPECT_FALSE(director().hasEnded());
}

struct LessonCase {
    const char* name;
    int level;
    bool done;
    PlayLayerKind kind;
};

// Runs on the popup's fixture for its database record; no scene is shown, as the choice needs just
// a level and a record.
class LessonChoiceTest : public PrepareGameTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonChoiceTest, ALessonLevelStartsItsLessonUntilItIsDone) {
    const auto& c = GetParam();
    Database& record = db();
    // All five flags get the same value, so with none done the level alone decides which lesson
    // comes, and with all done a lesson level falls back to the arcade layer.
    record.guideArcadeDone = record.guideDarkDone = record.guideUndoDone = record.guideResetDone =
        record.guideHammerDone = c.done;
    EXPECT_EQ(choosePlayLayer(c.level, record), c.kind);
}

// Level 7 has no lesson, so it gives the arcade layer even with every flag cleared.
INSTANTIATE_TEST_SUITE_P(Flags, LessonChoiceTest,
                         ::testing::Values(LessonCase{"FirstLesson", 1, false, PlayLayerKind::GuideArcade},
                                           LessonCase{"FirstLessonDone", 1, true, PlayLayerKind::Arcade},
                                           LessonCase{"DarkLesson", 10, false, PlayLayerKind::GuideDark},
                                           LessonCase{"UndoLesson", 5, false, PlayLayerKind::GuideUndo},
                                           LessonCase{"ResetLesson", 15, false, PlayLayerKind::GuideReset},
                                           LessonCase{"HammerLesson", 20, false, PlayLayerKind::GuideHammer},
                                           LessonCase{"HammerLessonDone", 20, true, PlayLayerKind::Arcade},
                                           LessonCase{"NoLessonLevel", 7, false, PlayLayerKind::Arcade}),
                         CaseName());

TEST_F(PrepareGameTest, ANewPlayerPlaysTheDarkLevelWithoutItsLesson) {
    // With cleared flags level 10 gives the dark lesson, so this result rests on the values a new
    // record starts with.
    EXPECT_EQ(choosePlayLayer(10, db()), PlayLayerKind::Arcade);
}

// The lessons bring items of their own: what the player holds stays.
TEST_F(PrepareGameTest, AnItemLessonLeavesTheItemsThePlayerHoldsAlone) {
    // Both filled and empty counts are used, so a lesson that tops up an empty item fails as
    // surely as one that overwrites a full one.
    db().undoCount = 3;
    db().resetCount = 0;
    db().hammerCount = 3;
    // In the table above, these are the levels of the hammer, undo and reset lessons. The layers
    // are only created, never shown, so the check covers what building them does to the record.
    for (int level : {20, 5, 15}) {
        EXPECT_NE(createPlayLayerFor(level, playLayerScreens()), nullptr);
    }
    EXPECT_EQ(db().undoCount, 3);
    EXPECT_EQ(db().resetCount, 0);
    EXPECT_EQ(db().hammerCount, 3);
}
