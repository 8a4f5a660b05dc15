// The achievements and leaderboards screens that the map's trophy and
// leaderboard buttons open through the desktop services: their rows as the
// player record and the score book have them, and closing them.

#include "ScreensTest.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "screens/AchievementsScreen.h"
#include "screens/InGameServices.h"
#include "screens/LeaderboardsScreen.h"
#include "screens/SelectLevelScreen.h"
#include "services/DesktopServices.h"
#include "services/ServiceTexts.h"

using namespace engine;

namespace {
// Achievement data: the store visited, watermelons one short of the mark,
// papayas past it, a few chung cakes, the first lesson and level 40 done.
const char* const kSomeUnlocked = "1\n0\n0\n0\n665\n700\n12\n0\n0\n1\n0\n0\n0\n1\n0\n0\n0";

// Each search starts one character after the last match, so overlapping matches are counted too:
// "aa" is found twice in "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}
} // namespace

// Runs the map with the desktop services installed, so that its trophy and leaderboard buttons put
// real popups into the scene. achievements() and leaderboards() find them by child name and give
// null once they are closed.
class ServiceScreensTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        setServices(
            std::make_unique<DesktopServices>(DesktopServices::Options{false, PurchaseOutcome::Success, 0}));
        registerInGameServices();
    }
    void TearDown() override {
        // Cleared before the base fixture is taken down, so that the registration does not outlast
        // the test that made it.
        registerLocalGameServices(nullptr);
        ScreensTest::TearDown();
    }

    SelectLevelScreen& map() const { return *SelectLevelScreen::inScene(&scene()); }
    AchievementsScreen* achievements() const {
        return dynamic_cast<AchievementsScreen*>(child(kAchievementsChild));
    }
    LeaderboardsScreen* leaderboards() const {
        return dynamic_cast<LeaderboardsScreen*>(child(kLeaderboardsChild));
    }
};

TEST_F(ServiceScreensTest, TheTrophyButtonShowsEveryAchievementAsTheRecordHasIt) {
    writeSave("Achiev_Data.txt", kSomeUnlocked);
    tapNode(showStartMap().achievementButton());

    AchievementsScreen* screen = achievements();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(map().isInputBlocked());
    const auto& rows = screen->shown();
    ASSERT_EQ(rows.size(), 17u);
    ASSERT_EQ(screen->rows().size(), 17u);
    for (const auto& row : rows) {
        // Entries 0, 9 and 13 hold a 1, and entry 5 is a fruit total of 700, past the mark of 666.
        // Entries 4 and 6 are fruit totals of 665 and 12: above 0, but that is not enough to
        // unlock them.
        bool unlocked = row.index == 0 || row.index == 5 || row.index == 9 || row.index == 13;
        EXPECT_EQ(row.unlocked, unlocked) << row.index;
        // "Achievement n" is the name a row falls back to when it has no text, so finding it here
        // means that the text is missing.
        EXPECT_NE(row.name, "Achievement " + std::to_string(row.index + 1)) << "no text for " << row.index;
        EXPECT_EQ(row.steps, Database::isFruitTotal(row.index) ? Database::kFruitRewardAt : 0) << row.index;
    }
    EXPECT_EQ(rows[4].progress, 665);
    // The saved total is 700, but the row shows no more than the mark.
    EXPECT_EQ(rows[5].progress, 666);
    EXPECT_EQ(rows[6].progress, 12);
    // The rewards as the record pays them: the reset lesson pays none.
    EXPECT_EQ(rows[3].reward, 10);
    EXPECT_EQ(rows[11].reward, 0);

    EXPECT_NE(labelReading(*screen, "4 of 17 unlocked"), nullptr);
    EXPECT_NE(labelReading(*screen, rows[5].name), nullptr);
    EXPECT_NE(labelReading(*screen, "665 / 666"), nullptr);
    EXPECT_NE(labelReading(*screen, "+10"), nullptr);
    // One tap must reach the service as one call, so the log holds the line once.
    EXPECT_EQ(
        occurrences(readSave("services.log"), "{\"service\":\"games\",\"call\":\"showAchievements\"}\n"), 1);
}

