// Stars per level: the highest open level, the star total and saving them.

#include "PlayerTest.h"

using Call = RecordingServices::Call;

// Loads small level lists, one entry per line, and checks the highest open level, the star score
// sent to the leaderboard and the list written back. The list is written before the first db()
// call, since that call loads it.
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

// In the second row the 3 behind the open level 4 does not count: 3 + 2 + 1 = 6. With no 0 entry
// the level is 100, even for an empty file.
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
    // Dropping the instance makes the next db() load again, now from the saved list.
    Database::destroyInstance();
    EXPECT_EQ(db().stars, (std::vector<int>{3, 2, 0, 0, -1}));
}
