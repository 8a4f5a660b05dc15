// The names and descriptions of the achievements and leaderboards, read
// leniently from "achievements.txt"; and the shipped file, which describes
// every achievement and leaderboard the game has.

#include "GameTest.h"

#include "engine/FileUtils.h"
#include "services/ServiceIds.h"
#include "services/ServiceTexts.h"

#include <gtest/gtest.h>

// Covers fields parted by bars, with blanks trimmed and both kinds of line end. One faulty line
// must not cost the entries after it: the leaderboard comes last and is still found.
TEST(ServiceTexts, ReadsEachLineLenientlyAndKeepsTheRest) {
    auto texts =
        ServiceTexts::parse("# our words\n"
                            "achievement.4 |  Melons  | Collect them. | glow=yes | icon = images/a.png\r\n"
                            "achievement.5 | Papayas\n"                     // no description
                            "achievement.6 | Cakes | Eat. | images/b.png\n" // not name=value
                            "achievement.7 |  | no name\n"                  // no name: ignored
                            "just words\n"
                            "   \n"
                            "leaderboard.gold | Coins | In your purse.\n");
    auto melons = texts.achievement(4);
    ASSERT_TRUE(melons);
    EXPECT_EQ(melons->name, "Melons");
    EXPECT_EQ(melons->description, "Collect them.");
    // The icon is found behind the unrelated "glow=yes" field, and the carriage return ending that
    // line is not part of it.
    EXPECT_EQ(melons->icon, "images/a.png");

    ASSERT_TRUE(texts.achievement(5));
    EXPECT_EQ(texts.achievement(5)->description, "");
    ASSERT_TRUE(texts.achievement(6));
    // A bare path is not taken for an icon; only the "icon = ..." form sets one.
    EXPECT_EQ(texts.achievement(6)->icon, "");
    // An empty name drops the entry altogether, whereas a missing description only leaves that
    // field empty.
    EXPECT_EQ(texts.achievement(7), std::nullopt);
    EXPECT_EQ(texts.find("just words"), std::nullopt);
    ASSERT_TRUE(texts.find("leaderboard.gold"));
    EXPECT_EQ(texts.find("leaderboard.gold")->name, "Coins");
}

using ShippedServiceTexts = GameTest;

TEST_F(ShippedServiceTexts, DescribeEveryAchievementAndLeaderboardWithAnIconThatShips) {
    ServiceTexts texts = ServiceTexts::load();
    std::vector<std::string> keys = {"leaderboard.gold", "leaderboard.stars"};
    // Gives 17 achievements, 0 to 16, and with the two leaderboards 19 keys. A new achievement is
    // checked only once this bound is raised.
    for (int index = 0; index <= 16; ++index) {
        keys.push_back("achievement." + std::to_string(index));
    }
    for (const auto& key : keys) {
        auto text = texts.find(key);
        // A missing key ends the test here, as the optional is dereferenced next; a poor
        // description or icon is noted and the loop goes on.
        ASSERT_TRUE(text) << key;
        EXPECT_FALSE(text->description.empty()) << key;
        EXPECT_FALSE(engine::files().fullPathForFilename(text->icon).empty()) << key << ": " << text->icon;
    }
}
