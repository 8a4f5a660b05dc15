// Coins and diamonds with the achievements they grant, the fruit totals, and
// achievement lists that are shorter than the game expects.

#include "PlayerTest.h"

#include "services/ServiceReports.h"

#include <climits>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using Call = RecordingServices::Call;

// Reads single entries of the saved achievement list back from disk, so a test can tell a value
// that was written from one that only changed in memory.
class AchievementsTest : public PlayerTest {
  protected:
    // Splits the file at line breaks and returns the entry at the zero-based index. An index past
    // the end gives "(missing)", and so does a negative one, because the cast turns it into a huge
    // number.
    std::string achievementLine(int index) const {
        std::string text = readSave("Achiev_Data.txt");
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        // The text after the last line break is an entry too. Without this push, a list saved with
        // no final line break would lose its last entry, index 16 in a full list.
        lines.push_back(text.substr(start));
        return static_cast<std::size_t>(index) < lines.size() ? lines[static_cast<std::size_t>(index)]
                                                              : "(missing)";
    }
};

// One balance set on a new player, and whether it is high enough for the wealth achievement. The
// pairs sit on both sides of each limit: 333332 and 333333 gold, 332 and 333 diamonds.
struct WealthCase {
    const char* name;
    bool gold;
    int amount;
    bool granted;
};

class WealthTest : public AchievementsTest, public ::testing::WithParamInterface<WealthCase> {};

