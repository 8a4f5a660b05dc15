// Lives: the refill by the wall clock, the lives text, which spending starts
// the timer, and the ad-life timer.

#include "PlayerTest.h"

#include "engine/Clock.h"

#include <cstdlib>
#include <ctime>
#include <optional>

class LivesTest : public PlayerTest {
  protected:
    // A player with `lives` whose refill interval started at the test's start.
    Database& playerWith(int lives) {
        Database& record = db();
        record.life = lives;
        record.updateLifeTime(kStart);
        return record;
    }
};

TEST_F(LivesTest, NewPlayerWaitsFiveMinutesForTheSixthLife) {
    EXPECT_EQ(db().getLifeString(), "05| 05:00");

    engine::clock().jump(299);
    db().Update();
    EXPECT_EQ(db().getLife(), 5);

    engine::clock().jump(1);
    db().Update();
    EXPECT_EQ(db().getLife(), 6);
    EXPECT_EQ(savedLine(0), "6");
}

struct RefillCase {
    const char* name;
    int lives;
    double clockMove;
    int livesAfter;
    double stampBeforeNow; // seconds between the new stamp and now
    const char* text;
};

class RefillTest : public LivesTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, UpdateRefillsWholeIntervals) {
    const auto& c = GetParam();
    Database& record = playerWith(c.lives);
    engine::clock().jump(c.clockMove);

    record.Update();

    std::time_t now = engine::clock().now();
    EXPECT_EQ(record.getLife(), c.livesAfter);
    EXPECT_EQ(record.lifeTime, stampAt(now - static_cast<std::time_t>(c.stampBeforeNow)));
    EXPECT_EQ(record.getLifeString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Clock, RefillTest,
                         ::testing::Values(
                             // Two intervals and 100 s of the third: the stamp keeps those 100 s.
                             RefillCase{"TwoIntervalsAndSome", 3, 700, 5, 100, "05| 03:20"},
                             // Two intervals due but only one life missing: capped, stamp restarts now.
                             RefillCase{"CappedAtTen", 9, 720, 10, 0, "10| MAX"},
                             RefillCase{"ExactlyOneInterval", 5, 300, 6, 0, "06| 05:00"},
                             RefillCase{"OneSecondShort", 3, 299, 3, 299, "03| 00:01"},
                             // Full lives: the stamp restarts every interval.
                             RefillCase{"FullLives", 10, 300, 10, 0, "10| MAX"},
                             // The clock set back before the stamp refills nothing and waits longer.
                             RefillCase{"ClockSetBack", 3, -100, 3, -100, "03| 06:40"}),
                         CaseName());

TEST_F(LivesTest, RefillIsSavedAndTimeWithTheGameClosedCounts) {
    playerWith(3).Write();
    Database::destroyInstance();
    engine::clock().jump(650);

    db().Update();

    EXPECT_EQ(db().getLife(), 5);
    EXPECT_EQ(savedLine(0), "5");
    EXPECT_EQ(db().getLifeString(), "05| 04:10");
}

struct WaitCase {
    double clockMove;
    const char* text;
};

class LifeTextTest : public LivesTest, public ::testing::WithParamInterface<WaitCase> {};

// Read before Update has had a chance to refill.
TEST_P(LifeTextTest, ShowsTheWaitForTheNextLife) {
    Database& record = playerWith(3);
    engine::clock().jump(GetParam().clockMove);

    EXPECT_EQ(record.getLifeString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Clock, LifeTextTest,
                         ::testing::Values(WaitCase{0, "03| 05:00"}, WaitCase{175, "03| 02:05"},
                                           WaitCase{300, "03| 00:00"},
                                           // Past the end the wait is over, never negative.
                                           WaitCase{301, "03| 00:00"}));

struct SetLifeCase {
    int lives;
    int set;
    int livesAfter;
    bool timerRestarted;
};

class SetLifeTest : public LivesTest, public ::testing::WithParamInterface<SetLifeCase> {};

TEST_P(SetLifeTest, OnlyTheStepFromTenToNineRestartsTheTimer) {
    const auto& c = GetParam();
    Database& record = playerWith(c.lives);
    record.updateLifeTime(kStart - 1000);

    record.setLife(c.set);

    EXPECT_EQ(record.getLife(), c.livesAfter);
    EXPECT_EQ(record.lifeTime, stampAt(c.timerRestarted ? kStart : kStart - 1000));
    EXPECT_EQ(savedLine(0), std::to_string(c.livesAfter));
}

INSTANTIATE_TEST_SUITE_P(Lives, SetLifeTest,
                         ::testing::Values(SetLifeCase{10, 9, 9, true}, SetLifeCase{10, 8, 8, false},
                                           SetLifeCase{9, 8, 8, false}, SetLifeCase{8, 13, 10, false},
                                           SetLifeCase{10, 10, 10, false}, SetLifeCase{1, -1, -1, false}));

TEST_F(LivesTest, LevelStartAtFullLivesShowsAFreshInterval) {
    Database& record = playerWith(10);
    engine::clock().jump(1234);

    record.setLife(record.getLife() - 1);

    EXPECT_EQ(record.getLifeString(), "09| 05:00");
}

TEST_F(LivesTest, AdLifeTimerCountsDownAMinuteAndIsSaved) {
    Database& record = db();
    record.updateLifeAdTime();
    engine::clock().jump(20);
    EXPECT_EQ(record.getTimeLeftToAddLife(), 40);
    engine::clock().jump(40);
    EXPECT_EQ(record.getTimeLeftToAddLife(), 0);

    record.updateLifeAdTime();
    record.Write();
    auto stamp = stampLines(engine::clock().now());
    auto lines = savedLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 15), stamp);
}

