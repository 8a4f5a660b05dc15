// The offers: their numbers from the balance values, what each Buy does,
// the analytics event that comes first, and the rewarded videos.

#include "EconomyTest.h"

#include "economy/Store.h"
#include "economy/StoreOffers.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "services/ServiceReports.h"
#include "util/FileHelpers.h"

#include <climits>

using namespace engine;

namespace {
// What an offer gives and costs as one value, so that a single EXPECT_EQ compares both.
struct Numbers {
    int receive, price;
    bool operator==(const Numbers&) const = default;
};
// A null offer becomes {-1, -1}, so a pack that is missing fails the comparison instead of being
// dereferenced. Callers pass get() of a temporary unique_ptr; it lives until the full expression
// ends, and only plain ints are kept from it.
Numbers numbersOf(StoreItemHandle* offer) {
    return offer ? Numbers{offer->getReceive(), offer->getCost()} : Numbers{-1, -1};
}
} // namespace

class StoreOffersTest : public EconomyTest {
  protected:
    int b(int line) { return db().balance(line); }
    // A store of `type` on the running scene, as the map opens it.
    Store& openStore(StoreTypeIs type) {
        // A new scene is shown first because addStore puts the store into the running one. The
        // reference returned is good only while the store stays in that scene.
        show(Scene::create());
        addStore(&scene(), StorePreviusScreenMap, type, {});
        return *dynamic_cast<Store*>(child(storeChildName(type)));
    }
};

TEST_F(StoreOffersTest, TheFactoriesReadTheBalanceValuesAndKnowOnlyTheirIndices) {
    // Balance lines of what each offer gives and costs (-1: the video, free).
    const int lines[4][3][2] = {{{24, -1}, {10, -1}, {17, -1}},
                                {{26, 25}, {12, 11}, {19, 18}},
                                {{28, 27}, {14, 13}, {21, 20}},
                                {{30, 29}, {16, 15}, {23, 22}}};
    // Turns a pair of balance lines into the expected numbers: for pack 1 of lives, {26, 25} means
    // it gives b(26) and costs b(25). A cost line of -1 is never looked up; it stands for a price
    // of 0.
    auto expected = [&](const int(&line)[2]) { return Numbers{b(line[0]), line[1] < 0 ? 0 : b(line[1])}; };
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const auto& row = lines[index];
        EXPECT_EQ(numbersOf(getLifePack(index).get()), expected(row[0]));
        EXPECT_EQ(numbersOf(getGoldPack(index).get()), expected(row[1]));
        EXPECT_EQ(numbersOf(getDiamondPack(index).get()), expected(row[2]));
    }
    // The video pack sells no product, so its name is empty. The other names must match letter for
    // letter what a purchase report carries, as "Greate gems" does in the last test.
    EXPECT_EQ(getDiamondPack(0)->getProductName(), "");
    EXPECT_EQ(getDiamondPack(1)->getProductName(), "Small gems");
    EXPECT_EQ(getDiamondPack(2)->getProductName(), "Medium gems");
    EXPECT_EQ(getDiamondPack(3)->getProductName(), "Greate gems");

    auto combo = getComboPack(1);
    EXPECT_EQ(combo->getProductName(), "combo2");
    EXPECT_EQ((std::vector<int>{combo->getLife(), combo->getGold(), combo->getDiamond(), combo->getMoney()}),
              (std::vector<int>{b(36), b(37), b(38), b(35)}));
    // Read through the plain StoreItemHandle calls, a combo answers with its diamonds as the
    // amount; its lives and coins are reached only through its own getters.
    EXPECT_EQ(numbersOf(combo.get()), (Numbers{b(38), b(35)}));
    EXPECT_EQ(getComboPack(0)->getProductName(), "combo1");

    // Packs run from 0 to 3, so -1 and 4 are the nearest indices outside. Combos have only 0 and
    // 1, which makes 2 the first one without an offer.
    for (int outside : {-1, 4}) {
        EXPECT_EQ(getLifePack(outside), nullptr);
        EXPECT_EQ(getGoldPack(outside), nullptr);
        EXPECT_EQ(getDiamondPack(outside), nullptr);
    }
    EXPECT_EQ(getComboPack(2), nullptr);
}

TEST_F(StoreOffersTest, ALifePackWithExactlyItsPriceLeavesNoDiamonds) {
    db().life = 1;
    // Exactly the price is the edge of being able to pay: the purchase goes through and the purse
    // ends at 0.
    givePurse(0, b(25));
    getLifePack(1)->Buy();
    EXPECT_EQ(db().getDiamond(), 0);
    EXPECT_EQ(db().getLife(), 1 + b(26));
    EXPECT_EQ(events(), std::vector<std::string>{"Store - Life/Life 1/1/0"});
    // The next db() builds a new Database, so the lives read after this come from what was saved
    // and not from the old instance's memory.
    Database::destroyInstance();
    EXPECT_EQ(db().getLife(), 1 + b(26));
}

