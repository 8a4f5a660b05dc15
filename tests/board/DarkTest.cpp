// The dark mode: covers over every cell but the end of the drawn path, its
// neighbours, the start and the destination; Back does not end the level.
#include "BoardTest.h"

#include "board/GamingDark.h"

#include <set>

using namespace engine;

namespace {
//   r2: 0 0 1
//   r1: 0 0 0
//   r0: 1 0 0
const std::string kDarkBoard = gridFile({"1 0 0", "0 0 0", "0 0 1"});

// The dark-mode lesson as far as the play layer knows it.
class DarkLesson : public GamingDark {
  public:
    // Hides the inherited create(), so the layer handed to play() is one whose isDarkLesson() is
    // true. It comes back null when init() fails.
    static Ptr<DarkLesson> create() {
        Ptr<DarkLesson> layer(new DarkLesson());
        return layer->init() ? layer : nullptr;
    }

  protected:
    bool isDarkLesson() const override { return true; }
};
} // namespace

class DarkMode : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        writeLevel(10, kDarkBoard);
    }
    // An unchecked downcast: it holds only while the board in play is a GamingDark, so a test has
    // to give play() one before it calls this.
    GamingDark& dark() { return static_cast<GamingDark&>(board()); }
    // The cells whose covers are off, as (row, column).
    std::set<std::pair<int, int>> openCells() {
        std::set<std::pair<int, int>> open;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Covers lie row by row from the bottom, three to a row as in kDarkBoard: the
                // cover of (1, 2) is number 1 * 3 + 2 = 5. A cell is open when its cover is
                // hidden.
                if (!dark().getDarkCovers()[static_cast<std::size_t>(r * 3 + c)]->isVisible()) {
                    open.insert({r, c});
                }
            }
        }
        return open;
    }
};

TEST_F(DarkMode, EveryCellGetsADimmedBrickCoverAboveItsCandyAndHeads) {
    play(10, GamingDark::create());
    ASSERT_EQ(dark().getDarkCovers().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        Sprite* cover = dark().getDarkCovers()[i];
        EXPECT_EQ(cover->getPosition(), dark().getCells()[i]->getPosition());
        EXPECT_EQ(cover->getBoundingBox().size, dark().getCells()[i]->getBoundingBox().size);
        EXPECT_EQ(cover->imageName(), "images/block.png");
        EXPECT_EQ(cover->getColor(), (Color3B{70, 70, 70}));
        EXPECT_EQ(cover->getLocalZOrder(), 6);
        // i / 3 is the row, so covers 0 to 2 and 6 to 8 are flipped while 3 to 5, in row 1, are
        // not.
        EXPECT_EQ(cover->isFlippedY(), i / 3 % 2 == 0);
        // Shown until the first frame.
        EXPECT_TRUE(cover->isVisible());
    }
}

struct OpenAreaCase {
    std::string name;
    std::vector<At> path; // drawn after the start
    std::set<std::pair<int, int>> open;
};

class OpenAreas : public DarkMode, public ::testing::WithParamInterface<OpenAreaCase> {};

TEST_P(OpenAreas, FollowTheEndOfThePathWithTheStartAndDestinationInView) {
    play(10, GamingDark::create());
    for (At at : GetParam().path) {
        tapCell(at);
    }
    // The covers follow the path on a frame, not on the tap, so one has to pass before they are
    // read.
    runFrames(1);
    EXPECT_EQ(openCells(), GetParam().open);
}

// In "Edge" the path ends at (0, 1), which opens that cell, (0, 0), (0, 2) and (1, 1); (2, 2) is
// open as the destination. Diagonal neighbours such as (1, 0) stay covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenAreas,
    ::testing::Values(
        OpenAreaCase{"Corner", {}, {{0, 0}, {0, 1}, {1, 0}, {2, 2}}},
        OpenAreaCase{"Edge", {{0, 1}}, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 2}}},
        OpenAreaCase{"Inside", {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}},
        // The cells around the old end close again.
        OpenAreaCase{"FarCorner",
                     {{0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}},
                     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}),
    CaseName());

TEST_F(DarkMode, BackOnlySoundsAndTheLevelGoesOn) {
    // The losing sound is expected even with this switched off.
    record().setSoundFX(false);
    play(10, GamingDark::create());
    pressBack();
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/lose.wav"});
    runSeconds(1);
    EXPECT_EQ(dark().getState(), GamingArcade::kPlaying);
    EXPECT_EQ(result(), nullptr);
}

TEST_F(DarkMode, WinningTheDarkLessonMarksItDone) {
    record().guideDarkDone = false;
    play(10, DarkLesson::create());
    draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    waitForBoy();
    ASSERT_EQ(dark().getState(), GamingArcade::kWon);
    // The win is already decided here, but the lesson is marked only during the 0.6 s that follow.
    EXPECT_FALSE(record().guideDarkDone);
    runSeconds(0.6);
    EXPECT_TRUE(record().guideDarkDone);
}

TEST_F(DarkMode, WinningAnyOtherDarkLevelLeavesTheLessonAlone) {
    record().guideDarkDone = false;
    play(10, GamingDark::create());
    draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    waitForBoy();
    runSeconds(0.6);
    // A result on show proves the win ran its full course, so the unset mark below is not merely
    // early.
    ASSERT_NE(result(), nullptr);
    EXPECT_FALSE(record().guideDarkDone);
}
