// The result popup: what a result credits (lives, coins, diamonds,
// achievements, the ad counter) and where next, home and the Back key lead.

#include "ScreensTest.h"

#include "engine/Director.h"
#include "screens/PrepareGame.h"
#include "screens/ResultScreen.h"
#include "screens/SelectLevelScreen.h"
#include "services/ServiceIds.h"

#include <climits>

using namespace engine;
using Call = RecordingServices::Call;

namespace {
// From the shipped balance and achievement data.
constexpr int kFirstWinBonus = 50; // B9
// Paid in diamonds, once for each of the two achievements, however often their levels are played.
constexpr int kLessonReward = 5;   // achievements 9 and 10
constexpr int kLevel40Reward = 15; // achievement 13
} // namespace

// Shows a result over a finished board and looks up what is on screen afterwards. The lookups
// search the running scene at each call, so a test can use them before and after a tap to see
// where it led.
class ResultScreenTest : public ScreensTest {
  protected:
    // The board that just ended, paused, with the result over it.
    ResultScreen& showResult(int level, int stars, int seconds = 12, int coins = 0, int diamonds = 0) {
        // Stars, life, coins and diamonds have to be set before this call, because the result is
        // credited by the time it returns. A second call replaces the running scene while the
        // player's record carries over, so one test can play several results.
        auto scene = Scene::create();
        auto board = Layer::create();
        board->pause();
        scene->addChild(board, 0, "gaming");
        auto result = ResultScreen::create();
        result->LayerInit(level, stars, seconds, coins, diamonds);
        scene->addChild(result, 2, "result");
        show(scene);
        return *result;
    }
    ResultScreen* result() const { return dynamic_cast<ResultScreen*>(child("result")); }
    SelectLevelScreen* map() const { return SelectLevelScreen::inScene(&scene()); }
    PrepareGame* preparePopup() const { return dynamic_cast<PrepareGame*>(child("prepare")); }
    // Collects the images of the result's direct children whose name contains the text, in child
    // order. "star" therefore matches both star.png and star_base.png, and the order is part of
    // what is compared.
    std::vector<std::string> imagesOf(const std::string& name) const {
        std::vector<std::string> images;
        for (const auto& node : result()->getChildren()) {
            if (node->imageName().find(name) != std::string::npos) {
                images.push_back(node->imageName());
            }
        }
        return images;
    }
};

// lifeBack and credited are expected values. credited is what reaches the money: a first win with
// 15 coins gives 15 + 50 = 65, while coins stays 15.
struct CreditCase {
    const char* name;
    int stored; // the level's stars before this result
    int stars;
    int coins, diamonds;
    int lifeBack;
    int credited;
    const char* character;
    const char* next;
};

class ResultCreditTest : public ResultScreenTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(ResultCreditTest, AResultCreditsWhatItShows) {
    const auto& c = GetParam();
    // Level 3 is entry 2 of the list. A stored 0 means open and not yet won, which is what makes a
    // win the first one.
    writeStars({3, 3, c.stored, 0});
    db().setLife(4);
    db().setMoney(100);
    db().setDiamond(7);

    ResultScreen& shown = showResult(3, c.stars, 20, c.coins, c.diamonds);

    EXPECT_EQ(db().getLife(), 4 + c.lifeBack);
    EXPECT_EQ(db().getMoney(), 100 + c.credited);
    EXPECT_EQ(db().getDiamond(), 7 + c.diamonds);
    EXPECT_EQ(shown.coins(), c.coins);
    EXPECT_EQ(shown.creditedCoins(), c.credited);
    EXPECT_EQ(shown.coinLabel()->getString(), "x" + std::to_string(c.credited));
    EXPECT_EQ(shown.diamondLabel()->getString(), "x" + std::to_string(c.diamonds));
    EXPECT_EQ(imagesOf("char_")[0], c.character);
    EXPECT_EQ(shown.nextButton()->imageName(), c.next);
    EXPECT_FALSE(shown.nextButton()->isDisable());
    std::vector<std::string> stars;
    for (int i = 1; i <= 3; ++i) {
        stars.push_back(c.stars >= i ? "images/star.png" : "images/star_base.png");
    }
    EXPECT_EQ(imagesOf("star"), stars);
    // The stars are part of the result, saved with its coins.
    EXPECT_EQ(db().stars[2], std::max(c.stored, c.stars));
    // The better result stays: a level stored with 2 stars and then lost still reads 2, and one
    // stored with 1 and won with 3 reads 3.
    EXPECT_EQ(savedLine("Map/level.txt", 2), std::to_string(std::max(c.stored, c.stars)));
    EXPECT_EQ(savedLine("database.txt", 7), std::to_string(100 + c.credited));
    EXPECT_EQ(recorded().named("sendEvent").back(),
              (Call{"sendEvent", {"Game Over", "Level: 3", "Rate: " + std::to_string(c.stars), "20"}}));
    EXPECT_EQ(recorded().named("setScreenName").back(), (Call{"setScreenName", {"Game Over"}}));
}

