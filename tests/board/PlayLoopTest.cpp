// The frame loop: the clock and the stars, the end of a level, the result
// handed to the result popup, the life a level costs and the Back key.
#include "BoardTest.h"

#include "app/AppDelegate.h"
#include "engine/Audio.h"
#include "engine/Director.h"

using namespace engine;

namespace {
// Ten by ten: the girl right beside the boy, every other cell a bonus, so a
// level can end at any moment with a single tap. Time limit 150 s.
std::string tenByTen() {
    std::string text = "1\t1\t2\t2\t2\t2\t2\t2\t2\t2\n";
    for (int row = 1; row < 10; ++row) {
        text += "2\t2\t2\t2\t2\t2\t2\t2\t2\t2\n";
    }
    return text;
}

// Lets a test set the clock exactly, which frames of 1/60 s cannot.
class ClockedArcade : public GamingArcade {
  public:
    static Ptr<ClockedArcade> create() {
        Ptr<ClockedArcade> layer(new ClockedArcade());
        return layer->init() ? layer : nullptr;
    }
    void setClock(float used, float limit) {
        elapsed = used;
        timeLimit = limit;
    }
};
} // namespace

struct FinishCase {
    std::string name;
    int seconds; // whole seconds used when the boy reaches the girl
    int stars;
};

class StarBoundaries : public BoardTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(StarBoundaries, RateTheTimeUsedOnATenByTenBoard) {
    writeLevel(9, tenByTen(), "2");
    play(9);
    ASSERT_FLOAT_EQ(board().getTimeLimit(), 150);
    // The boy arrives a little over 0.1 s after the tap.
    runSeconds(GetParam().seconds + 0.3);
    tapCell({0, 1});
    waitForBoy();
    ASSERT_EQ(board().getState(), GamingArcade::kWon);
    EXPECT_EQ(board().Rating(), GetParam().stars);
    runSeconds(0.6);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), GetParam().stars);
    EXPECT_EQ(result()->seconds(), GetParam().seconds);
    // The marks of the stars lost have gone grey.
    EXPECT_EQ(board().getStarMark(3)->getColor() == Color3B::gray(), GetParam().stars < 3);
    EXPECT_EQ(board().getStarMark(2)->getColor() == Color3B::gray(), GetParam().stars < 2);
    EXPECT_EQ(board().getStarMark(1)->getColor(), Color3B::white());
}

INSTANTIATE_TEST_SUITE_P(Cases, StarBoundaries,
                         ::testing::Values(FinishCase{"In49Seconds", 49, 3}, FinishCase{"In50Seconds", 50, 2},
                                           FinishCase{"In99Seconds", 99, 2},
                                           FinishCase{"In100Seconds", 100, 1}),
                         CaseName());

TEST_F(BoardTest, ExactlyAThirdOfTheTimeAlreadyCostsAStar) {
    writeLevel(9, tenByTen());
    auto layer = ClockedArcade::create();
    play(9, layer);
    const struct {
        float used;
        int stars;
    } cases[] = {{0, 3}, {49.999f, 3}, {50, 2}, {99.999f, 2}, {100, 1}, {150, 1}};
    for (const auto& c : cases) {
        layer->setClock(c.used, 150);
        EXPECT_EQ(layer->Rating(), c.stars) << c.used << " s";
    }
}

TEST_F(BoardTest, TheTimeBarGrowsWithTheTimeUsed) {
    writeLevel(3, gridFile({"1 0 0", "0 3 0", "0 0 1"}));
    play(3);
    Sprite* middle = board().getTimeBarMiddle();
    runSeconds(13.5 / 2);
    EXPECT_NEAR(middle->getScaleX(), middle->getScaleY() / 2, 0.01f);
    // The bar still starts at the left cap, whatever its length.
    float leftEdge = middle->getBoundingBox().minX();
    runSeconds(13.5 / 4);
    EXPECT_NEAR(middle->getBoundingBox().minX(), leftEdge, 0.01f);
    EXPECT_NEAR(middle->getScaleX(), middle->getScaleY() * 0.75f, 0.01f);
}

// On a board of a hundred cells the bar grows by a thirtieth of a pixel a
// frame: a player thinking over the board sees a new picture only when an
// edge of the bar reaches another pixel.
TEST_F(BoardTest, ALevelLeftAloneIsDrawnOnlyWhenItsTimeBarReachesAnotherPixel) {
    writeLevel(9, tenByTen());
    play(9);
    runSeconds(1);
    director().presentFrameIfChanged();
    const float grownBefore = board().getTimeBarMiddle()->getScaleX();
    int drawn = 0;
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1);
        drawn += director().presentFrameIfChanged() ? 1 : 0;
    }
    ASSERT_GT(board().getTimeBarMiddle()->getScaleX(), grownBefore) << "the bar grew all along";
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 30);
}

TEST_F(BoardTest, RunningOutOfTimeGivesNoStarsAndNothingEarned) {
    writeLevel(3, gridFile({"1 2 0", "0 3 0", "0 0 1"}), "2");
    play(3);
    tapCell({0, 1}); // a bonus worth coins
    waitForBoy();
    ASSERT_GT(board().getCoinsEarned(), 0);

    runSeconds(13.3);
    EXPECT_EQ(result(), nullptr);
    runSeconds(0.3);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getLocalZOrder(), 2);
    EXPECT_EQ(result()->level(), 3);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_EQ(result()->seconds(), 13);
    EXPECT_EQ(result()->coins(), 0);
    EXPECT_EQ(result()->diamonds(), 0);
    EXPECT_EQ(board().getState(), GamingArcade::kFinished);
    EXPECT_FLOAT_EQ(board().getElapsed(), 13.5f);
    EXPECT_TRUE(board().isPaused());
}

