// The store: its rows by the goods it sells, the list's touch handling that
// follows the content, the first-touch achievement, and what closing gives
// back to the screen that opened it.

#include "EconomyTest.h"

#include <cstdlib>

#include "economy/Store.h"
#include "economy/StoreItemCombo.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "screens/MapScene.h"
#include "screens/PrepareGame.h"
#include "screens/ResultScreen.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

class StoreTest : public EconomyTest {
  protected:
    // The store added to the running scene the way its openers add it.
    Store& openStore(StorePreviusScreenIs previous, StoreTypeIs type, WhenClosed whenClosed = {}) {
        if (!director().getRunningScene()) {
            show(Scene::create());
        }
        EXPECT_TRUE(addStore(&scene(), previous, type, std::move(whenClosed)));
        waitOutOpeningGrace();
        return *store(storeChildName(type));
    }
    Store* store(const std::string& name) const { return dynamic_cast<Store*>(child(name)); }
    void tapRow(const Store& shown, std::size_t row) { tapNode(shown.getRows().at(row)->getButton()); }
};

TEST_F(StoreTest, RowsAreSpreadOverTheListWithATenthOfItForTheGaps) {
    std::vector<float> centres = storeRowCentres(1000, 4);
    ASSERT_EQ(centres.size(), 4u);
    for (auto [got, expected] :
         {std::pair{centres[0], 867.5f}, {centres[1], 622.5f}, {centres[2], 377.5f}, {centres[3], 132.5f}}) {
        EXPECT_FLOAT_EQ(got, expected);
    }
}

struct GoodsCase {
    const char* name;
    StoreTypeIs type;
    std::vector<std::string> prices;
    std::string receiveImage; // of the first row
};

class StoreGoodsTest : public StoreTest, public ::testing::WithParamInterface<GoodsCase> {};

TEST_P(StoreGoodsTest, TheRowsShowTheOffersTopFirst) {
    const GoodsCase& c = GetParam();
    Store& shown = openStore(StorePreviusScreenMap, c.type);
    EXPECT_EQ(shown.getLocalZOrder(), 5);
    ASSERT_EQ(shown.getRows().size(), c.prices.size());
    std::vector<std::string> prices;
    for (const auto& row : shown.getRows()) {
        auto* combo = dynamic_cast<StoreItemCombo*>(row.get());
        prices.push_back(combo ? combo->getComboPriceLabel()->getString()
                               : row->getPriceLabel()->getString());
    }
    EXPECT_EQ(prices, c.prices);
    if (!c.receiveImage.empty()) {
        EXPECT_EQ(shown.getRows()[0]->getReceiveIcon()->imageName(), c.receiveImage);
    }

    // Every row lies inside the list, top first, the parts in the list's content.
    Rect list = shown.getList()->getBoundingBox();
    float above = list.maxY();
    for (const auto& row : shown.getRows()) {
        Rect box = row->getButton()->worldBoundingBox();
        EXPECT_TRUE(list.containsPoint({box.minX(), box.minY()}) &&
                    list.containsPoint({box.maxX(), box.maxY()}));
        EXPECT_LT(box.maxY(), above);
        above = box.minY();
        EXPECT_EQ(row->getButton()->getParent(), shown.getList()->getInnerContainer());
    }
    EXPECT_EQ(recorded().named("setScreenName").back().arguments, std::vector<std::string>{"Store"});
}

INSTANTIATE_TEST_SUITE_P(
    Goods, StoreGoodsTest,
    ::testing::Values(GoodsCase{"Lives", StoreTypeLife, {"", "4", "8", "12"}, "images/heart.png"},
                      GoodsCase{"Coins", StoreTypeGold, {"", "5", "15", "40"}, "images/coin.png"},
                      GoodsCase{
                          "Diamonds", StoreTypeDiamond, {"", "0.99", "4.99", "9.99"}, "images/diamond.png"},
                      GoodsCase{"Combos", StoreTypeCombo, {"2.99", "7.99"}, ""}),
    CaseName());

TEST_F(StoreTest, TheFirstTouchInTheListGrantsItsAchievementOnce) {
    Store& shown = openStore(StorePreviusScreenMap, StoreTypeGold);
    int diamonds = db().getDiamond();
    Rect list = shown.getList()->getBoundingBox();
    // Anywhere in the list, on a row or not.
    tap({list.minX() + 2, list.minY() + 2});
    tap({list.midX(), list.midY()});
    EXPECT_EQ(db().getAchieData(0), 1);
    EXPECT_EQ(db().getDiamond(), diamonds + std::stoi(db().achieReward.at(0)));
    EXPECT_EQ(recorded().count("unlockAchievement"), 1);
}

