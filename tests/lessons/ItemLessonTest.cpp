// The undo, reset and hammer lessons on the shipped boards of levels 5, 15
// and 20: each script taken step by step, and the edges of their item steps.
#include "LessonTest.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "lessons/GuideHammer.h"
#include "lessons/GuideReset.h"
#include "lessons/GuideUndo.h"
#include "lessons/PlayLayerChoice.h"

using namespace engine;

namespace {
constexpr int kButton = -1; // the lesson's item button
constexpr int kAside = -2;  // anywhere but a cell or a button

// A touch and the step the lesson stands at afterwards.
struct Move {
    int target; // a cell index, kButton or kAside
    int step;
};

struct ItemLessonCase {
    std::string name;
    int level;
    std::vector<Move> moves;
};

std::vector<Move> walk(std::initializer_list<int> cells, int firstStep) {
    std::vector<Move> moves;
    for (int cell : cells) {
        moves.push_back({cell, firstStep++});
    }
    return moves;
}
std::vector<Move> join(std::initializer_list<std::vector<Move>> parts) {
    std::vector<Move> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The last cell of each script keeps the final step until the boy reaches
// the girl, and the finish moves one step on.
const std::vector<ItemLessonCase> kScripts = {
    {"Undo", 5,
     join({{{kAside, 1}, {kAside, 1}}, walk({3, 4}, 2), {{kButton, 4}}, walk({6, 7, 4, 5, 2}, 5), {{1, 9}}})},
    {"Reset", 15,
     join({{{kAside, 1}, {kAside, 1}},
           walk({5, 8, 11, 10, 9, 6, 3, 0, 1}, 2),
           {{kButton, 11}},
           walk({5, 2, 1, 0, 3, 6, 9, 10, 11, 8}, 12),
           {{7, 21}}})},
    {"Hammer", 20,
     join({{{kAside, 1}, {kAside, 1}},
           walk({7, 8, 5, 2, 1, 0, 3}, 2),
           {{kButton, 9}, {10, 10}, {kButton, 11}, {9, 12}, {6, 12}}})},
};
} // namespace

class ItemLesson : public LessonTest {
  protected:
    GuideArcade& guide() const { return lesson<GuideArcade>(); }
    ButtonX& itemButton(int level) const {
        return level == 5    ? *layer().getUndoButton()
               : level == 15 ? *layer().getResetButton()
                             : *layer().getHammerButton();
    }
    void touch(int level, int target) {
        if (target == kButton) {
            tapNode(itemButton(level));
        } else if (target == kAside) {
            tapAside();
        } else {
            tapCell(target);
        }
        runSeconds(0.25);
    }
    Vec2 boy() const { return layer().getBoyHead()->getPosition(); }
    void playThrough(const ItemLessonCase& lesson) {
        for (const Move& move : lesson.moves) {
            touch(lesson.level, move.target);
        }
        runSeconds(1);
    }
};

class ItemLessonScripts : public ItemLesson, public ::testing::WithParamInterface<ItemLessonCase> {};

TEST_P(ItemLessonScripts, TakeOneStepPerExpectedTouchAndEndWithThreeStarsAnd500Coins) {
    const ItemLessonCase& lesson = GetParam();
    open(lesson.level);
    for (std::size_t i = 0; i < lesson.moves.size(); ++i) {
        touch(lesson.level, lesson.moves[i].target);
        if (i + 1 < lesson.moves.size()) {
            EXPECT_EQ(guide().getStep(), lesson.moves[i].step) << "after touch " << i + 1;
            EXPECT_EQ(result(), nullptr);
        }
    }
    runSeconds(1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(guide().getStep(), lesson.moves.back().step + 1);
    EXPECT_EQ(result()->level(), lesson.level);
    EXPECT_EQ(result()->earnedStars(), 3);
    EXPECT_EQ(result()->coins(), GuideArcade::kLessonCoins);
    EXPECT_EQ(result()->diamonds(), 0);
    EXPECT_EQ(boy(), layer().getGirlHead()->getPosition());
    EXPECT_TRUE(guide().isPaused());
    EXPECT_EQ(choosePlayLayer(lesson.level, record()), PlayLayerKind::Arcade);
    for (const auto& object : layer().getObjects()) {
        EXPECT_FALSE(object->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, ItemLessonScripts, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ItemLessonCase>& lesson) {
                             return lesson.param.name;
                         });

// Whichever way the walk begins (a lift anywhere, or the first cell touched
// at once), the player gets the message and the hand, as wide as the boy, on
// the cells and later blinking at the button.
TEST_F(ItemLesson, ShowsTheGuideAndTheHandAsWideAsTheBoyOnEveryWayIn) {
    for (const ItemLessonCase& script : kScripts) {
        for (bool liftFirst : {true, false}) {
            SCOPED_TRACE(script.name +
                         (liftFirst ? " lesson, a lift first" : " lesson, the first cell at once"));
            open(script.level);
            runFrames(1); // a second lesson's scene takes over
            touch(script.level, kAside);
            if (liftFirst) {
                touch(script.level, kAside);
            }
            const float boyWidth = layer().getBoyHead()->getBoundingBox().size.width;
            Sprite* hand = guide().getHand();
            std::size_t move = 2;
            for (; script.moves[move].target != kButton; ++move) {
                touch(script.level, script.moves[move].target);
                if (move == 2) {
                    EXPECT_EQ(message(), "Let's begin, tap follow my guide.");
                    EXPECT_TRUE(hand->isVisible());
                    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
                    EXPECT_FLOAT_EQ(hand->getBoundingBox().size.width, boyWidth);
                }
            }
            EXPECT_EQ(guide().getStep(), script.moves[move - 1].step) << "the button is waited for";
            EXPECT_TRUE(hand->isVisible());
            EXPECT_FLOAT_EQ(hand->getBoundingBox().size.width, boyWidth);
        }
    }
}

// The sparks of the gift show on the item's button while the gift is
// announced, and die away once the lesson goes on.
TEST_F(ItemLesson, TheGiftSparklesOnTheItemsButtonUntilTheLessonGoesOn) {
    for (const ItemLessonCase& script : kScripts) {
        SCOPED_TRACE(script.name + " lesson");
        open(script.level);
        runSeconds(2);
        ParticleSystem* flower = nullptr;
        for (const auto& child : layer().getChildren()) {
            flower = flower ? flower : dynamic_cast<ParticleSystem*>(child.get());
        }
        ASSERT_NE(flower, nullptr);
        const Rect button = itemButton(script.level).getBoundingBox();
        const auto sparkling = pixelsIn(button);
        flower->setVisible(false);
        EXPECT_NE(pixelsIn(button), sparkling) << "the sparks are not seen on the button";
        flower->setVisible(true);
        EXPECT_TRUE(flower->isActive());
        touch(script.level, kAside);
        EXPECT_FALSE(flower->isActive());
    }
}

// Blinking at the item's button, the hand points at it and leaves its
// count in sight.
TEST_F(ItemLesson, TheBlinkingHandPointsAtTheButtonAndLeavesItsCountInSight) {
    for (const ItemLessonCase& script : kScripts) {
        SCOPED_TRACE(script.name + " lesson");
        open(script.level);
        runFrames(1); // a second lesson's scene takes over
        std::size_t move = 0;
        for (; script.moves[move].target != kButton; ++move) {
            touch(script.level, script.moves[move].target);
        }
        Sprite* hand = guide().getHand();
        const ButtonX& button = itemButton(script.level);
        EXPECT_TRUE(button.getBoundingBox().containsPoint(hand->getPosition()))
            << "the fingertip is on the button";
        // At its brightest, and with the sparks of the gift gone.
        runSeconds(4);
        hand->stopAllActions();
        hand->setOpacity(255);
        const Label* count = script.level == 5    ? layer().getUndoCountLabel()
                             : script.level == 15 ? layer().getResetCountLabel()
                                                  : layer().getHammerCountLabel();
        // The count's glyphs with their outline, in the window.
        const Rect ink = count->getInkBox();
        const Vec2 low = count->convertToWorldSpace({ink.minX() - 1, ink.minY() - 1});
        const Vec2 high = count->convertToWorldSpace({ink.maxX() + 1, ink.maxY() + 1});
        const Rect glyphs(low.x, low.y, high.x - low.x, high.y - low.y);
        const auto withHand = pixelsIn(glyphs);
        hand->setVisible(false);
        EXPECT_EQ(pixelsIn(glyphs), withHand) << "the hand covers the count";
    }
}

TEST_F(ItemLesson, AWrongTapOrACellOutOfOrderChangesNothing) {
    open(15);
    touch(15, kAside);
    touch(15, kAside);
    touch(15, 5);
    const Vec2 at = boy();
    for (int wrong : {2, 11, 7, 4}) {
        touch(15, wrong);
    }
    touch(15, kButton);
    EXPECT_EQ(guide().getStep(), 2);
    EXPECT_EQ(boy(), at);
    EXPECT_TRUE(layer().getPath().empty());
}

TEST_F(ItemLesson, ASlideAcrossTheShownCellsAdvances) {
    open(20);
    touch(20, kAside);
    touch(20, kAside);
    touchDown(cellCentre(4));
    for (int cell : {7, 8, 5, 2, 1, 0, 3}) {
        touchMove(cellCentre(cell));
        runFrames(1);
    }
    touchUp(cellCentre(3));
    EXPECT_EQ(guide().getStep(), 8); // the hammer is waited for
    runSeconds(1.5);
    EXPECT_EQ(boy(), cellCentre(3));
}

TEST_F(ItemLesson, UndoWaitsWithItsButtonPressedUntilATouchEndsOnIt) {
    open(5);
    for (int target : {kAside, kAside, 3, 4}) {
        touch(5, target);
    }
    ASSERT_EQ(boy(), cellCentre(4));
    ButtonX* undo = layer().getUndoButton();
    touchDown(undo->getPosition());
    touchMove(cellCentre(8));
    touchUp(cellCentre(8));
    runSeconds(0.5);
    EXPECT_EQ(guide().getStep(), 4);
    EXPECT_TRUE(undo->touchingFlag());
    EXPECT_EQ(boy(), cellCentre(4));
    EXPECT_EQ(lesson<GuideItem>().getLessonItems(), 2);
    // The walk on does not start from the wrong move.
    touch(5, 6);
    EXPECT_EQ(guide().getStep(), 4);
    EXPECT_EQ(boy(), cellCentre(4));

    touch(5, kButton);
    runSeconds(0.5);
    EXPECT_EQ(guide().getStep(), 4);
    EXPECT_FALSE(undo->touchingFlag());
    EXPECT_EQ(boy(), cellCentre(3));
    EXPECT_TRUE(layer().getObjects()[2]->isVisible());
    EXPECT_EQ(lesson<GuideItem>().getLessonItems(), 1);
    EXPECT_EQ(layer().getUndoCountLabel()->getString(), "1");
    EXPECT_EQ(message(), "Allright, follow me.");
}

// Its scene sound alone asks the sound setting.
TEST_F(ItemLesson, UndoPlaysItsSceneSoundOnlyWithEffectsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "effects on" : "effects off");
        open(5);
        record().setSoundFX(on);
        runFrames(1); // the second lesson's scene takes over
        effects();
        tapAside();
        std::vector<std::string> expected = {"Audio/button_release.wav", "Audio/button_pressed.wav"};
        if (on) {
            expected.push_back("Audio/replace_scene.wav");
        }
        EXPECT_EQ(effects(), expected);
    }
}

TEST_F(ItemLesson, ResetPutsTheBoyOnTheStartAtOnceWithEveryCandyBack) {
    open(15);
    for (int target : {kAside, kAside, 5, 8, 11, 10, 9, 6, 3, 0, 1}) {
        touch(15, target);
    }
    // Pressed, lifted elsewhere: the walk on does not start from the wrong move.
    touchDown(layer().getResetButton()->getPosition());
    touchUp(cellCentre(5));
    touch(15, 5);
    EXPECT_EQ(guide().getStep(), 11);
    EXPECT_EQ(boy(), cellCentre(1));

    touch(15, kButton);
    EXPECT_EQ(boy(), cellCentre(4));
    for (const auto& object : layer().getObjects()) {
        EXPECT_TRUE(object->isVisible());
    }
    EXPECT_EQ(lesson<GuideItem>().getLessonItems(), 0);
    EXPECT_EQ(layer().getResetCountLabel()->getString(), "0");
}

TEST_F(ItemLesson, TheHammerGreysAllButItsTargetsSmashesThemAndTheHammersStay) {
    open(20);
    for (int target : {kAside, kAside, 7, 8, 5, 2, 1, 0, 3, kButton}) {
        touch(20, target);
    }
    const auto& cells = layer().getCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->getColor(), i == 9 || i == 10 ? Color3B::white() : (Color3B{70, 70, 70})) << i;
    }
    EXPECT_EQ(guide().getHand()->getPosition(), cellCentre(10));
    effects();
    touch(20, 10);
    EXPECT_EQ(effects(), (std::vector<std::string>{"Audio/button_release.wav", "Audio/collected.wav",
                                                   "Audio/button_pressed.wav"}));
    EXPECT_EQ(cells[3]->getColor(), Color3B::white());
    EXPECT_EQ(guide().getHand()->getPosition(), layer().getHammerButton()->getPosition());
    EXPECT_EQ(lesson<GuideItem>().getLessonItems(), 2);
    EXPECT_EQ(layer().getHammerCountLabel()->getString(), "2");
}