TEST_F(ServiceScreensTest, AnAchievementWithoutItsTextsStillShowsUnderANameOfItsOwn) {
    writeSave("Achiev_Data.txt", kSomeUnlocked);
    // Empty texts leave the rows without names, so they are numbered from 1: index 0 becomes
    // "Achievement 1".
    auto rows = achievementRows(db(), ServiceTexts::parse(""));
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0].name, "Achievement 1");
    EXPECT_TRUE(rows[0].unlocked);
    EXPECT_FALSE(rows[4].unlocked); // a fruit total short of the mark is no unlock
    EXPECT_FALSE(rows[16].icon.empty());
}

TEST_F(ServiceScreensTest, TheLeaderboardButtonShowsTheBestAndLatestScoresWithTheirDates) {
    writeReachedLevel(4, 3);
    SelectLevelScreen& shown = showStartMap();
    // The scores come as the game reports them: coins after every change,
    // the stars when the map records them.
    const std::time_t rich = engine::clock().now();
    // 500 coins now and 200 an hour later make the best score and the latest one differ, each with
    // its own date. Each time is read just before the change it belongs to.
    db().setMoney(500);
    engine::clock().jump(3600);
    const std::time_t spent = engine::clock().now();
    db().setMoney(200);
    // Levels 1 to 3 with three stars each make 9. This is the only rating sent at this point, so
    // it is both the best and the latest, with the same date.
    db().submitRating();
    tapNode(shown.leaderboardButton());

    LeaderboardsScreen* screen = leaderboards();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(map().isInputBlocked());
    const auto& rows = screen->shown();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Coins");
    EXPECT_EQ(rows[0].scores, (LeaderboardScores{{500, rich}, {200, spent}}));
    EXPECT_EQ(rows[1].name, "Stars");
    EXPECT_EQ(rows[1].scores, (LeaderboardScores{{9, spent}, {9, spent}}));

    EXPECT_NE(labelReading(*screen, "500"), nullptr);
    EXPECT_NE(labelReading(*screen, scoreDate(rich)), nullptr);
    EXPECT_NE(labelReading(*screen, scoreDate(spent)), nullptr);
    EXPECT_TRUE(saveExists("scores.txt"));
}

TEST_F(ServiceScreensTest, ALeaderboardWithoutScoresSaysSo) {
    tapNode(showStartMap().leaderboardButton());
    ASSERT_NE(leaderboards(), nullptr);
    // The map built for a new player has submitted neither score yet.
    EXPECT_EQ(leaderboards()->shown()[0].scores, std::nullopt);
    EXPECT_NE(labelReading(*leaderboards(), "No score yet: play a level to set one!"), nullptr);
}

// leaderboards picks the screen that is opened, backKey the way it is closed.
struct ServiceScreenCloseCase {
    const char* name;
    bool leaderboards;
    bool backKey;
};

class ServiceScreenCloseTest : public ServiceScreensTest,
                               public ::testing::WithParamInterface<ServiceScreenCloseCase> {};

TEST_P(ServiceScreenCloseTest, ClosingGivesTheMapItsInputBack) {
    SelectLevelScreen& shown = showStartMap();
    const char* name = GetParam().leaderboards ? kLeaderboardsChild : kAchievementsChild;
    tapNode(GetParam().leaderboards ? shown.leaderboardButton() : shown.achievementButton());
    // Both screens are ListPopups, so one cast serves all four cases.
    auto* screen = dynamic_cast<ListPopup*>(child(name));
    ASSERT_NE(screen, nullptr);

    // Under the screen the map takes no touch.
    tapNode(shown.levelButton(1));
    EXPECT_EQ(child("prepare"), nullptr);

    if (GetParam().backKey) {
        pressBack();
    } else {
        tapNode(screen->closeButton());
    }
    EXPECT_EQ(child(name), nullptr);
    EXPECT_FALSE(map().isInputBlocked());
    // The Back key closes the popup and goes no further: the game itself must not end.
    EXPECT_FALSE(director().hasEnded());

    runFrames(1);
    // The same tap that did nothing under the screen now opens the popup, which shows that touches
    // reach the map again.
    tapNode(shown.levelButton(1));
    EXPECT_NE(child("prepare"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, ServiceScreenCloseTest,
                         ::testing::Values(ServiceScreenCloseCase{"AchievementsByCloseButton", false, false},
                                           ServiceScreenCloseCase{"AchievementsByBackKey", false, true},
                                           ServiceScreenCloseCase{"LeaderboardsByCloseButton", true, false},
                                           ServiceScreenCloseCase{"LeaderboardsByBackKey", true, true}),
                         CaseName());
