// The dark-mode lesson on level 10: three messages while the clock stands
// still and the board ignores the finger, then dark play; only a win marks
// the lesson done.
#include "LessonTest.h"

#include "board/CellNormal.h"
#include "lessons/GuideDark.h"
#include "lessons/PlayLayerChoice.h"

using namespace engine;

class DarkLesson : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        open(10);
    }
    GuideDark& guide() const { return lesson<GuideDark>(); }
    // A walkable neighbour of the start, whatever the board looks like.
    Cell* besideStart() const {
        for (const auto& cell : guide().getCells()) {
            if (dynamic_cast<CellNormal*>(cell.get()) && guide().getCurrentCell()->isNextTo(cell)) {
                return cell;
            }
        }
        return nullptr;
    }
    void readMessages() {
        for (int message = 0; message < 3; ++message) {
            tapAside();
        }
    }
};

TEST_F(DarkLesson, ItsMessagesComeOnePerTapWithTheClockStillAndTheBoardIgnored) {
    EXPECT_EQ(message(), "Wellcome to dark mode.");
    Cell* next = besideStart();
    ASSERT_NE(next, nullptr);
    const std::vector<std::string> messages = {"In this mode, you can see only 5 cells.",
                                               "Let try hard with yourself. Goodluck!!!"};
    for (const auto& expected : messages) {
        tapNode(*next);
        runSeconds(2);
        EXPECT_EQ(message(), expected);
        EXPECT_EQ(guide().getElapsed(), 0);
        EXPECT_EQ(guide().getPath().size(), 1u);
        EXPECT_EQ(guide().getTimeBarMiddle()->getScaleX(), 0);
    }
    // The covers follow the path's end from the first frame all the same.
    const auto& cells = guide().getCells();
    const auto nextIndex =
        static_cast<std::size_t>(std::find(cells.begin(), cells.end(), next) - cells.begin());
    EXPECT_FALSE(guide().getDarkCovers()[nextIndex]->isVisible());

    tapAside();
    EXPECT_FALSE(guide().isMessageShowing());
    EXPECT_FALSE(guide().getGuideLabel()->isVisible());
    runSeconds(1);
    EXPECT_GT(guide().getElapsed(), 0.9f);
    tapNode(*next);
    EXPECT_EQ(guide().getPath().size(), 2u);
}

TEST_F(DarkLesson, BackOnlySoundsWhileTheMessagesShowAndInPlay) {
    record().setSoundFX(false);
    pressBack();
    readMessages();
    effects();
    pressBack();
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/lose.wav"});
    runSeconds(1);
    EXPECT_EQ(guide().getState(), GamingArcade::kPlaying);
    EXPECT_EQ(result(), nullptr);
}

TEST_F(DarkLesson, ALostLessonStartsAgainAsTheLesson) {
    readMessages();
    runSeconds(guide().getTimeLimit() + 1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_FALSE(record().guideDarkDone);
    EXPECT_EQ(choosePlayLayer(10, record()), PlayLayerKind::GuideDark);
}
