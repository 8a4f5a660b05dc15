#pragma once
// The game services that the game serves itself where no phone's run: the
// desktop services hand their show calls to the achievements and leaderboards
// screens here, and every score they are sent to the player's score book.

#include "player/ScoreBook.h"
#include "services/LocalGameServices.h"

class InGameServices final : public LocalGameServices {
  public:
    // Each opens its screen over the running scene (and pauses the map under
    // it) unless it is open already.
    void showAchievements() override;
    void showLeaderboards() override;
    void scoreSubmitted(const std::string& leaderboard, long long value) override;

    ScoreBook& scores() { return scores_; }

  private:
    ScoreBook scores_;
};

// Registers a new InGameServices with the services; start-up calls it.
void registerInGameServices();

// The screens' child names and z-order over the map.
inline constexpr const char* kAchievementsChild = "achievements";
inline constexpr const char* kLeaderboardsChild = "leaderboards";
inline constexpr int kServiceScreenZ = 4;
