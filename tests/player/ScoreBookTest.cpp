// The player's own scores on the leaderboards: the best and the latest with
// their moments, kept in "scores.txt" through the save folder's writes, and
// read back leniently when the file is damaged.

#include "PlayerTest.h"

#include "engine/SaveFiles.h"
#include "player/ScoreBook.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Records scores at fixed moments of one day and checks what a ScoreBook returns, what it writes
// to scores.txt and what a newly built one reads back. Damaged files are written before the book
// is built, and the tests then compare the repaired file with the copy kept aside. The moments
// rise from morning to night, so each expected pair shows which call set it.
constexpr std::time_t kMorning = 1767254400; // 2026-01-01 08:00 UTC
constexpr std::time_t kNoon = kMorning + 4 * 3600;
constexpr std::time_t kEvening = kMorning + 10 * 3600;
constexpr std::time_t kNight = kMorning + 14 * 3600;
} // namespace

using ScoreBookTest = PlayerTest;

// The inner block ends the first book, so the second can only know the scores from the file. 300
// keeps its noon moment although it comes again in the evening, and the 40 at night replaces only
// the latest score.
TEST_F(ScoreBookTest, KeepsTheBestWithWhenItWasFirstReachedAndTheLatestAcrossStarts) {
    {
        ScoreBook book;
        EXPECT_EQ(book.scoresOn("leaderboard_gold"), std::nullopt);
        book.record("leaderboard_gold", 100, kMorning);
        book.record("leaderboard_gold", 300, kNoon);
        book.record("leaderboard_stars", 9, kNoon);
        book.record("leaderboard_gold", 300, kEvening); // a tie is no new best
        book.record("leaderboard_gold", 40, kNight);
    }
    ScoreBook reopened;
    EXPECT_EQ(reopened.scoresOn("leaderboard_gold"), (LeaderboardScores{{300, kNoon}, {40, kNight}}));
    EXPECT_EQ(reopened.scoresOn("leaderboard_stars"), (LeaderboardScores{{9, kNoon}, {9, kNoon}}));
    EXPECT_EQ(reopened.scoresOn("leaderboard_unknown"), std::nullopt);
}

TEST_F(ScoreBookTest, AScoreReachesTheDiskWithTheRestOfItsEvent) {
    ScoreBook book;
    {
        // Holds writes back until it goes out of scope, so the file must be missing inside the
        // block and complete after it.
        engine::SaveBatch event;
        book.record("leaderboard_gold", 120, kMorning);
        EXPECT_FALSE(saveExists("scores.txt"));
    }
    // One line per leaderboard: identifier, best score, its moment, latest score, its moment,
    // split by tabs. A first score fills both pairs.
    EXPECT_EQ(readSave("scores.txt"),
              "leaderboard_gold\t120\t" + std::to_string(kMorning) + "\t120\t" + std::to_string(kMorning));
}

TEST_F(ScoreBookTest, ALeaderboardThatALineCannotHoldIsNotRecorded) {
    ScoreBook book;
    // Tabs split fields, line feeds split entries and a leading # marks a comment, so such names
    // could not be read back.
    for (const char* leaderboard : {"", "two\tfields", "two\nlines", "#comment"}) {
        book.record(leaderboard, 5, kMorning);
        EXPECT_EQ(book.scoresOn(leaderboard), std::nullopt) << leaderboard;
    }
    book.record("leaderboard_gold", 5, kMorning);
    EXPECT_EQ(ScoreBook().scoresOn("leaderboard_gold"), (LeaderboardScores{{5, kMorning}, {5, kMorning}}));
}

struct DamagedScoresCase {
    const char* name;
    const char* badLine;
};

class DamagedScoresTest : public ScoreBookTest, public ::testing::WithParamInterface<DamagedScoresCase> {};

// The good lines keep their scores, the damaged file is kept aside whole, and
// the repaired file is saved, so the next start finds nothing wrong.
TEST_P(DamagedScoresTest, TheOtherLeaderboardsKeepTheirScoresAndTheFileIsKeptAside) {
    const std::string good =
        "leaderboard_gold\t300\t" + std::to_string(kNoon) + "\t40\t" + std::to_string(kNight);
    // The comment and the blank line are not damage, so the message counts 1 line.
    const std::string damaged = "# the player's scores\n\n" + good + "\n" + GetParam().badLine + "\n";
    writeSave("scores.txt", damaged);

    testing::internal::CaptureStderr();
    ScoreBook book;
    EXPECT_EQ(book.scoresOn("leaderboard_gold"), (LeaderboardScores{{300, kNoon}, {40, kNight}}));
    EXPECT_EQ(book.scoresOn("leaderboard_stars"), std::nullopt);
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("scores.txt is damaged (1 of its lines)"), std::string::npos) << said;
    EXPECT_EQ(readSave("scores.txt.bak"), damaged);
    // The repaired file keeps only the good entry; the comment and the blank line survive in the
    // copy alone.
    EXPECT_EQ(readSave("scores.txt"), good);
}

// A line needs exactly five fields with whole numbers: "9x" is not read as 9, and a number of
// twenty nines is too large for 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedScoresTest,
    ::testing::Values(DamagedScoresCase{"TooFewFields", "leaderboard_stars\t9\t1767254400"},
                      DamagedScoresCase{"TooManyFields", "leaderboard_stars\t9\t1\t9\t1\t9"},
                      DamagedScoresCase{"NotANumber", "leaderboard_stars\tnine\t1\t9\t1"},
                      DamagedScoresCase{"NumberWithTail", "leaderboard_stars\t9x\t1\t9\t1"},
                      DamagedScoresCase{"TooLarge", "leaderboard_stars\t99999999999999999999\t1\t9\t1"},
                      DamagedScoresCase{"NoIdentifier", "\t9\t1\t9\t1"},
                      DamagedScoresCase{"Garbage", "\x01\xff\xfe binary"}),
    CaseName());

TEST_F(ScoreBookTest, AScoreFileThatCannotBeReadIsMovedAsideAndScoresGoOn) {
    fs::create_directories(saveFolder() + "scores.txt");
    // A file inside the folder shows that the folder was moved with its content, not emptied or
    // replaced.
    writeSave("scores.txt/inside.txt", "kept");

    testing::internal::CaptureStderr();
    ScoreBook book;
    book.record("leaderboard_gold", 75, kMorning);
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("scores.txt cannot be read"), std::string::npos) << said;
    EXPECT_EQ(readSave("scores.txt.bak/inside.txt"), "kept");
    EXPECT_EQ(ScoreBook().scoresOn("leaderboard_gold"), (LeaderboardScores{{75, kMorning}, {75, kMorning}}));
}