TEST_F(StoreTest, AComboStoreGrantsNoAchievement) {
    Store& shown = openStore(StorePreviusScreenMap, StoreTypeCombo);
    tapRow(shown, 0);
    EXPECT_EQ(db().getAchieData(0), 0);
    EXPECT_EQ(recorded().count("unlockAchievement"), 0);
}

TEST_F(StoreTest, SlidingOffAButtonBuysNothingAndSlidingOffCloseKeepsTheStore) {
    givePurse(0, 100);
    Store& shown = openStore(StorePreviusScreenMap, StoreTypeGold);
    Vec2 button = shown.getRows()[1]->getButton()->worldPosition();
    Vec2 beside{button.x - 120, button.y}; // on the row's frame, still in the list
    touchDown(button);
    EXPECT_TRUE(shown.getRows()[1]->isTouching());
    touchMove(beside);
    EXPECT_FALSE(shown.getRows()[1]->isTouching());
    touchUp(beside);
    EXPECT_EQ(db().getMoney(), 0);

    Vec2 close = shown.getCloseButton()->worldPosition();
    touchDown(close);
    touchMove({close.x - 100, close.y});
    touchUp({close.x - 100, close.y});
    runFrames(1);
    EXPECT_EQ(store("storeGold"), &shown);

    pressBack();
    EXPECT_EQ(store("storeGold"), &shown);
}

TEST_F(StoreTest, TheButtonsFollowTheListWhileItIsDragged) {
    givePurse(0, 100);
    Store& shown = openStore(StorePreviusScreenMap, StoreTypeGold);
    StoreItem& row = *shown.getRows()[1];
    Vec2 start = row.getButton()->worldPosition();
    // Drag the list down: the content stretches, the row's button goes with it.
    touchDown(start);
    for (int step = 1; step <= 10; ++step) {
        touchMove({start.x, start.y - 1.5f * static_cast<float>(step)});
        runFrames(1);
    }
    Vec2 moved = row.getButton()->worldPosition();
    EXPECT_LT(moved.y, start.y - 5);
    EXPECT_TRUE(row.isTouching()); // the finger is still over it
    touchUp({start.x, start.y - 15});
    runFrames(1);
    EXPECT_EQ(db().getMoney(), db().balance(12));
}

// The store gives its opener back its input while it is still on top, then
// goes; a store whose opener gave nothing to do just goes.
TEST_F(StoreTest, ClosingRunsWhatTheOpenerGaveThenRemovesTheStore) {
    auto root = Scene::create();
    auto opener = Layer::create();
    root->addChild(opener, 1, "result");
    show(root);
    opener->pause();
    bool storeStillThere = false;
    const WhenClosed resumeOpener = resumeChildNamed("result");
    Store& shown = openStore(StorePreviusScreenResult, StoreTypeDiamond, [&] {
        storeStillThere = store("storeDiamond") != nullptr;
        resumeOpener();
    });
    tapNode(shown.getCloseButton());
    EXPECT_TRUE(storeStillThere);
    EXPECT_EQ(store("storeDiamond"), nullptr);
    EXPECT_FALSE(opener->isPaused());

    opener->pause();
    tapNode(openStore(StorePreviusScreenResult, StoreTypeGold).getCloseButton());
    EXPECT_EQ(store("storeGold"), nullptr);
    EXPECT_TRUE(opener->isPaused());
}

TEST_F(StoreTest, ClosingAStoreOpenedFromTheMapGivesTheMapItsInputBack) {
    show(createMapScene());
    SelectLevelScreen& map = *SelectLevelScreen::inScene(&scene());
    tapNode(map.coinBar());
    Store* shown = store("storeGold");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPreviousScreen(), StorePreviusScreenMap);
    EXPECT_TRUE(map.isInputBlocked());
    waitOutOpeningGrace();
    tapNode(shown->getCloseButton());
    EXPECT_EQ(store("storeGold"), nullptr);
    EXPECT_FALSE(map.isInputBlocked());
}

