#pragma once
// What the player reads about each achievement and leaderboard: its name, a
// line of description and its icon. Read from the asset "achievements.txt",
// one line each:
//
//     KEY | NAME | DESCRIPTION | icon=IMAGE
//
// KEY is "achievement." and the achievement's index, or a leaderboard's key of
// "services.cfg" ("leaderboard.gold"); the fields after the description are
// optional, "name=value" in any order. Read leniently: '#' starts a comment line, spaces
// around fields are dropped, unknown fields are skipped and a line without a
// name is ignored, so a damaged line costs only its own entry.

#include <map>
#include <optional>
#include <string>

struct ServiceText {
    std::string name;
    std::string description;
    std::string icon; // "" when none is given
};

class ServiceTexts {
  public:
    // Reads the asset now (a missing one says so on standard error and reads as empty).
    static ServiceTexts load();
    static ServiceTexts parse(const std::string& text);

    std::optional<ServiceText> find(const std::string& key) const;
    std::optional<ServiceText> achievement(int index) const {
        return find("achievement." + std::to_string(index));
    }

  private:
    std::map<std::string, ServiceText> texts_;
};