TEST_F(StoreOffersTest, ALifePackAtFullLivesOnlySendsItsEvent) {
    db().life = db().getMaxLife();
    givePurse(0, 100);
    // The empty scene is there to be inspected: a store or message box opened by the refused
    // purchase would show up among its children.
    show(Scene::create());
    getLifePack(3)->Buy();
    EXPECT_EQ(db().getDiamond(), 100);
    EXPECT_EQ(db().getLife(), db().getMaxLife());
    EXPECT_EQ(events(), std::vector<std::string>{"Store - Life/Life 3/1/0"});
    EXPECT_EQ(scene().getChildren().size(), 0u);
}

struct LifePackCase {
    const char* name;
    int lives;
    int pack;
    // The maximum is 10 lives: 8 + 2 reaches it and is sold, while 9 + 2 and 6 + 5 would make 11
    // and are refused whole, with no part of the pack given.
    int livesAfter;
    bool charged;
};

class LifePackTest : public StoreOffersTest, public ::testing::WithParamInterface<LifePackCase> {};

// A pack never gives lives past the maximum, so it never charges for them.
TEST_P(LifePackTest, APackThatWouldPassTheMostLivesIsRefused) {
    const auto& c = GetParam();
    db().life = c.lives;
    givePurse(0, 100);
    show(Scene::create());
    auto pack = getLifePack(c.pack);

    pack->Buy();

    EXPECT_EQ(db().getLife(), c.livesAfter);
    // Charging is all or nothing. From 100 diamonds, the pack of two leaves 96 and the pack of ten
    // leaves 88; a refusal leaves 100.
    EXPECT_EQ(db().getDiamond(), c.charged ? 100 - pack->getCost() : 100);
    // A refused pack still sends its one event, since the event comes before the check.
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(scene().getChildren().size(), 0u);
}

// The shipped packs: 2 lives for 4 diamonds, 5 for 8, 10 for 12.
INSTANTIATE_TEST_SUITE_P(Lives, LifePackTest,
                         ::testing::Values(LifePackCase{"TwoAtEight", 8, 1, 10, true},
                                           LifePackCase{"TwoAtNine", 9, 1, 9, false},
                                           LifePackCase{"FiveAtSix", 6, 2, 6, false},
                                           LifePackCase{"TenAtNone", 0, 3, 10, true},
                                           LifePackCase{"TenAtOne", 1, 3, 1, false}),
                         CaseName());

// A "balance.txt" in the save folder shadows the shipped one.
TEST_F(StoreOffersTest, APriceBelowZeroInASavedBalanceChargesTheShippedPrice) {
    std::vector<std::string> lines;
    readAllLine("balance.txt", lines);
    // List index and balance line are the same number: 11 is the price of gold pack 1 and 25 that
    // of life pack 1. The value here is the lowest an int can hold, the one whose sign cannot be
    // flipped within an int.
    lines[11] = "-2147483648";
    lines[25] = "-5";
    lines[39] = "-5";
    // Drops the instance that has already loaded the shipped values. The first db() after
    // writeSave then reads the changed file; without this the old prices would stay in memory and
    // the test would prove nothing.
    Database::destroyInstance();
    writeSave("balance.txt", joinWithLineFeeds(lines));
    // The changed balance is loaded at the db() call below, so whatever that prints to stderr is
    // caught here and dropped; the text itself is not checked.
    testing::internal::CaptureStderr();
    db().life = 1;
    givePurse(0, 100);
    testing::internal::GetCapturedStderr();
    show(Scene::create());

    getGoldPack(1)->Buy();
    getLifePack(1)->Buy();

    // The shipped gold pack: 500 coins for 5 diamonds; the life pack: 2 lives for 4.
    EXPECT_EQ(db().getMoney(), 500);
    EXPECT_EQ(db().getLife(), 3);
    EXPECT_EQ(db().getDiamond(), 100 - 5 - 4);
    EXPECT_EQ(db().balance(39), 250);
}

TEST_F(StoreOffersTest, AGoldPackOneDiamondShortOpensTheDiamondStoreOverThePausedGoldStore) {
    // One diamond below the price is the nearest miss. The purse must come out as it went in, with
    // 7 coins and b(11) - 1 diamonds, while the diamond store opens above.
    givePurse(7, b(11) - 1);
    Store& gold = openStore(StoreTypeGold);
    getGoldPack(1)->Buy();
    auto* diamonds = dynamic_cast<Store*>(child("storeDiamond"));
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->getLocalZOrder(), 5);
    EXPECT_EQ(diamonds->getPreviousScreen(), StorePreviusScreenStoreGold);
    EXPECT_EQ(diamonds->getStoreType(), StoreTypeDiamond);
    EXPECT_TRUE(gold.isStorePaused());
    EXPECT_EQ(db().getMoney(), 7);
    EXPECT_EQ(db().getDiamond(), b(11) - 1);

    // With exactly the second pack's price in the purse the same call buys. Buy is called on the
    // offer itself, so the gold store being paused does not matter.
    givePurse(7, b(13));
    getGoldPack(2)->Buy();
    EXPECT_EQ(db().getMoney(), 7 + b(14));
    EXPECT_EQ(db().getDiamond(), 0);
}