// r0: 1 0 2 1 on a level never won: a candy and a diamond bonus on the way.
class Winning : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        writeLevel(5, gridFile({"1 0 4 1"}), "0");
        play(5);
    }
};

TEST_F(Winning, HandsTheResultToTheResultPopupHalfASecondLater) {
    const int kind = kindOn({0, 1});
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    waitForBoy();
    EXPECT_EQ(board().getState(), GamingArcade::kWon);
    const auto played = effects();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "Audio/win.wav");

    runSeconds(0.4);
    EXPECT_EQ(result(), nullptr);
    runSeconds(0.2);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->getLocalZOrder(), 2);
    EXPECT_EQ(result()->level(), 5);
    EXPECT_EQ(result()->earnedStars(), 3);
    EXPECT_EQ(result()->seconds(), 0);
    EXPECT_EQ(result()->coins(), board().getCoinsEarned());
    EXPECT_GE(result()->coins(), kCandyCoins[kind]);
    EXPECT_EQ(result()->diamonds(), kDoubleDiamonds);
    EXPECT_EQ(board().getState(), GamingArcade::kFinished);
    EXPECT_TRUE(board().isPaused());

    // Paused: the clock no longer runs and touches go unheard.
    const float stopped = board().getElapsed();
    runSeconds(1);
    tapCell({0, 2});
    EXPECT_FLOAT_EQ(board().getElapsed(), stopped);
}

TEST_F(Winning, SendsTheFruitCollectedToThePlayerRecord) {
    const int kind = kindOn({0, 1});
    const int fruitEntry[5] = {-1, -1, 5, 4, 6}; // papayas, watermelons, chung cakes
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    waitForBoy();
    runSeconds(0.6);
    ASSERT_NE(result(), nullptr);
    for (int entry : {4, 5, 6}) {
        EXPECT_EQ(record().getAchieData(entry), entry == fruitEntry[kind] ? 1 : 0) << "entry " << entry;
    }
    EXPECT_EQ(board().getPapayas() + board().getWatermelons() + board().getChungCakes(), 0);
    // An ordinary level is not the dark lesson.
    EXPECT_TRUE(record().guideDarkDone);
}

TEST_F(Winning, BackBeforeTheResultTurnsTheWinIntoALoss) {
    draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    waitForBoy();
    ASSERT_EQ(board().getState(), GamingArcade::kWon);
    effects();
    runSeconds(0.2);
    pressBack();
    EXPECT_EQ(board().getState(), GamingArcade::kLost);
    EXPECT_EQ(effects(), std::vector<std::string>{"Audio/lose.wav"});
    runSeconds(0.5);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_EQ(result()->coins(), 0);
    EXPECT_EQ(result()->diamonds(), 0);
    EXPECT_EQ(record().getAchieData(4) + record().getAchieData(5) + record().getAchieData(6), 0);
}

TEST_F(Winning, BackDuringPlayLosesTheLevel) {
    runSeconds(1.2);
    pressBack();
    EXPECT_EQ(board().getState(), GamingArcade::kLost);
    runSeconds(0.6);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(result()->earnedStars(), 0);
    EXPECT_EQ(result()->seconds(), 1);
}

TEST_F(BoardTest, SoundsOfPlayStaySilentWhenEffectsAreOff) {
    writeLevel(5, gridFile({"1 0 1"}));
    record().setSoundFX(false);
    play(5);
    draw({{0, 0}, {0, 1}, {0, 2}});
    waitForBoy();
    pressBack();
    runSeconds(0.6);
    EXPECT_TRUE(effects().empty());
}

TEST_F(BoardTest, ALifeIsSpentWhenThePageHasTurned) {
    writeLevel(5, gridFile({"1 0 1"}));
    const int lives = record().getLife();
    // The map's scene is showing; the level comes in with a page turn.
    director().runWithScene(Scene::create());
    auto layer = GamingArcade::create();
    ASSERT_TRUE(layer->MapInit(5));
    auto scene = Scene::create();
    scene->addChild(layer, 0, "gaming");
    director().replaceScene(scene, PageTurn{0.5f, false});

    runSeconds(0.3);
    EXPECT_EQ(record().getLife(), lives);
    runSeconds(0.3);
    EXPECT_EQ(record().getLife(), lives - 1);
    EXPECT_EQ(readSave("database.txt").substr(0, 2), std::to_string(lives - 1) + "\n");
    runSeconds(2);
    EXPECT_EQ(record().getLife(), lives - 1);
}

TEST_F(BoardTest, ALevelOpenedWithNoLifeLeftDoesNotGoBelowZero) {
    writeLevel(5, gridFile({"1 0 1"}));
    record().setLife(0);
    play(5);
    runFrames(2);
    EXPECT_EQ(record().getLife(), 0);
}

TEST_F(BoardTest, InTheBackgroundTheMusicPausesAndTheLevelClockStandsStill) {
    writeLevel(9, tenByTen(), "2");
    play(9);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    runSeconds(2);
    float before = board().getElapsed();
    AppDelegate app;

    app.applicationDidEnterBackground();
    EXPECT_TRUE(audio().isBackgroundMusicPaused());
    runSeconds(90); // the wall clock goes on, the frame loop does not
    EXPECT_FLOAT_EQ(board().getElapsed(), before);
    EXPECT_EQ(board().getState(), GamingArcade::kPlaying);

    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio().isBackgroundMusicPaused());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    runSeconds(1);
    EXPECT_NEAR(board().getElapsed(), before + 1, 0.05);
}
