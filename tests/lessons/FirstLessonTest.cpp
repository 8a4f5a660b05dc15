// The first lesson on level 1's board: seven taps of explanations, then the
// one path it teaches, target by target, and a three-star result.
#include "LessonTest.h"

#include "engine/Director.h"
#include "lessons/GuideArcade.h"
#include "lessons/PlayLayerChoice.h"

using namespace engine;

namespace {
// Level 1, rows from the bottom "3 1 0 / 0 1 0 / 0 0 0": the boy on cell 1,
// the girl on cell 4, objects 0 to 5 on cells 2, 3, 5, 6, 7, 8. The lesson's
// path takes the objects 0, 2, 5, 4, 3, 1, that is the cells below, then the girl.
const std::vector<int> kTaughtCells = {2, 5, 8, 7, 6, 3, 4};

struct Explanation {
    std::string message;
    std::vector<std::string> sounds; // after the two touch sounds
    std::vector<bool> circles;       // boy, girl, then any object (all alike)
};

const std::vector<Explanation> kExplanations = {
    {"This is current position.", {"Audio/replace_scene.wav", "Audio/count.wav"}, {true, false, false}},
    {"This is destination position.", {"Audio/replace_scene.wav", "Audio/count.wav"}, {false, true, false}},
    {"These are CANDIES that you must collect.",
     {"Audio/count.wav", "Audio/count.wav", "Audio/count.wav", "Audio/count.wav", "Audio/count.wav",
      "Audio/count.wav", "Audio/replace_scene.wav"},
     {false, false, true}},
    {"CANNOT get over brick or empty cell", {"Audio/replace_scene.wav"}, {false, false, true}},
    {"TAP or SWIPE to move the boy.", {"Audio/replace_scene.wav"}, {false, false, false}},
    {"NOTICE you must collect all of the candies.", {}, {false, false, false}},
    {"NOTICE you must collect all of the candies.", {}, {false, false, false}},
};
} // namespace

class FirstLesson : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        open(1);
    }
    GuideArcade& guide() const { return lesson<GuideArcade>(); }
    void explainAll() {
        for (std::size_t i = 0; i < kExplanations.size(); ++i) {
            tapAside();
        }
        effects();
    }
    Vec2 boy() const { return guide().getBoyHead()->getPosition(); }
};

TEST_F(FirstLesson, OpensOnLevelOneUntilDoneWithEverythingDimmed) {
    EXPECT_EQ(layer().getLevel(), 1);
    EXPECT_EQ(message(), "Hi,tap to begin your lesson.");
    EXPECT_EQ(guide().getHighlightCircles().size(), 2 + guide().getObjects().size());
    for (const Sprite* dimmed :
         {guide().getBoyHead(), guide().getGirlHead(), guide().getObjects()[3].get()}) {
        EXPECT_EQ(dimmed->getOpacity(), 100);
        EXPECT_EQ(dimmed->getColor(), Color3B::gray());
    }
    EXPECT_FALSE(guide().getHand()->isVisible());
    // No flame follows the finger in a lesson.
    EXPECT_EQ(guide().getChildByName("particle"), nullptr);
}

// Every sound of the lesson plays whatever the sound setting says.
TEST_F(FirstLesson, EachTapExplainsOneThingWithItsSounds) {
    record().setSoundFX(false);
    for (std::size_t i = 0; i < kExplanations.size(); ++i) {
        const Explanation& expected = kExplanations[i];
        tapAside();
        SCOPED_TRACE("tap " + std::to_string(i + 1));
        EXPECT_EQ(guide().getStep(), static_cast<int>(i) + 1);
        EXPECT_EQ(message(), expected.message);
        std::vector<std::string> sounds = {"Audio/button_release.wav", "Audio/button_pressed.wav"};
        sounds.insert(sounds.end(), expected.sounds.begin(), expected.sounds.end());
        EXPECT_EQ(effects(), sounds);
        const auto& circles = guide().getHighlightCircles();
        const auto shown = [](const Sprite* circle) { return circle->isVisible() && circle->getScale() > 0; };
        EXPECT_EQ(shown(circles[0]), expected.circles[0]);
        EXPECT_EQ(shown(circles[1]), expected.circles[1]);
        EXPECT_EQ(shown(circles[5]), expected.circles[2]);
    }
    // The hand showed the way from the fifth tap and went away at the seventh.
    EXPECT_EQ(guide().getHand()->getScale(), 0);
    EXPECT_EQ(guide().getHand()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(guide().getBoyHead()->getOpacity(), 255);
    EXPECT_EQ(guide().getObjects()[3]->getColor(), Color3B::white());
}

TEST_F(FirstLesson, TheHandDrawsTheTaughtPathOverAndOver) {
    for (int tap = 0; tap < 5; ++tap) {
        tapAside();
    }
    Sprite* hand = guide().getHand();
    ASSERT_TRUE(hand->isVisible());
    EXPECT_FLOAT_EQ(hand->getBoundingBox().size.width, guide().getBoyHead()->getBoundingBox().size.width);
    // From the boy right, up two, left two, down and onto the girl, then
    // back on the boy.
    std::vector<int> visits;
    for (int frame = 0; frame < 150; ++frame) {
        runFrames(1);
        // Cells 5 and 7 lie half way along two of the moves. The jump back
        // to the boy comes in the frame that reaches the girl, so a stop
        // counts when the hand comes within a frame's travel of it.
        for (int cell : {1, 2, 3, 4, 6, 8}) {
            const bool there = hand->getPosition().distance(cellCentre(cell)) < 7;
            if (there && (visits.empty() || visits.back() != cell)) {
                visits.push_back(cell);
            }
        }
    }
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 8, 6, 3, 4, 1, 2}));
}

