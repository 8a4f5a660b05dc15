#pragma once
// A player record over small data files of the test's own, so the numbers the
// tests check do not depend on the shipped balance or achievement data.

#include "GameTest.h"
#include "player/Database.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

class PlayerTest : public GameTest {
  public:
    // Case tables outside the fixture build saves around the start moment too.
    using GameTest::kStart;

  protected:
    void SetUp() override;

    // Diamonds paid per achievement index by the fixture's "Achiev_Reward.txt".
    static constexpr std::array<int, 17> kReward = {1, 2,  5,  4,  40, 50, 60, 7, 8,
                                                    9, 10, 11, 12, 13, 14, 15, 16};

    static Database& db() { return *Database::getInstance(); }

    void writeSaveLines(const std::vector<std::string>& lines);
    // "database.txt" as it is on disk, cut at its line feeds.
    std::vector<std::string> savedLines() const;
    std::string savedLine(int line) const;
};

// The six saved fields of a moment in local time.
std::array<int, 6> stampAt(std::time_t moment);
std::vector<std::string> stampLines(std::time_t moment);

// A whole save of a returning player: 7 lives with a stamp 100 s old, 120
// coins, 30 diamonds, music at 60, effects at 40, two undo items, the first
// lesson done.
std::vector<std::string> returningPlayerSave();

std::string joinLines(const std::vector<std::string>& lines);

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