// Whether a win is the first depends on the stored stars: 0 before and 2 now pays the bonus and a
// life, 1 before and 3 now pays just its 15 coins and 2 diamonds.
INSTANTIATE_TEST_SUITE_P(Results, ResultCreditTest,
                         ::testing::Values(CreditCase{"Lost", 0, 0, 0, 0, 0, 0, "images/char_lose.png",
                                                      "images/replay_blue.png"},
                                           CreditCase{"FirstWin", 0, 2, 15, 1, 1, 15 + kFirstWinBonus,
                                                      "images/char_win.png", "images/next_blue.png"},
                                           CreditCase{"LaterWin", 1, 3, 15, 2, 0, 15, "images/char_win.png",
                                                      "images/next_blue.png"},
                                           CreditCase{"LostAfterAWin", 2, 0, 0, 0, 0, 0,
                                                      "images/char_lose.png", "images/replay_blue.png"}),
                         CaseName());

TEST_F(ResultScreenTest, AFirstWinGivesTheLifeBackOnlyUpToTheMaximum) {
    writeStars({0});
    // Already at the maximum, so a life simply added would make 11.
    db().setLife(10);
    showResult(1, 3);
    EXPECT_EQ(db().getLife(), 10);
}

TEST_F(ResultScreenTest, WinningTheLastLevelLeavesNothingToGoOnTo) {
    std::vector<int> stars(kLevels - 1, 3);
    stars.push_back(0);
    writeStars(stars);
    ResultScreen& won = showResult(kLevels, 2);
    EXPECT_TRUE(won.isLastLevel());
    EXPECT_TRUE(won.nextButton()->isDisable());
    tapNode(won.nextButton());
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(result(), &won);

    tapNode(won.homeButton());
    EXPECT_TRUE(director().isInTransition());
    // map() looks in the running scene, so the map's scene is expected to be the running one while
    // the transition still goes on.
    EXPECT_NE(map(), nullptr);
}

TEST_F(ResultScreenTest, LosingTheLastLevelCanBeReplayed) {
    std::vector<int> stars(kLevels - 1, 3);
    stars.push_back(0);
    writeStars(stars);
    ResultScreen& lost = showResult(kLevels, 0);
    EXPECT_FALSE(lost.nextButton()->isDisable());
    // After a loss the button means replay and needs no level 101, so it stays enabled and leads
    // to level 100's popup.
    tapNode(lost.nextButton());
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), kLevels);
}

TEST_F(ResultScreenTest, TheLessonLevelsGrantTheirAchievementsOnceWonOrLost) {
    const ServiceIds& ids = ServiceIds::get();
    // Levels 1 to 19 get three stars here, so levels 1, 5 and 15 were all won before: the
    // achievements come with the result, not with a first win.
    writeReachedLevel(20);
    int diamonds = db().getDiamond();

    showResult(1, 0);
    EXPECT_EQ(db().getAchieData(9), 1);
    EXPECT_EQ(db().getDiamond(), diamonds + kLessonReward);
    // Level 1's achievement is already granted, so this second result adds nothing; only level 5
    // brings the total to 2 x 5 = 10 diamonds.
    showResult(1, 3);
    showResult(5, 2);
    EXPECT_EQ(db().getAchieData(10), 1);
    EXPECT_EQ(db().getDiamond(), diamonds + 2 * kLessonReward);
    // The reset lesson's achievement pays nothing.
    showResult(15, 0);
    EXPECT_EQ(db().getAchieData(11), 1);
    EXPECT_EQ(db().getDiamond(), diamonds + 2 * kLessonReward);

    EXPECT_EQ(recorded().named("unlockAchievement"),
              (std::vector<Call>{{"unlockAchievement", {ids.achievement(9)}},
                                 {"unlockAchievement", {ids.achievement(10)}},
                                 {"unlockAchievement", {ids.achievement(11)}}}));
    EXPECT_EQ(savedLine("Achiev_Data.txt", 9), "1");
}