TEST_F(FirstLesson, AWrongTargetOrACellOutOfOrderChangesNothing) {
    explainAll();
    const Vec2 start = boy();
    for (int cell : {5, 0, 4, 1, 3}) {
        tapCell(cell);
    }
    runSeconds(1);
    EXPECT_EQ(guide().getStep(), GuideArcade::kFirstPathStep);
    EXPECT_EQ(boy(), start);
    EXPECT_TRUE(guide().getObjects()[2]->isVisible());
    // The right one moves the lesson and the boy on.
    tapCell(2);
    runSeconds(0.5);
    EXPECT_EQ(guide().getStep(), GuideArcade::kFirstPathStep + 1);
    EXPECT_EQ(boy(), cellCentre(2));
    EXPECT_FALSE(guide().getObjects()[0]->isVisible());
}

TEST_F(FirstLesson, ASlideAcrossTheShownCellsEndsWithThreeStarsAnd500Coins) {
    explainAll();
    touchDown(cellCentre(1));
    for (int cell : kTaughtCells) {
        touchMove(cellCentre(cell));
        runFrames(1);
    }
    EXPECT_EQ(guide().getStep(), GuideArcade::kGirlTouchedStep);
    EXPECT_EQ(message(), "Successful.");
    // The lesson ends only once the finger has lifted and the boy has arrived.
    runSeconds(2);
    EXPECT_EQ(result(), nullptr);
    touchUp(cellCentre(4));
    runSeconds(1);

    ResultScreen* shown = result();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->level(), 1);
    EXPECT_EQ(shown->earnedStars(), 3);
    EXPECT_EQ(shown->seconds(), 0);
    EXPECT_EQ(shown->coins(), GuideArcade::kLessonCoins);
    EXPECT_EQ(shown->diamonds(), 0);
    EXPECT_EQ(guide().getStep(), GuideArcade::kDoneStep);
    EXPECT_TRUE(guide().isPaused());
    EXPECT_TRUE(record().guideArcadeDone);
    EXPECT_EQ(guide().getBoyHead()->getScale(), 0);
    EXPECT_EQ(guide().getGirlHead()->getScale(), 0);
    for (const auto& object : guide().getObjects()) {
        EXPECT_FALSE(object->isVisible());
    }
    const auto played = effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/collected.wav"), 6);
    EXPECT_EQ(choosePlayLayer(1, record()), PlayLayerKind::Arcade);
}

// "TAP or SWIPE to move the boy." is taken at its word: from that message
// on, a swipe from the boy over the first candy starts the path, skipping
// the explanations left, and goes on to the girl.
TEST_F(FirstLesson, ASwipeOnceTheHandShowsTheWayStartsThePath) {
    for (int taps : {5, 6}) {
        SCOPED_TRACE(std::to_string(taps) + " taps of explanations");
        open(1);
        runFrames(1); // a second lesson's scene takes over
        for (int tap = 0; tap < taps; ++tap) {
            tapAside();
        }
        touchDown(cellCentre(1));
        for (int cell : kTaughtCells) {
            touchMove(cellCentre(cell));
            runFrames(1);
        }
        EXPECT_EQ(guide().getStep(), GuideArcade::kGirlTouchedStep);
        EXPECT_EQ(guide().getHand()->getScale(), 0);
        EXPECT_EQ(guide().getHand()->getNumberOfRunningActions(), 0);
        touchUp(cellCentre(4));
        runSeconds(1.5);
        ASSERT_NE(result(), nullptr);
        EXPECT_EQ(result()->earnedStars(), 3);
        EXPECT_EQ(boy(), guide().getGirlHead()->getPosition());
    }
}

TEST_F(FirstLesson, BackAndTheItemAndPauseButtonsDoNothing) {
    pressBack();
    EXPECT_TRUE(effects().empty());
    explainAll();
    pressBack();
    for (const ButtonX* button :
         {guide().getPauseButton(), guide().getUndoButton(), guide().getHammerButton()}) {
        tapNode(*button);
    }
    runSeconds(1);
    EXPECT_EQ(guide().getStep(), GuideArcade::kFirstPathStep);
    EXPECT_FALSE(guide().isPaused());
    EXPECT_EQ(director().getRunningScene()->getChildren().size(), 1u);
    EXPECT_EQ(result(), nullptr);
}
