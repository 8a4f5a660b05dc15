#pragma once
// The game services that the game serves itself where no phone's game
// services run (the desktop and the browser): the achievements and
// leaderboards screens, drawn in the game, and the player's own scores that
// the leaderboards show. The game registers them at start-up; the desktop
// services hand them the calls they receive, after logging each one, so the
// services never reach up to the screens themselves. A phone build hands
// these calls to the phone's own services instead and registers nothing.

#include <memory>
#include <string>

class LocalGameServices {
  public:
    virtual ~LocalGameServices() = default;

    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
    // A score the game submitted to a leaderboard.
    virtual void scoreSubmitted(const std::string& leaderboard, long long value) = 0;
};

// The registered ones, owned here until replaced (null clears them); null
// while none are registered, and the calls then go to the log alone.
void registerLocalGameServices(std::unique_ptr<LocalGameServices> local);
LocalGameServices* localGameServices();
