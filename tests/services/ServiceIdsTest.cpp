/*
 * Checks the identifier parser: blanks around keys and values are trimmed, comments dropped, and
 * unknown keys read as empty.
 */
#include "services/ServiceIds.h"

#include <gtest/gtest.h>

TEST(ServiceIds, ReadsKeysAndValuesAndSkipsComments) {
    auto ids =
        ServiceIds::parse("# ids\nachievement.3 = first_buy \nleaderboard.gold=gold # coins\nbroken line\n");
    EXPECT_EQ(ids.achievement(3), "first_buy");
    EXPECT_EQ(ids.goldLeaderboard(), "gold");
    EXPECT_EQ(ids.achievement(4), "");
    EXPECT_EQ(ids.value("broken line"), "");
}
