// Lives: the refill by the wall clock, the lives text, which spending starts
// the timer, and the ad-life timer.

#include "PlayerTest.h"

#include "engine/Clock.h"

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