// The handles are made directly, without the factories, so the price is all that can tell which
// pack it is. b(15) is the price of gold pack 3 and gives "Gold 3"; 9999 matches no pack and
// leaves the name empty. Only the events are checked here, not what the purchases did.
TEST_F(StoreOffersTest, TheEventNamesThePackByItsPrice) {
    StoreItemLifeHandle(1, 0).Buy();
    StoreItemGoldHandle(1, b(15)).Buy();
    StoreItemGoldHandle(1, 9999).Buy();
    StoreItemDiamondHandle(1, 0, "").Buy();
    // Gives life pack 2 the price of pack 1. The search stops at the first match, so the event
    // says "Life 1".
    db().balanceValues[27] = db().balanceValues[25];
    StoreItemLifeHandle(1, b(27)).Buy(); // two packs at one price: the first name
    EXPECT_EQ(events(), (std::vector<std::string>{"Store - Life/Video/1/0", "Store - Gold/Gold 3/1/0",
                                                  "Store - Gold//1/0", "Store - Diamond//1/0",
                                                  "Store - Life/Life 1/1/0"}));
}

struct VideoCase {
    const char* name;
    std::function<std::unique_ptr<StoreItemHandle>()> offer;
    int kind;
    // A pointer to a member, so that one test body can read coins, lives or diamonds through
    // db().*credited.
    int Database::*credited;
    int amountLine;
};

class VideoOfferTest : public StoreOffersTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOfferTest, TheOfferAsksForAVideoAndEachReportCreditsItsKind) {
    const VideoCase& c = GetParam();
    // One life keeps clear of the maximum, where a life pack may be refused; the lives case needs
    // room for two rewards.
    db().life = 1;
    givePurse(3, 4);
    const int before = db().*c.credited;
    c.offer()->Buy();
    EXPECT_EQ(db().videoRewardKind, c.kind);
    ASSERT_EQ(recorded().named("showRewardedVideo").size(), 1u);
    EXPECT_EQ(recorded().named("showRewardedVideo")[0].arguments, (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(db().*c.credited, before); // nothing until the video is watched

    // Each report credits again, from the balance of its own moment.
    reportVideoWatched();
    // Worked out before the balance changes below, since b() reads the present value. The second
    // report must then add 2, whatever the first one added.
    const int first = before + b(c.amountLine);
    EXPECT_EQ(db().*c.credited, first);
    db().balanceValues[static_cast<std::size_t>(c.amountLine)] = 2;
    reportVideoWatched();
    EXPECT_EQ(db().*c.credited, first + 2);
    // The kind is not cleared by a report, which is why the second one could still credit.
    EXPECT_EQ(db().videoRewardKind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VideoOfferTest,
    ::testing::Values(VideoCase{"Gold", [] { return getGoldPack(0); }, 1, &Database::money, 10},
                      VideoCase{"Lives", [] { return getLifePack(0); }, 2, &Database::life, 24},
                      VideoCase{"Diamonds", [] { return getDiamondPack(0); }, 3, &Database::diamond, 17}),
    CaseName());

// No offer has set a reward kind yet, so the report has nothing to credit; all three counters are
// compared.
TEST_F(StoreOffersTest, AVideoReportBeforeAnyVideoOfferCreditsNothing) {
    givePurse(3, 4);
    int lives = db().getLife();
    reportVideoWatched();
    EXPECT_EQ(db().getMoney(), 3);
    EXPECT_EQ(db().getDiamond(), 4);
    EXPECT_EQ(db().getLife(), lives);
}

TEST_F(StoreOffersTest, ARichPlayerStaysRichWhateverIsCredited) {
    // Leaves room for just 10 more. The shipped gold pack gives 500, so a plain int addition would
    // overflow; the sum must stop at INT_MAX, and the video's coins on top must leave it there.
    const int nearlyAll = INT_MAX - 10;
    givePurse(nearlyAll, 100);
    getGoldPack(1)->Buy();
    EXPECT_EQ(db().getMoney(), INT_MAX);
    getGoldPack(0)->Buy();
    reportVideoWatched();
    EXPECT_EQ(db().getMoney(), INT_MAX);

    givePurse(0, nearlyAll);
    getDiamondPack(0)->Buy();
    reportVideoWatched();
    // Buy comes first and the outcome is reported after it, under the product name that pack 3
    // carries. The diamonds must end at INT_MAX after both the video and the purchase.
    getDiamondPack(3)->Buy();
    reportPurchase(PurchaseOutcome::Success, "Greate gems");
    EXPECT_EQ(db().getDiamond(), INT_MAX);
}