TEST_F(ResultScreenTest, WinningLevelFortyGrantsItsAchievementOnce) {
    writeReachedLevel(40);
    int diamonds = db().getDiamond();
    // Unlike the lesson levels, level 40 grants nothing for a loss.
    showResult(40, 0);
    EXPECT_EQ(db().getAchieData(13), 0);
    showResult(40, 2);
    EXPECT_EQ(db().getAchieData(13), 1);
    EXPECT_EQ(db().getDiamond(), diamonds + kLevel40Reward);
    showResult(40, 3);
    EXPECT_EQ(db().getDiamond(), diamonds + kLevel40Reward);
    EXPECT_EQ(recorded().named("unlockAchievement"),
              (std::vector<Call>{{"unlockAchievement", {"achievement_level_40"}}}));
}

TEST_F(ResultScreenTest, ATwentiethLevelWithoutAnIdentifierGrantsNothing) {
    // The list is cut to one entry, which leaves level 40 without an identifier. Its win must then
    // touch neither the record nor the diamonds nor the service.
    writeAsset("Achievement_Level.txt", "achievement_level_20");
    writeReachedLevel(40);
    int diamonds = db().getDiamond();
    showResult(40, 3);
    EXPECT_EQ(db().getAchieData(13), 0);
    EXPECT_EQ(db().getDiamond(), diamonds);
    EXPECT_EQ(recorded().count("unlockAchievement"), 0);
}

// playsBefore and playsAfter are the stored count around one result: it goes up by one, or back to
// 0 when the ad is shown.
struct AdCase {
    const char* name;
    int level;
    int playsBefore;
    int playsAfter;
    bool ad;
};

class AdCounterTest : public ResultScreenTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdCounterTest, AFullscreenAdFollowsEveryKthResult) {
    const auto& c = GetParam();
    std::string levels;
    // writeStars writes exactly kLevels entries, so the list is built by hand to reach level 120.
    // Levels before the played one have three stars, that one is open and those after it are
    // locked.
    for (int i = 0; i < 120; ++i) {
        levels += i < c.level - 1 ? "3\n" : i == c.level - 1 ? "0\n" : "-1\n";
    }
    writeSave("Map/level.txt", levels.substr(0, levels.size() - 1));
    db().setPlayCount(c.playsBefore);
    // A loss is enough, since lost results count towards the ad as well.
    showResult(c.level, 0);
    EXPECT_EQ(db().getPlayCount(), c.playsAfter);
    EXPECT_EQ(recorded().count("showPreloadedFullscreenAd"), c.ad ? 1 : 0);
}

// The period shrinks with the level: 5 at level 3, 4 at levels 21 and 40, 1 at levels 85 and 100.
// At level 3 a count of 4 becomes 5, reaches the period and goes back to 0, while 2 becomes 3 and
// shows no ad. A count of INT_MAX cannot be raised by one without overflowing int.
INSTANTIATE_TEST_SUITE_P(Periods, AdCounterTest,
                         ::testing::Values(AdCase{"FifthResultEarlyOn", 3, 4, 0, true},
                                           AdCase{"ThirdResultEarlyOn", 3, 2, 3, false},
                                           AdCase{"EveryFourthFromLevel21", 21, 3, 0, true},
                                           AdCase{"Level40StillFour", 40, 2, 3, false},
                                           AdCase{"EveryResultFromLevel81", 85, 0, 0, true},
                                           AdCase{"Level100", 100, 0, 0, true},
                                           // Past level 100 the period would be 0 or less.
                                           AdCase{"PastLevel100", 101, 0, 0, true},
                                           AdCase{"FarPastLevel100", 120, 5, 0, true},
                                           // The count can go no higher: the ad is long due.
                                           AdCase{"CountAtTheTopOfItsRange", 3, INT_MAX, 0, true}),
                         CaseName());

TEST_F(ResultScreenTest, NextWithNoLifeOpensTheLivesStoreAndHomeStillWorks) {
    writeStars({0});
    ResultScreen& shown = showResult(1, 0);
    // Set after the result is shown, because it is the tap that looks at the lives.
    db().setLife(0);
    tapNode(shown.nextButton());

    ASSERT_EQ(storeOpenings.size(), 1u);
    EXPECT_EQ(storeOpenings[0].previous, StorePreviusScreenResult);
    EXPECT_EQ(storeOpenings[0].goods, StoreTypeLife);
    ASSERT_EQ(child("storeLife"), storeOpenings[0].layer);
    EXPECT_EQ(child("storeLife")->getLocalZOrder(), 5);
    EXPECT_TRUE(shown.isPaused());
    EXPECT_FALSE(director().isInTransition());
    // The plain layer does not close by itself, so the test runs the callback, which is what
    // resumes the paused result.
    storeOpenings[0].whenClosed();
    EXPECT_FALSE(shown.isPaused());

    tapNode(shown.homeButton());
    EXPECT_TRUE(director().isInTransition());
    EXPECT_NE(map(), nullptr);
}