struct FutureStampCase {
    const char* name;
    double stampAhead; // seconds between now and a stamp later than now
    bool restamped;
    const char* text;
};

class FutureStampTest : public LivesTest, public ::testing::WithParamInterface<FutureStampCase> {};

// A clock that ran ahead and was then set right left a stamp in the future.
TEST_P(FutureStampTest, TheWaitIsBoundedByOneInterval) {
    const auto& c = GetParam();
    Database& record = playerWith(3);
    auto stamp = static_cast<std::time_t>(kStart + c.stampAhead);
    record.updateLifeTime(stamp);
    record.Write();

    record.Update();

    EXPECT_EQ(record.getLife(), 3);
    EXPECT_EQ(record.lifeTime, stampAt(c.restamped ? kStart : stamp));
    // The file keeps the stamp: the clock may have been set back, and be set
    // forward again before the next start.
    auto saved = savedLines();
    EXPECT_EQ(std::vector<std::string>(saved.begin() + 1, saved.begin() + 7), stampLines(stamp));
    EXPECT_EQ(record.getLifeString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Clock, FutureStampTest,
                         ::testing::Values(FutureStampCase{"TenYearsAhead", 10 * 365 * 86400.0, true,
                                                           "03| 05:00"},
                                           FutureStampCase{"JustOverOneInterval", 301, true, "03| 05:00"},
                                           // Setting the clock back still gains nothing.
                                           FutureStampCase{"OneIntervalAhead", 300, false, "03| 10:00"},
                                           FutureStampCase{"ALittleAhead", 100, false, "03| 06:40"}),
                         CaseName());

struct ClockSetBackCase {
    const char* name;
    double back;        // seconds the clock is set back
    double waitedBack;  // seconds that really pass with the clock back
    bool restartedBack; // the game is closed and opened again while the clock is back
    double forward;     // seconds the clock is then set forward
    int livesAfter;
};

class ClockSetBackTest : public LivesTest, public ::testing::WithParamInterface<ClockSetBackCase> {};

// Setting the clock back and then forward again is no way to wait.
TEST_P(ClockSetBackTest, GainsAtMostTheTimeThatReallyPassed) {
    const auto& c = GetParam();
    playerWith(0).Write();

    engine::clock().jump(-c.back);
    db().Update();
    engine::clock().advance(c.waitedBack);
    db().Update();
    if (c.restartedBack) {
        Database::destroyInstance();
        db().Update();
    }
    engine::clock().jump(c.forward);
    db().Update();
    EXPECT_EQ(db().getLife(), c.livesAfter);

    // Nor does the next start see the jump as time waited.
    Database::destroyInstance();
    db().Update();
    EXPECT_EQ(db().getLife(), c.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockSetBackTest,
    ::testing::Values(ClockSetBackCase{"AnHourBackAndForward", 3600, 0, false, 3600, 0},
                      ClockSetBackCase{"ADayBackAndForward", 86400, 0, false, 86400, 0},
                      ClockSetBackCase{"AnHourBackAndHalfWayForward", 3600, 0, false, 1800, 0},
                      ClockSetBackCase{"AnHourBackTenMinutesWaitedAndForward", 3600, 600, false, 3600, 2},
                      ClockSetBackCase{"AnHourBackRestartedAndForward", 3600, 0, true, 3600, 0},
                      ClockSetBackCase{"ADayBackTenMinutesWaitedRestartedAndForward", 86400, 600, true, 86400,
                                       2},
                      // Within one interval the bound never acts: nothing is gained either.
                      ClockSetBackCase{"FourMinutesBackAndForward", 240, 0, false, 240, 0},
                      // Forward past where it was: the time beyond counts as it always has.
                      ClockSetBackCase{"AnHourBackAndAnHourAndTenMinutesForward", 3600, 0, false, 4200, 2}),
    CaseName());

struct DaylightSavingCase {
    const char* name;
    std::time_t stamp;
    double secondsLater;
    int lives;
    int livesAfter;
    const char* text;
};

// Central European time: summer time from 01:00 UTC on 29 March 2026 (02:00
// becomes 03:00) to 01:00 UTC on 25 October 2026 (03:00 becomes 02:00 again).
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr std::time_t kSpringChange = 1774746000;
constexpr std::time_t kAutumnChange = 1792890000;

class DaylightSavingTest : public LivesTest, public ::testing::WithParamInterface<DaylightSavingCase> {
  protected:
    void SetUp() override {
        LivesTest::SetUp();
        if (const char* zone = std::getenv("TZ")) {
            oldZone_ = zone;
        }
        setenv("TZ", kCentralEurope, 1);
        tzset();
    }
    void TearDown() override {
        if (oldZone_) {
            setenv("TZ", oldZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        LivesTest::TearDown();
    }

  private:
    std::optional<std::string> oldZone_;
};

TEST_P(DaylightSavingTest, TheChangeNeitherRefillsNorHoldsBackLives) {
    const auto& c = GetParam();
    engine::clock().useManualTime(c.stamp);
    Database& record = db();
    record.life = c.lives;
    record.updateLifeTime(c.stamp);
    engine::clock().jump(c.secondsLater);

    record.Update();

    EXPECT_EQ(record.getLife(), c.livesAfter);
    EXPECT_EQ(record.getLifeString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, DaylightSavingTest,
    ::testing::Values(
        // 01:58 winter time, then 03:02 summer time: four minutes, not an hour and four.
        DaylightSavingCase{"SpringForward", kSpringChange - 120, 240, 3, 3, "03| 01:00"},
        // 02:50 summer time, then 02:10 winter time: twenty minutes, not minus forty.
        DaylightSavingCase{"AutumnBackIntoTheRepeatedHour", kAutumnChange - 600, 1200, 3, 7, "07| 05:00"},
        // 02:10 winter time, then 02:14: the repeated hour read the second time round.
        DaylightSavingCase{"AutumnWithinTheRepeatedHour", kAutumnChange + 600, 240, 3, 3, "03| 01:00"},
        // 01:58 summer time, then 02:02 winter time: an hour and four minutes.
        DaylightSavingCase{"AutumnAcrossTheWholeChange", kAutumnChange - 3720, 3840, 0, 10, "10| MAX"}),
    CaseName());
