// The item shops: their layout, buying one unit with coins or diamonds, the
// store that opens for a player short of them, and where closing leads.

#include "EconomyTest.h"

#include "board/GamingArcade.h"
#include "economy/ShopHammer.h"
#include "economy/Store.h"
#include "engine/Director.h"
#include "screens/MapScene.h"
#include "screens/PrepareGame.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

namespace {
// The layout is checked in sevenths of the width and thirds of the height: u is about 62.86 and v
// is 220, so the buy button at 4.5 u, 1.5 v stands at about 282.9, 330.
constexpr float W = 440, H = 660, u = W / 7, v = H / 3;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}
} // namespace

using ShopTest = EconomyTest;

TEST_F(ShopTest, TheHammerShopIsLaidOutAroundItsIconAndBuyButton) {
    db().hammerCount = 0;
    Shop& shown = openShop(ShopItem::Hammer, 20);
    EXPECT_NE(dynamic_cast<ShopHammer*>(&shown), nullptr);
    EXPECT_EQ(shown.getLocalZOrder(), 3);
    EXPECT_EQ(shown.getItemCost(), db().balance(43));
    EXPECT_EQ(shown.getCostLabel()->getString(), std::to_string(db().balance(43)));

    ButtonX* buy = shown.getBuyButton();
    expectNear(buy->getPosition(), {4.5f * u, 1.5f * v});
    EXPECT_NEAR(buy->getBoundingBox().size.width, 2 * u, 0.01f);
    EXPECT_NEAR(buy->getBoundingBox().size.height, 0.5f * u, 0.01f);
    expectNear(shown.getCostLabel()->getPosition(), buy->getPosition());
    expectNear(shown.getCloseButton()->getPosition(), {6 * u, 2.3f * v});

    // The stock sits right of the icon with their bottoms level; the plus on
    // the icon's top right corner shows while the player has none.
    Rect stock = shown.getStockLabel()->getBoundingBox();
    EXPECT_EQ(shown.getStockLabel()->getString(), "x0");
    EXPECT_NEAR(stock.minX(), 2.5f * u, 0.01f);
    Rect plus = shown.getPlusMarker()->getBoundingBox();
    EXPECT_TRUE(shown.getPlusMarker()->isVisible());
    EXPECT_NEAR(plus.size.width, u / 2, 0.01f);
    EXPECT_NEAR(plus.midX(), 2.5f * u, 0.01f);
    // The icon is not at hand, but the plus is centred on its top right corner and the icon itself
    // on 1.5 v = 330. Mirroring the top edge at that height gives the bottom: a top at 370 means a
    // bottom at 290.
    float iconBottom = 1.5f * v - (plus.midY() - 1.5f * v);
    EXPECT_NEAR(stock.minY(), iconBottom, 0.01f);
}

// One item as the tests need it: the lines of its price and its limit in the balance, the field of
// the record that counts it, the currency, and the action named in its event.
struct BuyCase {
    const char* name;
    ShopItem item;
    int priceLine, mostLine;
    int Database::*held;
    bool paidInDiamonds;
    const char* action;
};

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<BuyCase> {
  protected:
    int purse() { return GetParam().paidInDiamonds ? db().getDiamond() : db().getMoney(); }
    // The other currency is set to 0, so a shop that charged the wrong one could not complete the
    // purchase.
    void setPurse(int amount) { GetParam().paidInDiamonds ? givePurse(0, amount) : givePurse(amount, 0); }
    // Goes through db() at each call. A reference kept from before destroyInstance() would point
    // into the record that is gone.
    int& held() { return db().*GetParam().held; }
};

// The edge of the price check from the paying side: a purse equal to the price buys one item. The
// plus, which marks an empty stock, has to vanish with it.
TEST_P(ShopBuyTest, ExactlyThePriceBuysOneAndLeavesNothing) {
    const BuyCase& c = GetParam();
    held() = 0;
    setPurse(db().balance(c.priceLine));
    Shop& shown = openShop(c.item, 20);
    tapNode(shown.getBuyButton());

    EXPECT_EQ(purse(), 0);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(shown.getStockLabel()->getString(), "x1");
    EXPECT_FALSE(shown.getPlusMarker()->isVisible());
    EXPECT_EQ(events(), std::vector<std::string>{std::string("Shop/") + c.action + "/1/0"});
    // Paying saved the record, the new count with it.
    Database::destroyInstance();
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(purse(), 0);
}

// The limit is looked at before the purse: 1000 stays 1000 and the stock keeps its text, but the
// tap is still reported as an event.
TEST_P(ShopBuyTest, AtTheMostHeldNothingIsChargedButTheEventIsSent) {
    const BuyCase& c = GetParam();
    held() = db().balance(c.mostLine);
    setPurse(1000);
    Shop& shown = openShop(c.item, 20);
    std::string label = shown.getStockLabel()->getString();
    tapNode(shown.getBuyButton());

    EXPECT_EQ(purse(), 1000);
    EXPECT_EQ(held(), db().balance(c.mostLine));
    EXPECT_EQ(shown.getStockLabel()->getString(), label);
    EXPECT_EQ(events().size(), 1u);
}

