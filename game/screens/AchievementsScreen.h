#pragma once
// The achievements screen over the map, where no phone's game services show
// their own: every achievement the game grants, with its name, a line about
// it, the diamonds it pays and whether the player has it; the fruit
// achievements also show how far their collection has come. Made from the
// player record as it stands when the screen opens.

#include "screens/ListPopup.h"

#include <string>
#include <vector>

class Database;
class ServiceTexts;

// One achievement as the screen shows it.
struct AchievementRow {
    int index = 0;
    std::string name;
    std::string description;
    std::string icon;
    int reward = 0; // diamonds; 0 when it pays none
    bool unlocked = false;
    int steps = 0;    // for a step-wise achievement, the steps it takes; else 0
    int progress = 0; // the steps made so far, at most `steps`
};

// The achievements the game grants, by index (0 to 16): unlocked from the
// player's achievement data; a fruit total goes by steps, one a fruit, and is
// unlocked once it reaches the total that pays its reward.
std::vector<AchievementRow> achievementRows(const Database& db, const ServiceTexts& texts);

class AchievementsScreen : public ListPopup {
  public:
    static engine::Ptr<AchievementsScreen> create();
    void LayerInit(const std::vector<AchievementRow>& achievements);

    const std::vector<AchievementRow>& shown() const { return shown_; }

  protected:
    AchievementsScreen() = default;

  private:
    engine::Ptr<engine::Node> makeAchievementRow(const AchievementRow& achievement) const;

    std::vector<AchievementRow> shown_;
};
