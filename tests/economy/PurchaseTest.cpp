// Diamonds bought with real money: the request, the listener that credits
// the pack the service reports, the first-purchase achievement; and the
// bridge to the second video service, which the desktop does not have.

#include "EconomyTest.h"

#include "economy/IAPDiamondHandler.h"
#include "economy/StoreOffers.h"
#include "economy/UnityAdsWrapper.h"
#include "engine/MessageBox.h"
#include "services/ServiceReports.h"

using namespace engine;

// Nothing is credited until a test plays the service's part with reportPurchase(), so the request
// and its answer can be checked apart.
class PurchaseTest : public EconomyTest {
  protected:
    int b(int line) { return db().balance(line); }
    // The reward of an achievement, by the same index as its state in getAchieData(); 3 is the
    // first purchase.
    int reward(int index) { return std::stoi(db().achieReward.at(static_cast<std::size_t>(index))); }
};

TEST_F(PurchaseTest, BuyingAPackAsksTheServiceAndSaysSoAtOnce) {
    getDiamondPack(1)->Buy();
    EXPECT_EQ(events(), std::vector<std::string>{"Store - Diamond/Small gems/1/0"});
    EXPECT_EQ(recorded().count("setPurchaseListener"), 1);
    ASSERT_EQ(recorded().named("purchase").size(), 1u);
    EXPECT_EQ(recorded().named("purchase")[0].arguments, std::vector<std::string>{"Small gems"});
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].title, "store");
    EXPECT_EQ(shownMessages()[0].text, "Small gems");
    EXPECT_NE(dynamic_cast<IAPDiamondHandler*>(recorded().purchaseListener().get()), nullptr);
    // The request alone pays nothing, even with the message already on the screen.
    EXPECT_EQ(db().getDiamond(), 0);
}

// The first success pays reward(3) + b(19); the second adds only b(21), and the count of unlocks
// stays at 1.
TEST_F(PurchaseTest, TheFirstSuccessGrantsItsAchievementOnceThenEachPaysItsPack) {
    getDiamondPack(1)->Buy();
    reportPurchase(PurchaseOutcome::Success, "Small gems");
    EXPECT_EQ(db().getAchieData(3), 1);
    EXPECT_EQ(db().getDiamond(), reward(3) + b(19));
    EXPECT_EQ(recorded().count("unlockAchievement"), 1);

    getDiamondPack(2)->Buy();
    reportPurchase(PurchaseOutcome::Success, "Medium gems");
    EXPECT_EQ(db().getDiamond(), reward(3) + b(19) + b(21));
    EXPECT_EQ(recorded().count("unlockAchievement"), 1);
    // Saved at once.
    Database::destroyInstance();
    EXPECT_EQ(db().getDiamond(), reward(3) + b(19) + b(21));
}

TEST_F(PurchaseTest, AFailedOrCancelledPurchaseCreditsNothing) {
    getDiamondPack(3)->Buy();
    reportPurchase(PurchaseOutcome::Fail, "Greate gems", "declined");
    reportPurchase(PurchaseOutcome::Cancel, "Greate gems");
    EXPECT_EQ(db().getDiamond(), 0);
    EXPECT_EQ(db().getAchieData(3), 0);
    // The one message comes from Buy(); neither answer shows another.
    EXPECT_EQ(shownMessages().size(), 1u);
}

// The credit has to follow the product in the report and not the pack the current listener was
// made for. When "Small gems" is reported, the listener is that of pack 3, yet b(19) is paid and
// not b(23). The achievement is granted beforehand to keep its reward out of the sums.
TEST_F(PurchaseTest, TwoPacksInFlightAreEachCreditedWithTheirOwnDiamonds) {
    db().setAchieData(3, 1);
    getDiamondPack(1)->Buy();
    getDiamondPack(3)->Buy(); // its listener replaces the first one
    reportPurchase(PurchaseOutcome::Success, "Small gems");
    EXPECT_EQ(db().getDiamond(), b(19));
    reportPurchase(PurchaseOutcome::Success, "Greate gems");
    EXPECT_EQ(db().getDiamond(), b(19) + b(23));
}

// An unknown product has no amount to pay, so it is named on the error stream. The achievement
// does not depend on the product, which is why reward(3) is still paid.
TEST_F(PurchaseTest, ASuccessForAProductNoOfferSellsCreditsNoDiamondsAndSaysSo) {
    getDiamondPack(2)->Buy();
    ::testing::internal::CaptureStderr();
    reportPurchase(PurchaseOutcome::Success, "combo1");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("combo1"), std::string::npos) << said;
    // The first success is still a first purchase.
    EXPECT_EQ(db().getAchieData(3), 1);
    EXPECT_EQ(db().getDiamond(), reward(3));
}

TEST_F(PurchaseTest, WithoutTheJavaSideTheSecondVideoServiceCannotShow) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(UnityAdsWrapper::canShow());
    UnityAdsWrapper::show();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("D/UnityAdsJni: Failed to find static method of canShowUnityAds\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("D/UnityAdsJni: Failed to find static method of showUnityAds\n"), std::string::npos)
        << log;
    // One message after both calls: asking whether a video can be shown only logs, while trying to
    // show it also tells the player.
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0].title, "unity");
    EXPECT_EQ(shownMessages()[0].text, "fail show");
}
