// The store's rows: their parts' sizes, places and z-orders, the price texts
// and the pictures of what an offer gives.

#include "EconomyTest.h"

#include "economy/StoreItemCombo.h"
#include "economy/StoreOffers.h"
#include "engine/Layer.h"

using namespace engine;

namespace {
// Keys are the raw pointers of the container's direct children, so the container must outlive the
// map. Callers check size() before they look a part up, because operator[] adds an entry of 0 for
// a node that was never put in; such a part then fails against the 21 to 23 expected of it.
std::map<Node*, int> zOrders(const Node& container) {
    std::map<Node*, int> z;
    for (const auto& child : container.getChildren()) {
        z[child.get()] = child->getLocalZOrder();
    }
    return z;
}
} // namespace

using StoreItemTest = EconomyTest;

// The sizes follow from the width: at 400 the button is 0.45 of it, 180, and each icon a fifth,
// 80. The costs and amounts only fill the labels and play no part in the checks.
TEST_F(StoreItemTest, ARow400WideHasItsButtonAQuarterRightOfItsCentre) {
    auto row = StoreItem::createItem(std::make_unique<StoreItemLifeHandle>(2, 4), 400);
    EXPECT_NEAR(row->getButtonSize().width, 180, 0.01f);
    EXPECT_NEAR(row->getButtonSize().height, 60, 0.01f);
    EXPECT_NEAR(row->getReceiveIcon()->getBoundingBox().size.width, 80, 0.01f);
    EXPECT_NEAR(row->getCostIcon()->getBoundingBox().size.width, 80, 0.01f);
    EXPECT_EQ(row->getPosition(), Vec2(0, 0));

    // A row's position is its centre, and moving it carries the parts along. Centred at x 200 the
    // row covers 0 to 400, and the button sits at 200 + 400 / 4 = 300.
    row->setPosition(200, 300);
    EXPECT_EQ(row->getButtonPosition(), Vec2(300, 300));
    EXPECT_EQ(row->getPosition(), Vec2(200, 300));
    EXPECT_NEAR(row->getBoundingBox().midX(), 200, 0.01f);
    EXPECT_NEAR(row->getBoundingBox().size.width, 400, 0.01f);
    // The icons flush with the frame's ends, the labels between.
    EXPECT_NEAR(row->getReceiveIcon()->getPositionX(), 40, 0.01f);
    EXPECT_NEAR(row->getCostIcon()->getPositionX(), 360, 0.01f);
    // 320 is the width less one icon, 400 - 80. A quarter of that to each side of the centre puts
    // the labels at 120 and 280.
    EXPECT_NEAR(row->getReceiveLabel()->getPositionX(), 200 - 320.0f / 4, 0.01f);
    EXPECT_NEAR(row->getPriceLabel()->getPositionX(), 200 + 320.0f / 4, 0.01f);
    EXPECT_EQ(row->getPriceLabel()->getPositionY(), 300);

    auto container = Node::create();
    // The number passed is a base that each part adds its own layer to: 1 for the button, 2 for
    // the icons, 3 for the labels. With 20 that gives 21, 22 and 23, so texts and pictures are
    // drawn over the button.
    row->putContent(*container, 20);
    auto z = zOrders(*container);
    EXPECT_EQ(z.size(), 6u);
    EXPECT_EQ(z[row->getCostIcon()], 22);
    EXPECT_EQ(z[row->getReceiveIcon()], 22);
    EXPECT_EQ(z[row->getPriceLabel()], 23);
    EXPECT_EQ(z[row->getReceiveLabel()], 23);
    EXPECT_EQ(z[row->getButton()], 21);
}

struct PriceCase {
    const char* name;
    // A function that makes the offer, not the offer itself: GetParam() hands out a const
    // reference, while createItem takes over a unique_ptr that can be moved but not copied.
    std::function<std::unique_ptr<StoreItemHandle>()> offer;
    std::string price;
    std::string receiveImage;
    std::string buttonImage;
};

