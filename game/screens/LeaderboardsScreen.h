#pragma once
// The leaderboards screen over the map, where no phone's game services show
// their own: the coins and the stars leaderboards with the player's own
// scores on them, the best and the latest, each with its date. Made from the
// score book as it stands when the screen opens.

#include "player/ScoreBook.h"
#include "screens/ListPopup.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

class ServiceIds;
class ServiceTexts;

// One leaderboard as the screen shows it.
struct LeaderboardRow {
    std::string name;
    std::string description;
    std::string icon;
    std::optional<LeaderboardScores> scores; // nothing before the first score
};

// The game's two leaderboards, coins first, with the player's scores on them.
std::vector<LeaderboardRow> leaderboardRows(ScoreBook& book, const ServiceIds& ids,
                                            const ServiceTexts& texts);

// A score's moment as the screen writes it, in local time: "2026-01-01 09:30".
std::string scoreDate(std::time_t moment);

class LeaderboardsScreen : public ListPopup {
  public:
    static engine::Ptr<LeaderboardsScreen> create();
    void LayerInit(const std::vector<LeaderboardRow>& leaderboards);

    const std::vector<LeaderboardRow>& shown() const { return shown_; }

  protected:
    LeaderboardsScreen() = default;

  private:
    engine::Ptr<engine::Node> makeLeaderboardRow(const LeaderboardRow& leaderboard) const;

    std::vector<LeaderboardRow> shown_;
};
