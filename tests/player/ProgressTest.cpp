// Stars per level: the highest open level, the star total and saving them.

#include "PlayerTest.h"

using Call = RecordingServices::Call;

struct StarsCase {
    const char* levelFile;
    int highestLevel;
    int rating;
};

class StarsTest : public PlayerTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, HighestLevelAndRating) {
    writeAsset("Map/level.txt", GetParam().levelFile);

    EXPECT_EQ(db().getHighestLevel(), GetParam().highestLevel);
    db().submitRating();
    EXPECT_EQ(recorded().named("submitScore"),
              (std::vector<Call>{{"submitScore", {"board_stars", std::to_string(GetParam().rating)}}}));
}

INSTANTIATE_TEST_SUITE_P(Levels, StarsTest,
                         ::testing::Values(StarsCase{"3\n2\n0\n-1\n-1", 3, 5},
                                           StarsCase{"3\n2\n1\n0\n3", 4, 6},
                                           // Every level won: no open one left.
                                           StarsCase{"3\n3\n3", 100, 9}, StarsCase{"0\n-1", 1, 0},
                                           // A blank line is an open level.
                                           StarsCase{"2\n\n-1", 2, 2}, StarsCase{"", 100, 0}));

TEST_F(PlayerTest, SaveLevelWritesTheStarsAndShadowsTheAsset) {
    writeAsset("Map/level.txt", "3\n\n0\n-1");
    Database& record = db();
    ASSERT_EQ(record.stars, (std::vector<int>{3, 0, 0, -1}));

    record.stars[1] = 2;
    record.stars[2] = 0;
    record.stars[3] = 0;
    record.stars.push_back(-1);
    record.SaveLevel();

    EXPECT_EQ(readSave("Map/level.txt"), "3\n2\n0\n0\n-1");
    Database::destroyInstance();
    EXPECT_EQ(db().stars, (std::vector<int>{3, 2, 0, 0, -1}));
}

struct PlayCountCase {
    int level;
    int countBefore;
    bool adDue;
    int countAfter;
};

class PlayCountTest : public PlayerTest, public ::testing::WithParamInterface<PlayCountCase> {};

TEST_P(PlayCountTest, AdFollowsEveryPeriodOfResults) {
    const auto& c = GetParam();
    db().setPlayCount(c.countBefore);

    EXPECT_EQ(db().countPlayForAd(c.level), c.adDue);
    EXPECT_EQ(db().getPlayCount(), c.countAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayCountTest,
                         ::testing::Values(PlayCountCase{3, 4, true, 0}, PlayCountCase{3, 0, false, 1},
                                           PlayCountCase{20, 3, false, 4}, PlayCountCase{21, 3, true, 0},
                                           PlayCountCase{85, 0, true, 0}, PlayCountCase{140, 7, true, 0}));