// One coin or diamond too few opens the store of the currency that is missing, and the shop stays
// beneath it, paused and unchanged.
TEST_P(ShopBuyTest, OneShortOpensTheStoreOverThePausedShop) {
    const BuyCase& c = GetParam();
    held() = 0;
    setPurse(db().balance(c.priceLine) - 1);
    Shop& shown = openShop(c.item, 20);
    std::vector<std::pair<StorePreviusScreenIs, StoreTypeIs>> asked;
    // A plain layer stands in for the store and notes what was asked for, so the test sees only
    // the shop's side.
    setStoreMaker([&](StorePreviusScreenIs previous, StoreTypeIs goods, WhenClosed) -> Ptr<Layer> {
        asked.emplace_back(previous, goods);
        return Layer::create();
    });
    tapNode(shown.getBuyButton());

    StoreTypeIs goods = c.paidInDiamonds ? StoreTypeDiamond : StoreTypeGold;
    EXPECT_EQ(asked,
              (std::vector<std::pair<StorePreviusScreenIs, StoreTypeIs>>{{StorePreviusScreenShop, goods}}));
    Node* store = child(c.paidInDiamonds ? "storeDiamond" : "storeGold");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalZOrder(), 5);
    EXPECT_TRUE(shown.isPaused());
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(purse(), db().balance(c.priceLine) - 1);
    EXPECT_TRUE(shown.getPlusMarker()->isVisible());

    // Paused, the shop does not hear the finger.
    setPurse(1000);
    tapNode(shown.getBuyButton());
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(asked.size(), 1u);
}

// The description has to start above the plus, the highest part of the icon's corner, and keep a
// twentieth of the width free on both sides: from 22 to 418.
TEST_P(ShopBuyTest, TheDescriptionStaysClearOfTheIconAndInsideThePanelsWidth) {
    held() = 0;
    Shop& shown = openShop(GetParam().item, 20);
    Rect detail = shown.getDetailLabel()->getBoundingBox();
    EXPECT_GT(detail.minY(), shown.getPlusMarker()->getBoundingBox().maxY());
    EXPECT_GE(detail.minX(), 0.05f * W);
    EXPECT_LE(detail.maxX(), 0.95f * W);
}

// Each item has its price on one line of the balance and its limit on the next. Undo and reset
// cost coins, the hammer diamonds.
INSTANTIATE_TEST_SUITE_P(
    Items, ShopBuyTest,
    ::testing::Values(BuyCase{"Undo", ShopItem::Undo, 39, 40, &Database::undoCount, false, "Undo"},
                      BuyCase{"Reset", ShopItem::Reset, 41, 42, &Database::resetCount, false, "Reset"},
                      BuyCase{"Hammer", ShopItem::Hammer, 43, 44, &Database::hammerCount, true, "Hammer"}),
    CaseName());

// The price is kept from the time the shop was built, so the player pays what the label says.
// Changing the balance to 1 afterwards must not make the undo cheaper.
TEST_F(ShopTest, ThePriceChargedIsTheOneReadWhenTheShopWasBuilt) {
    givePurse(1000, 0);
    db().undoCount = 0;
    Shop& shown = openShop(ShopItem::Undo, 20);
    int shownPrice = shown.getItemCost();
    db().balanceValues[39] = 1;
    tapNode(shown.getBuyButton());
    EXPECT_EQ(db().getMoney(), 1000 - shownPrice);
}