// What the player holds is never taken: the lesson plays with its own items
// and adds what it leaves (undo 1, reset 0, hammer 2) once it is done, up to
// the most that may be held (5 undos, 3 resets, 3 hammers in the shipped
// balance), without lowering a count above it.
struct HeldItems {
    std::size_t script; // in kScripts
    int Database::*count;
    int held, shownInLesson, afterLesson;
};

TEST_F(ItemLesson, KeepsWhatThePlayerHoldsAndAddsWhatItLeavesUpToTheMost) {
    const std::vector<HeldItems> cases = {
        {0, &Database::undoCount, 3, 2, 4},   {0, &Database::undoCount, 0, 2, 1},
        {0, &Database::undoCount, 5, 2, 5},   {0, &Database::undoCount, 9, 2, 9},
        {1, &Database::resetCount, 3, 1, 3},  {1, &Database::resetCount, 0, 1, 0},
        {2, &Database::hammerCount, 3, 2, 3}, {2, &Database::hammerCount, 0, 2, 2},
        {2, &Database::hammerCount, 2, 2, 3},
    };
    for (const HeldItems& c : cases) {
        const ItemLessonCase& script = kScripts[c.script];
        SCOPED_TRACE(script.name + " lesson, " + std::to_string(c.held) + " held");
        record().*c.count = c.held;
        open(script.level);
        EXPECT_EQ(itemButton(script.level).touchingFlag(), false) << "the lesson's items are there to use";
        const Label* shown = script.level == 5    ? layer().getUndoCountLabel()
                             : script.level == 15 ? layer().getResetCountLabel()
                                                  : layer().getHammerCountLabel();
        EXPECT_EQ(shown->getString(), std::to_string(c.shownInLesson));
        runSeconds(1); // the level comes in: a life is spent and the record saved
        EXPECT_EQ(record().*c.count, c.held);
        playThrough(script);
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(record().*c.count, c.afterLesson);
    }
}