TEST_F(StoreTest, ADiamondStoreOverALifeStoreBlocksItsRowsUntilItCloses) {
    givePurse(0, 0);
    db().life = 1;
    Store& lives = openStore(StorePreviusScreenMap, StoreTypeLife);
    tapRow(lives, 1);
    Store* diamonds = store("storeDiamond");
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->getPreviousScreen(), StorePreviusScreenStoreLife);
    EXPECT_TRUE(lives.isStorePaused());
    waitOutOpeningGrace();

    // Under the diamond store the life store's rows do not press: the
    // diamond store's row above takes the tap, and asks for a pack.
    touchDown(lives.getRows()[1]->getButton()->worldPosition());
    EXPECT_FALSE(lives.getRows()[1]->isTouching());
    touchUp(lives.getRows()[1]->getButton()->worldPosition());
    runFrames(1);
    EXPECT_TRUE(tapMessageBoxOk());

    tapNode(diamonds->getCloseButton());
    EXPECT_EQ(store("storeDiamond"), nullptr);
    EXPECT_FALSE(lives.isStorePaused());
    givePurse(0, 100);
    tapRow(lives, 1);
    EXPECT_EQ(db().getLife(), 1 + db().balance(26));
}

// Every part of every row stays inside its row's frame, and every row inside
// the list: nothing is cut off by the list's edge or spills over a neighbour.
TEST_P(StoreGoodsTest, EveryPartOfARowLiesInsideItsFrame) {
    Store& shown = openStore(StorePreviusScreenMap, GetParam().type);
    Rect list = shown.getList()->getBoundingBox();
    auto inside = [](const Rect& outer, const Rect& inner) {
        return inner.minX() >= outer.minX() - 0.5f && inner.maxX() <= outer.maxX() + 0.5f &&
               inner.minY() >= outer.minY() - 0.5f && inner.maxY() <= outer.maxY() + 0.5f;
    };
    for (const auto& row : shown.getRows()) {
        Rect frame = row->getBoundingBox();
        Rect onScreen{frame.minX() + list.minX(), frame.minY() + list.minY(), frame.size.width,
                      frame.size.height};
        EXPECT_TRUE(inside(list, onScreen));
        // Icons, amounts, price and button alike.
        for (const auto& part : shown.getList()->getInnerContainer()->getChildren()) {
            const auto* sprite = dynamic_cast<Sprite*>(part.get());
            const bool isFrame = sprite && sprite->imageName() == "images/border_item_lv.png";
            if (!isFrame && frame.containsPoint(part->getPosition())) {
                EXPECT_TRUE(inside(frame, part->getBoundingBox()))
                    << (part->text() ? *part->text() : std::string("an icon or the button"));
            }
        }
    }
    // A picture to look at, kept where CANDYTRAIL_SHOT_DIR says.
    const char* keep = std::getenv("CANDYTRAIL_SHOT_DIR");
    std::string folder = keep ? std::string(keep) + "/" : saveFolder();
    EXPECT_TRUE(director().saveScreenshot(folder + "store_" + GetParam().name + ".png"));
}

TEST_F(StoreTest, WithNoLifeThePopupsOpenTheLivesStoreAndResumeWhenItCloses) {
    // The preparation popup over the map.
    show(createMapScene());
    addPreparePopup(scene(), 1);
    auto* prepare = dynamic_cast<PrepareGame*>(child("prepare"));
    db().life = 0;
    tapNode(prepare->playButton());
    Store* lives = store("storeLife");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->getPreviousScreen(), StorePreviusScreenPrepare);
    EXPECT_TRUE(prepare->isPaused());
    waitOutOpeningGrace();
    tapNode(lives->getCloseButton());
    EXPECT_FALSE(prepare->isPaused());
    EXPECT_EQ(child("prepare"), prepare);

    // The result popup over a level.
    auto root = Scene::create();
    auto result = ResultScreen::create();
    result->LayerInit(1, 0, 10, 0, 0);
    root->addChild(result, 2, "result");
    show(root);
    tapNode(result->nextButton());
    lives = store("storeLife");
    ASSERT_NE(lives, nullptr);
    EXPECT_EQ(lives->getPreviousScreen(), StorePreviusScreenResult);
    EXPECT_TRUE(result->isPaused());
    waitOutOpeningGrace();
    tapNode(lives->getCloseButton());
    EXPECT_FALSE(result->isPaused());
}