// Level 17 is chosen below the furthest open level, 20, to tell apart a shop that hands its own
// level back from one that falls back on the furthest.
TEST_F(ShopTest, ClosingTheUndoShopGivesAFreshPreparationPopupForItsLevel) {
    writeReachedLevel(20);
    show(createMapScene());
    addPreparePopup(scene(), 17);
    // Holding the old popup keeps its memory in use. Were it freed, the new popup could be given
    // the same address, and the comparison below would fail though the popup is a fresh one.
    Ptr<PrepareGame> opener(dynamic_cast<PrepareGame*>(child("prepare")));
    tapNode(opener->undoButton());
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(child("prepare"), nullptr);
    EXPECT_EQ(shop()->getLevel(), 17);
    waitOutOpeningGrace();

    // Back does nothing; sliding off the close button releases it and stays.
    pressBack();
    ASSERT_NE(shop(), nullptr);
    Vec2 close = shop()->getCloseButton()->worldPosition();
    touchDown(close);
    touchMove({close.x - u, close.y});
    touchUp({close.x - u, close.y});
    runFrames(1);
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(shop()->getCloseButton()->isTouching());

    tapNode(shop()->getCloseButton());
    EXPECT_EQ(shop(), nullptr);
    auto* fresh = dynamic_cast<PrepareGame*>(child("prepare"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, opener.get());
    EXPECT_EQ(fresh->level(), 17);
    EXPECT_EQ(fresh->getLocalZOrder(), 1);
    // The map stays paused under the popup, which closes back to it.
    auto* map = SelectLevelScreen::inScene(&scene());
    EXPECT_TRUE(map->isInputBlocked());
    tapNode(fresh->closeButton());
    EXPECT_FALSE(map->isInputBlocked());
}

// The shop is gone by the time its opener's part runs: a fresh popup put
// under the name "prepare" there meets no shop.
TEST_F(ShopTest, ClosingAShopRemovesItThenRunsWhatItsOpenerGave) {
    auto level = Layer::create();
    bool shopGoneFirst = false;
    // The closing step a level really uses is wrapped in a lambda, which first notes whether the
    // shop is still in the scene.
    const WhenClosed resumeLevel = resumeChildNamed("gaming");
    Shop& shown = openShop(ShopItem::Hammer, 20, level, [&] {
        shopGoneFirst = shop() == nullptr;
        resumeLevel();
    });
    // openShop() does not pause what lies under the shop, so the test does it, to have something
    // to resume.
    level->pause();
    tapNode(shown.getCloseButton());
    EXPECT_EQ(shop(), nullptr);
    EXPECT_TRUE(shopGoneFirst);
    EXPECT_FALSE(level->isPaused());
}

TEST_F(ShopTest, ClosingTheGoldStoreResumesTheResetShopThatOpenedIt) {
    givePurse(db().balance(41) - 1, 0);
    db().resetCount = 0;
    Shop& shown = openShop(ShopItem::Reset, 20);
    tapNode(shown.getBuyButton());
    auto* store = dynamic_cast<Store*>(child("storeGold"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getPreviousScreen(), StorePreviusScreenShop);
    EXPECT_EQ(store->getStoreType(), StoreTypeGold);
    // The store has its own first moment without taps; a close tap in it would be lost.
    waitOutOpeningGrace();
    tapNode(store->getCloseButton());

    EXPECT_EQ(child("storeGold"), nullptr);
    EXPECT_FALSE(shown.isPaused());
    // Nothing was bought in the store, so the missing coin is added by hand.
    givePurse(db().balance(41), 0);
    tapNode(shown.getBuyButton());
    EXPECT_EQ(db().resetCount, 1);
}

// The buy button of a player short of the currency opens a store whose
// second row lies under it: a double tap's second tap must not buy there, be
// it gold for diamonds or a real-money purchase. A tap after the moment of
// grace does buy.
struct DoubleTapCase {
    const char* name;
    ShopItem item;
    const char* store;
};

class ShopDoubleTapTest : public ShopTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(ShopDoubleTapTest, TheSecondTapOfADoubleTapBuysNothingInTheStoreItOpened) {
    const DoubleTapCase& c = GetParam();
    // No coins, so an undo cannot be paid, but a few diamonds for the gold store's row. The hammer
    // costs diamonds and needs its own purse, one below its price.
    givePurse(0, 5);
    db().undoCount = db().hammerCount = 0;
    if (c.item == ShopItem::Hammer) {
        db().diamond = db().balance(43) - 1;
    }
    Shop& shown = openShop(c.item, 20);
    const Vec2 buy = shown.getBuyButton()->worldPosition();
    tap(buy);
    auto* store = dynamic_cast<Store*>(child(c.store));
    ASSERT_NE(store, nullptr);
    const ButtonX* secondRow = store->getRows().at(1)->getButton();
    // Without this the test could pass for the wrong reason: if the row lay elsewhere, the second
    // tap would buy nothing in any case.
    ASSERT_TRUE(secondRow->worldBoundingBox().containsPoint(buy)) << "the row under the shop's buy button";
    const int coins = db().getMoney(), diamonds = db().getDiamond();

    // Only a few frames pass between the taps, as in a real double tap, so the second falls into
    // the store's first moment.
    runFrames(4);
    tap(buy);
    EXPECT_FALSE(secondRow->isTouching());
    EXPECT_EQ(db().getMoney(), coins);
    EXPECT_EQ(db().getDiamond(), diamonds);
    EXPECT_TRUE(recorded().named("purchase").empty());

    // Half a second on, the player means it.
    runFrames(30);
    tap(buy);
    // One check for both cases: gold changes the coins at once, while a diamond pack shows only as
    // a request to the service.
    const bool bought = db().getMoney() != coins || !recorded().named("purchase").empty();
    EXPECT_TRUE(bought);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopDoubleTapTest,
                         ::testing::Values(DoubleTapCase{"UndoToGoldStore", ShopItem::Undo, "storeGold"},
                                           DoubleTapCase{"HammerToDiamondStore", ShopItem::Hammer,
                                                         "storeDiamond"}),
                         CaseName());

// The shop itself opens under the finger of the tap on the preparation
// popup's item slot: a second tap at once is not taken either.
TEST_F(ShopTest, AShopTakesNoTapInItsFirstMoment) {
    givePurse(1000, 0);
    db().undoCount = 0;
    show(Scene::create());
    // Opened directly, because openShop() would wait out the very moment this test is about.
    ASSERT_TRUE(addItemShop(&scene(), ShopItem::Undo, 20, {}));
    runFrames(1);
    const Vec2 buy = shop()->getBuyButton()->worldPosition();
    tap(buy);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(db().undoCount, 0);

    waitOutOpeningGrace();
    tap(buy);
    // Exactly one event and one undo from two taps: the early one is dropped, not kept for later.
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(db().undoCount, 1);
}
