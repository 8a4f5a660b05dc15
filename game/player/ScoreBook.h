#pragma once
// The player's own scores on each leaderboard, for machines whose game
// services keep none (the desktop and the browser): the best score with the
// moment it was first reached, and the latest with the moment it came. Kept
// in "scores.txt" in the save folder, one line per leaderboard:
//
//     IDENTIFIER <TAB> BEST <TAB> WHEN <TAB> LATEST <TAB> WHEN
//
// with the moments in seconds since 1970 (UTC). Read leniently: blank lines
// and lines starting with '#' are skipped; a damaged line is dropped and the
// damaged file is kept aside first (player/SaveGuard), so a bad line never
// costs the other leaderboards their scores.

#include "player/SaveGuard.h"
#include "util/SaveFolderFiles.h"

#include <ctime>
#include <map>
#include <optional>
#include <string>

struct Score {
    long long value = 0;
    std::time_t at = 0;
    bool operator==(const Score&) const = default;
};

struct LeaderboardScores {
    Score best;
    Score latest;
    bool operator==(const LeaderboardScores&) const = default;
};

class ScoreBook {
  public:
    explicit ScoreBook(std::string fileName = kScoreFile) : save_(std::move(fileName)) {}

    // A score the game submitted to a leaderboard at a moment: it becomes the
    // latest, and the best when it beats the best (a tie keeps the moment the
    // best was first reached). Saved at once, with the event's other saves.
    // A leaderboard without an identifier, or one that a line of the file
    // cannot hold, is not recorded.
    void record(const std::string& leaderboard, long long value, std::time_t at);

    // The player's scores on a leaderboard; nothing before its first score.
    std::optional<LeaderboardScores> scoresOn(const std::string& leaderboard);

  private:
    // Reads the file on first use, so that the book is made before start-up
    // has finished a save that a killed game left half-made.
    void loadOnce();
    void save();

    SaveGuard save_;
    bool loaded_ = false;
    std::map<std::string, LeaderboardScores> scores_;
};
