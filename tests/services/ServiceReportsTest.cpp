// What the game does when an ad network reports back.
#include "GameTest.h"

#include "player/Database.h"
#include "services/ServiceReports.h"

namespace {
using ServiceReportsTest = GameTest;

// The defaulted comparison covers all three amounts, so one check notices a payment of any kind.
struct Wealth {
    int life, money, diamond;
    bool operator==(const Wealth&) const = default;
};
Wealth wealthOf(const Database& db) {
    return {db.life, db.money, db.diamond};
}
} // namespace

TEST_F(ServiceReportsTest, TheSecondNetworksPreloadedAdIsShownAtOnce) {
    reportChartboostFullscreenAdPreloaded();
    // Stops the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(recorded().calls.size(), 1u);
    EXPECT_EQ(recorded().calls[0].name, "showChartboostFullscreenAd");
}

TEST_F(ServiceReportsTest, VideosOfTheOtherNetworksPayNothingWhateverTheStoreChose) {
    Database* db = Database::getInstance();
    db->life = 3;
    for (int kind : {0, 1, 2, 3}) {
        db->videoRewardKind = kind;
        Wealth before = wealthOf(*db);
        reportVungleVideoWatched();
        reportChartboostVideoWatched();
        EXPECT_EQ(wealthOf(*db), before) << "kind " << kind;
    }
    // The first network's video does pay for the same choice.
    Wealth before = wealthOf(*db);
    // The loop has left `videoRewardKind` at 3, the choice that pays diamonds here. The payment is
    // checked without running a frame, so it must happen within the call.
    reportVideoWatched();
    EXPECT_GT(db->diamond, before.diamond);
}