class RowPriceTest : public StoreItemTest, public ::testing::WithParamInterface<PriceCase> {};

// Coins and lives show their cost as it stands, so 12 reads "12". Diamonds are sold for money and
// show a cent less than the whole number: 2 reads "1.99" and 1 reads "0.99". A cost of 0 leaves
// the text empty and swaps in the video button.
TEST_P(RowPriceTest, ThePriceTextAndPicturesFollowTheOffer) {
    const PriceCase& c = GetParam();
    auto row = StoreItem::createItem(c.offer(), 400);
    EXPECT_EQ(row->getPriceLabel()->getString(), c.price);
    EXPECT_EQ(row->getReceiveIcon()->imageName(), c.receiveImage);
    EXPECT_EQ(row->getButton()->imageName(), c.buttonImage);
}

// 9999 and 10000 coins stand on either side of the amount where the single coin's picture gives
// way to the pile; 10000 diamonds change theirs too. The last argument of a diamond offer is its
// product name, which the price text does not depend on.
INSTANTIATE_TEST_SUITE_P(
    Offers, RowPriceTest,
    ::testing::Values(PriceCase{"GoldPricedTwo", [] { return std::make_unique<StoreItemGoldHandle>(500, 2); },
                                "2", "images/coin.png", "images/button.png"},
                      PriceCase{"DiamondsPricedTwo",
                                [] { return std::make_unique<StoreItemDiamondHandle>(20, 2, "Small gems"); },
                                "1.99", "images/diamond.png", "images/button.png"},
                      PriceCase{"DiamondsPricedOne",
                                [] { return std::make_unique<StoreItemDiamondHandle>(20, 1, "x"); }, "0.99",
                                "images/diamond.png", "images/button.png"},
                      PriceCase{"VideoGold", [] { return std::make_unique<StoreItemGoldHandle>(150, 0); }, "",
                                "images/coin.png", "images/buttonVideo.png"},
                      PriceCase{"TenThousandCoins",
                                [] { return std::make_unique<StoreItemGoldHandle>(10000, 5); }, "5",
                                "images/coins.png", "images/button.png"},
                      PriceCase{"OneCoinLess", [] { return std::make_unique<StoreItemGoldHandle>(9999, 5); },
                                "5", "images/coin.png", "images/button.png"},
                      PriceCase{"TenThousandDiamonds",
                                [] { return std::make_unique<StoreItemDiamondHandle>(10000, 5, "x"); },
                                "4.99", "images/diamonds.png", "images/button.png"},
                      PriceCase{"Lives", [] { return std::make_unique<StoreItemLifeHandle>(10, 12); }, "12",
                                "images/heart.png", "images/button.png"}),
    CaseName());

// Both numbers have nine digits, too wide at the usual size of 30. Each label has 80 to itself in
// a row of 400; the extra half allows for rounding in the text's measured width.
TEST_F(StoreItemTest, ALongAmountOrPriceIsDrawnSmallerToKeepItsRoom) {
    auto row = StoreItem::createItem(std::make_unique<StoreItemGoldHandle>(123456789, 987654321), 400);
    EXPECT_LE(row->getReceiveLabel()->getContentSize().width, 80.5f);
    EXPECT_LE(row->getPriceLabel()->getContentSize().width, 80.5f);
    EXPECT_LT(row->getPriceLabel()->getRenderedFontSize(), 30);
    // A short price in a row of the same width keeps the full 30, which shows that the shrinking
    // comes from the text's length and not from the row.
    auto plain = StoreItem::createItem(std::make_unique<StoreItemGoldHandle>(500, 5), 400);
    EXPECT_EQ(plain->getPriceLabel()->getRenderedFontSize(), 30);
}

