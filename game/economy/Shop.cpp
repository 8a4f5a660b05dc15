#include "economy/Shop.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "services/Services.h"
#include "util/TextUtils.h"
#include "util/Touch.h"
#include "widgets/PopupFrame.h"
#include "widgets/ScreenImages.h"
#include "widgets/ScreenInput.h"

using namespace engine;

namespace {
constexpr Color4B kTextColour{250, 250, 160, 255};
constexpr Color4B kPriceColour{0, 0, 0, 255};
const std::string kDetailFont = "fonts/consolaz.ttf";
} // namespace

bool Shop::init() {
    if (!Layer::init()) {
        return false;
    }
    listenToKeys(*this, [](KeyCode) {} /* the Back key does nothing while a shop is open */);
    listenToTouches(
        *this, [this](Touch& touch) { return onTouchBegan(touch); },
        [this](Touch& touch) { onTouchMoved(touch); }, [this](Touch& touch) { onTouchEnded(touch); });
    schedule([this](float dt) { Update(dt); }, "update");
    return true;
}

void Shop::LayerInit(int forLevel) {
    level = forLevel;
    PopupFrame frame = buildPopupFrame(*this, "Shop", false);
    itemCost = getCost();
    addItemParts(frame);
    addPopupCloseButton(*this, frame);
    closeButton = frame.closeButton;
    addBuyParts(frame);
}

// The item's icon, its description, how many the player holds and the plus.
void Shop::addItemParts(const PopupFrame& frame) {
    const float w = frame.window.width;
    const float u = frame.u;
    const float v = frame.window.height / 3;

    auto icon = makeImageOfWidth(getImagesIconItem(), u);
    icon->setPosition(2 * u, 1.5f * v);
    addChild(icon, 0);
    itemIcon = icon.get();
    const Size iconSize = icon->getBoundingBox().size;

    auto detail =
        Label::createWithTTF(getDetail(), kDetailFont, u / 3.5f, Size{0.65f * w, 0}, TextHAlignment::Left);
    detail->setTextColor(kTextColour);
    detail->setPosition(0.5f * w, v * 11 / 6);
    addChild(detail, 0);
    detailLabel = detail.get();

    const int stock = getStock();
    // The count sits just right of the icon, bottoms level.
    auto count = makeLabel("x" + integer2string(stock), kMarkerFelt, 0.5f * u, kTextColour);
    const Size countSize = count->getContentSize();
    count->setPosition(icon->getPositionX() + iconSize.width / 2 + countSize.width / 2,
                       icon->getPositionY() - iconSize.height / 2 + countSize.height / 2);
    addChild(count, 0);
    stockLabel = count.get();

    // A plus on the icon's top right corner invites a player who has none.
    auto plus = makeImageOfWidth("images/plus.png", iconSize.width / 2);
    plus->setPosition(icon->getPositionX() + iconSize.width / 2, icon->getPositionY() + iconSize.height / 2);
    plus->setVisible(stock < 1);
    addChild(plus, 0);
    plusMarker = plus.get();

    // A description long enough to wrap onto a fourth line moves up clear of the plus.
    const float clearAbove = plus->getBoundingBox().maxY() + 0.1f * u;
    const float detailHalf = detail->getBoundingBox().size.height / 2;
    if (detail->getPositionY() - detailHalf < clearAbove) {
        detail->setPositionY(clearAbove + detailHalf);
    }
}

// The buy button level with the icon, the currency at its right end and the price on it.
void Shop::addBuyParts(const PopupFrame& frame) {
    const float u = frame.u;
    auto buy = makeButton("images/button.png", "images/button_.png", 2 * u, 0.5f * u);
    buy->setPosition(4.5f * u, itemIcon->getPositionY());
    addChild(buy, 0);
    buyButton = buy.get();
    const Size buySize = buy->getBoundingBox().size;

    auto currency = makeImageOfWidth(getImageIconCost(), u / 1.3f);
    currency->setPosition(buy->getPositionX() + buySize.width / 2, buy->getPositionY());
    addChild(currency, 0);
    costIcon = currency.get();

    auto price = makeLabel(integer2string(itemCost), kMarkerFelt, u / 3, kPriceColour);
    // On the button, clear of the currency at its right end.
    price->setMaxWidth(1.2f * u);
    price->setPosition(buy->getPosition());
    addChild(price, 0);
    costLabel = price.get();
}

void Shop::Update(float dt) {
    if (buyButton) {
        buyButton->Update(dt);
    }
    if (closeButton) {
        closeButton->Update(dt);
    }
}

// A touch that begins just after the shop opened is not taken: it is most
// likely the second tap of the double tap that opened it.
bool Shop::onTouchBegan(Touch& touch) {
    if (!openingGrace.takesTouches()) {
        return false;
    }
    onTouchMoved(touch);
    return true;
}

void Shop::onTouchMoved(Touch& touch) {
    bool sound = buttonSound();
    // The close button first; the buy button only when it did not change.
    if (!followTouch(closeButton, touch, sound)) {
        followTouch(buyButton, touch, sound);
    }
}

void Shop::onTouchEnded(Touch& touch) {
    Ptr<Node> keepAlive(this);
    bool sound = buttonSound();
    if (buyButton && buyButton->isTouching()) {
        buyButton->setTouch(false, sound);
        BuyItem();
    } else if (closeButton && closeButton->isTouching() && isTouched(touch, closeButton)) {
        closeButton->setTouch(false, sound);
        CloseShop();
    }
}

void Shop::buyOne(const ItemTableRow& item) {
    Database* db = Database::getInstance();
    services().sendEvent("Shop", item.analyticsAction, integer2string(db->getHighestLevel()), 0);

    const int purse = item.paidInDiamonds ? db->getDiamond() : db->getMoney();
    if (purse < itemCost) {
        // The store resumes the shop, found by its name, when it closes.
        if (addStore(director().getRunningScene(), StorePreviusScreenShop,
                     item.paidInDiamonds ? StoreTypeDiamond : StoreTypeGold, resumeChildNamed("shop"))) {
            pause();
        }
        return;
    }
    int& held = db->*item.count;
    if (held < mostHeldOf(item)) {
        // The count goes into the record first, so that paying saves it too.
        ++held;
        if (item.paidInDiamonds) {
            db->setDiamond(purse - itemCost);
        } else {
            db->setMoney(purse - itemCost);
        }
        stockLabel->setString("x" + integer2string(held));
    }
    plusMarker->setVisible(false);
}

void Shop::leave() {
    Ptr<Node> keepAlive(this);
    removeFromParent(true);
    if (whenClosed) {
        whenClosed();
    }
}