TEST_F(ResultScreenTest, ReplayAfterALossOpensTheSameLevelsPopupAtOnce) {
    writeReachedLevel(4);
    ResultScreen& shown = showResult(4, 0);
    tapNode(shown.nextButton());
    ASSERT_TRUE(director().isInTransition());
    // A loss has no unlock walk to wait for, so the popup is in place while the transition still
    // runs.
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), 4);
    EXPECT_TRUE(map()->isInputBlocked());
}

TEST_F(ResultScreenTest, NextAfterWinningTheCurrentLevelLetsTheMapUnlockAndOpenTheNext) {
    writeReachedLevel(4);
    ResultScreen& shown = showResult(4, 2);
    tapNode(shown.nextButton());
    ASSERT_TRUE(director().isInTransition());
    // Winning the current level takes the other road: the saved list already has level 5 open, but
    // its popup waits until the map has walked there.
    EXPECT_EQ(preparePopup(), nullptr);
    EXPECT_EQ(savedStars()[3], 2);
    EXPECT_EQ(savedStars()[4], 0);
    runSeconds(1.5);
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), 5);
}

TEST_F(ResultScreenTest, NextAfterReplayingAnOlderLevelOpensTheFollowingLevelsPopup) {
    // Level 4 is the one to play; levels 2 and 3 are replays.
    for (int level : {2, 3}) {
        // One star each, so that the three stars of the replay show as a change in the saved list.
        writeReachedLevel(4, 1);
        // The database is a singleton. Dropping it makes the next access build a new one, so the
        // second pass starts from the list just written and not from the instance the first pass
        // used.
        Database::destroyInstance();
        ResultScreen& shown = showResult(level, 3);
        tapNode(shown.nextButton());
        ASSERT_NE(preparePopup(), nullptr) << level;
        EXPECT_EQ(preparePopup()->level(), level + 1);
        EXPECT_EQ(savedStars()[static_cast<std::size_t>(level - 1)], 3);
        // Longer than the 1.5 seconds in which an unlocked level's popup appears, so an unlock
        // would be saved by now; entry 4 is level 5.
        runSeconds(2);
        EXPECT_EQ(savedStars()[4], -1) << "nothing is unlocked by a replay";
    }
}

TEST_F(ResultScreenTest, TheBackKeyReturnsToTheMapAtOnceWithTheResult) {
    writeReachedLevel(2);
    showResult(2, 3);
    pressBack();
    runFrames(1);
    // The Back key changes the scene without the transition that the buttons start.
    EXPECT_FALSE(director().isInTransition());
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(db().stars[1], 3);
    EXPECT_EQ(savedStars()[2], 0);

    // The map unlocks the next level and opens its popup, as after the next button.
    EXPECT_EQ(preparePopup(), nullptr);
    runSeconds(1.5);
    ASSERT_NE(preparePopup(), nullptr);
    EXPECT_EQ(preparePopup()->level(), 3);
    tapNode(preparePopup()->closeButton());
    EXPECT_FALSE(map()->isInputBlocked());
}

// However the player leaves a won result, the win is kept: a replay of the
// level is no first win (no bonus, no life back), and the next level is open.
enum class WayOut { Next, Home, Back };

struct WayOutCase {
    const char* name;
    WayOut way;
};

class ResultWayOutTest : public ResultScreenTest, public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(ResultWayOutTest, AWonResultIsKeptWhicheverWayThePlayerLeaves) {
    writeReachedLevel(3);
    db().setLife(5);
    db().setMoney(100);
    ResultScreen& first = showResult(3, 2, 20, 15);
    EXPECT_EQ(db().getLife(), 6);
    switch (GetParam().way) {
    case WayOut::Next:
        tapNode(first.nextButton());
        break;
    case WayOut::Home:
        tapNode(first.homeButton());
        break;
    case WayOut::Back:
        pressBack();
        break;
    }
    runSeconds(2);
    EXPECT_EQ(savedStars()[2], 2);
    EXPECT_EQ(savedStars()[3], 0);
    EXPECT_EQ(db().getMoney(), 100 + 15 + kFirstWinBonus);

    // The same figures a second time pay the 15 coins alone: 100 + 15 + 50 = 165 after the first
    // win, then 180.
    ResultScreen& replay = showResult(3, 2, 20, 15);
    EXPECT_EQ(replay.creditedCoins(), 15);
    EXPECT_EQ(db().getLife(), 6);
    EXPECT_EQ(db().getMoney(), 100 + 15 + kFirstWinBonus + 15);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ResultWayOutTest,
                         ::testing::Values(WayOutCase{"Next", WayOut::Next}, WayOutCase{"Home", WayOut::Home},
                                           WayOutCase{"Back", WayOut::Back}),
                         CaseName());