// A cost of 0 makes it a video row. The width stays 180, but the height follows the picture
// instead of the fixed 60: a picture half as high as it is wide would give 90.
TEST_F(StoreItemTest, AVideoRowHasTheVideoButtonAtItsOwnProportions) {
    auto row = StoreItem::createItem(std::make_unique<StoreItemLifeHandle>(1, 0), 400);
    Size image = row->getButton()->getContentSize();
    EXPECT_NEAR(row->getButtonSize().width, 180, 0.01f);
    EXPECT_NEAR(row->getButtonSize().height, 180 * image.height / image.width, 0.01f);
    EXPECT_FLOAT_EQ(row->getPriceLabel()->getFontSize(), 20);
}

TEST_F(StoreItemTest, AComboRowListsLivesDiamondsAndCoinsOnThreeLines) {
    // The handle takes lives, coins, diamonds and then the price, while the row lists diamonds
    // above coins. The price of 10 shows as "9.99", by the same rule as for diamonds.
    auto row =
        StoreItemCombo::createItem(std::make_unique<StoreItemComboHandle>(5, 1000, 30, 10, "combo1"), 400);
    EXPECT_EQ(row->getComboPriceLabel()->getString(), "9.99");
    EXPECT_EQ(row->getLivesLabel()->getString(), "5");
    EXPECT_EQ(row->getCoinsLabel()->getString(), "1000");
    EXPECT_EQ(row->getDiamondsLabel()->getString(), "30");

    row->setPosition(200, 300);
    const float h = row->getBoundingBox().size.height;
    // Three lines of height s and three gaps of m fill the height h. Were h 200, m would be 20 and
    // s about 46.67, so the lines' centres would stand 66.67 apart with the diamonds on the row's
    // own centre.
    const float m = h / 10, s = (h - 3 * m) / 3;
    EXPECT_NEAR(row->getLivesLabel()->getPositionY(), 300 + s + m, 0.01f);
    EXPECT_NEAR(row->getDiamondsLabel()->getPositionY(), 300, 0.01f);
    EXPECT_NEAR(row->getCoinsLabel()->getPositionY(), 300 - s - m, 0.01f);
    // Each icon fits its line; the labels stand the same distance from them.
    const Rect icon = row->getLivesIcon()->getBoundingBox();
    EXPECT_LE(icon.size.height, s + m + 0.01f);
    EXPECT_NEAR(icon.minX(), 0, 0.01f);
    for (Label* label : {row->getLivesLabel(), row->getCoinsLabel(), row->getDiamondsLabel()}) {
        // All three labels are measured against the width of the lives icon, so they stand in one
        // column. An icon 60 wide would put them at 200 - 340 / 4 = 115.
        EXPECT_NEAR(label->getPositionX(), 200 - (400 - icon.size.width) / 4, 0.01f);
    }
    EXPECT_EQ(row->getButtonPosition(), Vec2(300, 300));
    EXPECT_NEAR(row->getButtonSize().height, 60, 0.01f);

    // Twice the plain row's height.
    auto plain = StoreItem::createItem(std::make_unique<StoreItemLifeHandle>(2, 4), 400);
    EXPECT_NEAR(h, 2 * plain->getBoundingBox().size.height, 0.01f);

    auto container = Node::create();
    row->putContent(*container, 20);
    auto z = zOrders(*container);
    EXPECT_EQ(z.size(), 10u);
    // The layers match the plain row's: base 20 plus 3 for the price, plus 1 for the button.
    EXPECT_EQ(z[row->getComboPriceLabel()], 23);
    EXPECT_EQ(z[row->getButton()], 21);
}

TEST_F(StoreItemTest, ARowBuysThroughItsOffer) {
    givePurse(0, 10);
    // Starting at one life leaves room for the pack, since a pack that would pass the maximum is
    // refused. With the shipped values, 2 lives for 4 diamonds, the purse goes from 10 to 6 and
    // the lives from 1 to 3.
    db().life = 1;
    auto row = StoreItem::createItem(getLifePack(1), 400);
    row->Buy();
    EXPECT_EQ(db().getDiamond(), 10 - db().balance(25));
    EXPECT_EQ(db().getLife(), 1 + db().balance(26));
}
