#pragma once
// Identifiers of achievements and leaderboards, read from the asset
// "services.cfg" (lines "key = value", "#" comments). The game names the
// achievements it grants by their index; this maps indexes to identifiers.

#include <map>
#include <string>

class ServiceIds {
  public:
    // Reads the configuration once, on first use.
    static const ServiceIds& get();
    static ServiceIds parse(const std::string& text);

    // The identifier of achievement index 0 to 11, or "" when not configured.
    std::string achievement(int index) const;
    std::string goldLeaderboard() const { return value("leaderboard.gold"); }
    std::string starsLeaderboard() const { return value("leaderboard.stars"); }
    // Step-wise fruit achievements: "watermelon", "papaya", "chungcake".
    std::string fruitAchievement(const std::string& fruit) const {
        return value("achievement.fruit." + fruit);
    }

    std::string value(const std::string& key) const;

  private:
    std::map<std::string, std::string> values_;
};