TEST_P(WealthTest, GrantedOnlyAboveTheThreshold) {
    const auto& c = GetParam();
    // These indexes match achievement.7 and achievement.8 in the services.cfg that the fixture's
    // SetUp writes, which is where the two identifiers come from.
    int index = c.gold ? 7 : 8;
    const char* id = c.gold ? "gold_tycoon" : "diamond_hoarder";

    if (c.gold) {
        db().setMoney(c.amount);
    } else {
        db().setDiamond(c.amount);
    }

    // The reward is paid in diamonds for both currencies. The gold case therefore starts from 0
    // diamonds, while the diamond case adds the reward to the very count that earned it.
    int diamondsBeforeReward = c.gold ? 0 : c.amount;
    EXPECT_EQ(db().getAchieData(index), c.granted ? 1 : 0);
    EXPECT_EQ(recorded().count("unlockAchievement"), c.granted ? 1 : 0);
    EXPECT_EQ(db().getDiamond(),
              diamondsBeforeReward + (c.granted ? kReward[static_cast<std::size_t>(index)] : 0));
    if (c.granted) {
        EXPECT_EQ(recorded().named("unlockAchievement")[0], (Call{"unlockAchievement", {id}}));
        EXPECT_EQ(achievementLine(index), "1");
    }

    // Setting the same count again grants nothing more.
    if (c.gold) {
        db().setMoney(c.amount);
    } else {
        // Uses the current count, not c.amount. After a grant the balance is 333 plus the reward,
        // so going back to 333 would be a drop, which counts as spending and would unlock
        // diamond_spent as well.
        db().setDiamond(db().getDiamond());
    }
    EXPECT_EQ(recorded().count("unlockAchievement"), c.granted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Currencies, WealthTest,
                         ::testing::Values(WealthCase{"Gold333332", true, 333332, false},
                                           WealthCase{"Gold333333", true, 333333, true},
                                           WealthCase{"Diamonds332", false, 332, false},
                                           WealthCase{"Diamonds333", false, 333, true}),
                         CaseName());

TEST_F(AchievementsTest, FirstDiamondSpendingPaysItsRewardOnTopOnce) {
    // Written straight to the field, so the starting balance itself goes through no setter. The
    // drop from 50 to 40 is then the first spending.
    db().diamond = 50;

    db().setDiamond(40);

    // 40 left after the spending plus a reward of 5. The saved count must include the reward as
    // well.
    EXPECT_EQ(db().getDiamond(), 45);
    EXPECT_EQ(db().getAchieData(2), 1);
    EXPECT_EQ(savedLine(8), "45");
    EXPECT_EQ(achievementLine(2), "1");
    EXPECT_EQ(recorded().named("unlockAchievement"),
              (std::vector<Call>{{"unlockAchievement", {"diamond_spent"}}}));

    // A second drop, from 45 to 30. Index 2 is already marked, so the count stays exactly at 30.
    db().setDiamond(30);
    EXPECT_EQ(db().getDiamond(), 30);
    EXPECT_EQ(recorded().count("unlockAchievement"), 1);
}

TEST_F(AchievementsTest, GoldSpendingGrantsOnceAndEveryChangeIsSubmitted) {
    // The direct write submits no score, which is why 200 is absent from the list of submitted
    // scores at the end.
    db().money = 200;
    // Buying gold with diamonds: the diamonds are spent, the gold goes up.
    db().diamond = 20;
    db().setDiamond(10);
    db().setMoney(300);
    EXPECT_EQ(db().getAchieData(1), 0);

    // The first drop in gold, from 300 to 250, grants index 1. The next one, to 100, is only
    // submitted as a score.
    db().setMoney(250);
    db().setMoney(100);

    EXPECT_EQ(db().getAchieData(1), 1);
    EXPECT_EQ(db().getMoney(), 100);
    EXPECT_EQ(savedLine(7), "100");
    EXPECT_EQ(db().getDiamond(), 10 + kReward[2] + kReward[1]);
    EXPECT_EQ(
        recorded().named("unlockAchievement"),
        (std::vector<Call>{{"unlockAchievement", {"diamond_spent"}}, {"unlockAchievement", {"gold_spent"}}}));
    EXPECT_EQ(recorded().named("submitScore"), (std::vector<Call>{{"submitScore", {"board_gold", "300"}},
                                                                  {"submitScore", {"board_gold", "250"}},
                                                                  {"submitScore", {"board_gold", "100"}}}));
}

// One fruit counter: the member function that adds to it and the achievement index under which its
// running total is kept. For these indexes the achievement data holds a count, not a 0 or 1 mark.
struct FruitCase {
    const char* name;
    void (Database::*add)(int);
    int index;
};

class FruitTest : public AchievementsTest, public ::testing::WithParamInterface<FruitCase> {};

TEST_P(FruitTest, RewardIsPaidOnceWhenTheTotalCrosses666) {
    const auto& c = GetParam();
    Database& record = db();
    // Starts just below the limit. Adding 5 gives 665 and pays nothing, 5 more gives 670 and pays,
    // and 30 more gives 700 without a second payment.
    record.setAchieData(c.index, 660);
    int reward = kReward[static_cast<std::size_t>(c.index)];

    (record.*c.add)(5);
    EXPECT_EQ(record.getDiamond(), 0);

    (record.*c.add)(5);
    EXPECT_EQ(record.getAchieData(c.index), 670);
    EXPECT_EQ(record.getDiamond(), reward);

    (record.*c.add)(30);
    EXPECT_EQ(record.getAchieData(c.index), 700);
    EXPECT_EQ(achievementLine(c.index), "700");
    EXPECT_EQ(record.getDiamond(), reward);
    // SetUp configures no identifier for indexes 4 to 6, and the crossing is expected to pay
    // diamonds without reporting an unlock.
    EXPECT_EQ(recorded().count("unlockAchievement"), 0);
}

INSTANTIATE_TEST_SUITE_P(Fruits, FruitTest,
                         ::testing::Values(FruitCase{"Watermelon", &Database::addWatermelon, 4},
                                           FruitCase{"Papaya", &Database::addPapaya, 5},
                                           FruitCase{"ChungCake", &Database::addChungCake, 6}),
                         CaseName());

TEST_F(AchievementsTest, ShortListsReadAsZeroAndGrow) {
    // Replaces the full lists from SetUp before this test first calls db(). The data then ends at
    // index 2 and the rewards at index 1.
    writeAsset("Achiev_Data.txt", "1\n0\n0");
    writeAsset("Achiev_Reward.txt", "3\n3");
    Database& record = db();

    EXPECT_EQ(record.getAchieData(16), 0);
    EXPECT_EQ(record.getAchieData(-1), 0);

    // No reward entry for index 2: the spending is marked, nothing is paid.
    record.diamond = 50;
    record.setDiamond(40);
    EXPECT_EQ(record.getDiamond(), 40);
    EXPECT_EQ(record.getAchieData(2), 1);

    // Writing far past the end must fill the gap with zeros: 3 entries become 17, and the mark
    // already set at index 2 stays.
    record.setAchieData(16, 1);
    ASSERT_EQ(record.achieData.size(), 17u);
    EXPECT_EQ(readSave("Achiev_Data.txt"), "1\n0\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n1");

    // Neither index 12 nor index 4 has a reward entry. The direct payment and the fruit total
    // passing 666 both leave the 40 diamonds alone, yet the total is still counted.
    record.getReward(12);
    record.addWatermelon(700);
    EXPECT_EQ(record.getDiamond(), 40);
    EXPECT_EQ(record.getAchieData(4), 700);
}

// Indexes 12 to 16 take the five lines of Achievement_Level.txt in order, so 12 is the first and
// 16 the last. An index with no configured identifier, or outside the list, gives an empty string.
TEST_F(AchievementsTest, IdentifiersComeFromConfigurationAndLevelList) {
    EXPECT_EQ(db().achievementId(1), "gold_spent");
    EXPECT_EQ(db().achievementId(3), "");
    EXPECT_EQ(db().achievementId(12), "level_20");
    EXPECT_EQ(db().achievementId(16), "level_100");
    EXPECT_EQ(db().achievementId(17), "");
    EXPECT_EQ(db().achievementId(-1), "");
}

TEST_F(AchievementsTest, ASpendingWhoseRewardMakesThePlayerRichGrantsEachAchievementOnce) {
    db().diamond = 335;

    // The spending's reward lifts the count past 332 while the spending is still being paid.
    db().setDiamond(330);

    // The drop to 330 pays 5 and gives 335, which is over the diamond limit, so the second reward
    // follows. A nested grant that ran before index 2 was marked could pay the spending twice.
    EXPECT_EQ(db().getDiamond(), 330 + kReward[2] + kReward[8]);
    EXPECT_EQ(db().getAchieData(2), 1);
    EXPECT_EQ(db().getAchieData(8), 1);
    EXPECT_EQ(recorded().named("unlockAchievement"),
              (std::vector<Call>{{"unlockAchievement", {"diamond_spent"}},
                                 {"unlockAchievement", {"diamond_hoarder"}}}));
}

// One way to earn an achievement, run twice: in a child process that dies while saving, and then
// in the parent as the next run. The last field is the diamond count the grant leaves before any
// reward is added.
struct KilledGrantCase {
    const char* name;
    int index;
    std::function<void(Database&)> before; // the player's state, saved
    std::function<void(Database&)> grant;  // what grants the achievement
    int diamondsBeforeReward;
};

class KilledGrantTest : public AchievementsTest, public ::testing::WithParamInterface<KilledGrantCase> {};

// The game is killed between the two saves of a grant: on the next grant the
// reward may be paid twice, never zero times.
TEST_P(KilledGrantTest, ARewardIsNeverLost) {
    const auto& c = GetParam();
    c.before(db());
    // Saved before the fork, without the size limit, so the run after the kill starts from a
    // complete file.
    db().Write();

    pid_t child = fork();
    if (child == 0) {
        // "database.txt" is larger than this, "Achiev_Data.txt" smaller: the
        // game dies exactly when it saves the diamonds.
        rlimit noCore{0, 0}, fileSize{48, 48};
        // The default action of SIGXFSZ also dumps core, so core files are switched off for this
        // expected death.
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &fileSize);
        c.grant(db());
        // Reached only if no save hit the limit. _exit skips the exit handlers and destructors the
        // child shares with the parent, and the normal status makes the assertion below fail.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

    // The next run loads what was saved and meets the same grant again.
    Database::destroyInstance();
    // If the mark had been saved before the diamonds, this run would find the achievement granted
    // already and pay nothing, and the lower bound below would fail.
    c.grant(db());

    int reward = kReward[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(db().getAchieData(c.index), 1);
    EXPECT_GE(db().getDiamond(), c.diamondsBeforeReward + reward);
    EXPECT_LE(db().getDiamond(), c.diamondsBeforeReward + 2 * reward);
}

INSTANTIATE_TEST_SUITE_P(
    Grants, KilledGrantTest,
    ::testing::Values(
        KilledGrantCase{"FirstGoldSpent", 1, [](Database& d) { d.money = 100; },
                        [](Database& d) { d.setMoney(90); }, 0},
        KilledGrantCase{"FirstDiamondsSpent", 2, [](Database& d) { d.diamond = 50; },
                        [](Database& d) { d.setDiamond(40); }, 40},
        KilledGrantCase{"GoldWealth", 7, [](Database&) {}, [](Database& d) { d.setMoney(333333); }, 0},
        KilledGrantCase{"DiamondWealth", 8, [](Database&) {}, [](Database& d) { d.setDiamond(333); }, 333},
        // As the result popup grants the lesson and level achievements.
        KilledGrantCase{"Level20", 12, [](Database&) {},
                        [](Database& d) {
                            // The caller checks the mark itself, so a mark saved without its
                            // diamonds would make the second run skip the grant altogether.
                            if (d.getAchieData(12) == 0) {
                                d.grantAchievement(12);
                            }
                        },
                        0}),
    CaseName());

// One way to earn something when the counts are nearly full, the count to read afterwards, and the
// value where it must stop.
struct SaturationCase {
    const char* name;
    std::function<void(Database&)> earn;
    std::function<int(const Database&)> count;
    int expected;
};

class SaturationTest : public AchievementsTest, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(SaturationTest, SumsStopAtTheTopInsteadOfWrapping) {
    const auto& c = GetParam();
    Database& record = db();
    record.money = INT_MAX - 5;
    record.diamond = INT_MAX - 5;
    record.life = INT_MAX - 5;

    c.earn(record);

    EXPECT_EQ(c.count(record), c.expected);
    // Nothing was spent.
    EXPECT_EQ(record.getAchieData(1), 0);
    // A sum that wrapped to a negative number would look like a drop in the balance, and so could
    // be marked as a spending.
    EXPECT_EQ(record.getAchieData(2), 0);
    for (const auto& score : recorded().named("submitScore")) {
        EXPECT_GE(std::stoll(score.arguments[1]), 0) << score.arguments[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SaturationTest,
    ::testing::Values(SaturationCase{"GoldFromAVideo",
                                     [](Database& d) {
                                         d.videoRewardKind = 1;
                                         reportVideoWatched();
                                     },
                                     [](const Database& d) { return d.getMoney(); }, INT_MAX},
                      SaturationCase{"DiamondsFromAVideo",
                                     [](Database& d) {
                                         d.videoRewardKind = 3;
                                         reportVideoWatched();
                                     },
                                     [](const Database& d) { return d.getDiamond(); }, INT_MAX},
                      SaturationCase{"LivesFromAVideo",
                                     [](Database& d) {
                                         d.videoRewardKind = 2;
                                         reportVideoWatched();
                                     },
                                     [](const Database& d) { return d.getLife(); }, 10},
                      SaturationCase{"AchievementReward", [](Database& d) { d.getReward(16); },
                                     [](const Database& d) { return d.getDiamond(); }, INT_MAX},
                      SaturationCase{"FruitTotal",
                                     [](Database& d) {
                                         // Only 3 more fit, so adding 10 must stop at INT_MAX. The
                                         // total is far past 666 from the start.
                                         d.setAchieData(4, INT_MAX - 3);
                                         d.addWatermelon(10);
                                     },
                                     [](const Database& d) { return d.getAchieData(4); }, INT_MAX}),
    CaseName());
