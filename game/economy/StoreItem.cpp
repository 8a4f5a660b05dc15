/*
 * Builds a store row from one offer and keeps its separate parts in line. The parts are made from
 * the offer's pictures and amounts, laid out around the row's centre, then handed to the container
 * that draws them. Touches and updates go on to the button and a purchase goes on to the offer, so
 * the row itself holds no buying rule.
 */
#include "economy/StoreItem.h"

#include "economy/StoreItemDiamondHandle.h"
#include "util/TextUtils.h"
#include "widgets/ScreenImages.h"

#include <cstdio>

using namespace engine;

namespace {
const std::string kFrameImage = "images/border_item_lv.png";
constexpr Color4B kBlack{0, 0, 0, 255};
} // namespace

// For a row 100 wide with icons 20 wide, a label gets 20: the amount spans x - 30 to x - 10 and
// the price x + 10 to x + 30, each stopping where its icon begins.
float rowLabelRoom(float rowWidth) {
    return 0.2f * rowWidth;
}

// A price of 5 gives "4.99". A price of 0 would give "-0.01", so makeParts does not call this for
// a video offer.
std::string moneyPriceText(int price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price) - 0.01);
    return text;
}

StoreItem::StoreItem(std::unique_ptr<StoreItemHandle> shownOffer, float width)
    : offer(std::move(shownOffer)), rowWidth(width) {}

Ptr<StoreItem> StoreItem::createItem(std::unique_ptr<StoreItemHandle> offer, float width) {
    if (!offer) {
        return nullptr;
    }
    Ptr<StoreItem> row(new StoreItem(std::move(offer), width));
    row->init();
    // The parts must exist before setPosition, which reads the icons' boxes and moves every part.
    row->makeParts();
    row->setPosition(0, 0);
    return row;
}

void StoreItem::makeParts() {
    const float w = rowWidth;
    // Scaled to the row's width, then flattened to 0.6 of that scale: the
    // frame keeps its shape at every window size, as the icons and the button
    // do, so the art's proportions alone decide that they fit inside it.
    frame = makeImageOfWidth(kFrameImage, w);
    frame->setScaleY(frame->getScaleY() * 0.6f);

    receiveIcon = makeImageOfWidth(offer->getItemReceive(), 0.2f * w);
    receiveLabel = makeLabel(integer2string(offer->getReceive()), kMarkerFelt, 0.075f * w, kBlack);
    receiveLabel->setMaxWidth(rowLabelRoom(w));
    costIcon = makeImageOfWidth(offer->getItemCost(), 0.2f * w);

    const int price = offer->getCost();
    makeBuyButton(price == 0);
    std::string priceText;
    if (price != 0) {
        // The offer's class decides the format, since the price alone does not tell money from
        // diamonds.
        priceText = dynamic_cast<StoreItemDiamondHandle*>(offer.get()) ? moneyPriceText(price)
                                                                       : integer2string(price);
    }
    priceLabel = makeLabel(priceText, kMarkerFelt, (price == 0 ? 0.05f : 0.075f) * w, kBlack);
    priceLabel->setMaxWidth(rowLabelRoom(w));
}

void StoreItem::makeBuyButton(bool forVideo) {
    const float w = rowWidth;
    rowButton = forVideo ? makeButton("images/buttonVideo.png", 0.45f * w)
                         : makeButton("images/button.png", "images/button_.png", 0.45f * w, 0.15f * w);
}

void StoreItem::setPosition(float x, float y) {
    Sprite::setPosition(x, y);
    const float w = rowWidth;
    const float receiveWidth = receiveIcon->getBoundingBox().size.width;
    const float costWidth = costIcon->getBoundingBox().size.width;
    frame->setPosition(x, y);
    // With w = 100 and icons 20 wide, the icons centre at x - 40 and x + 40, and the labels at x -
    // 20 and x + 20, halfway between icon and row centre. The button centres at x + 25.
    receiveIcon->setPosition(x - w / 2 + receiveWidth / 2, y);
    receiveLabel->setPosition(x - (w - receiveWidth) / 4, y);
    costIcon->setPosition(x + w / 2 - costWidth / 2, y);
    priceLabel->setPosition(x + (w - costWidth) / 4, y);
    rowButton->setPosition(x + w / 4, y);
}

void StoreItem::putContent(Node& container, int z) {
    // The button reaches under the price and the cost icon, so both need a higher z than its z + 1
    // to stay visible.
    container.addChild(costIcon, z + 2);
    container.addChild(receiveIcon, z + 2);
    container.addChild(priceLabel, z + 3);
    container.addChild(receiveLabel, z + 3);
    container.addChild(rowButton, z + 1);
    container.addChild(frame, z);
}

Rect StoreItem::getBoundingBox() const {
    return frame->getBoundingBox();
}

void StoreItem::Update(float dt) {
    rowButton->Update(dt);
}

void StoreItem::setTouch(bool pressed, bool sound) {
    rowButton->setTouch(pressed, sound);
}

Size StoreItem::getButtonSize() const {
    return rowButton->getBoundingBox().size;
}

Vec2 StoreItem::getButtonPosition() const {
    return rowButton->getPosition();
}

void StoreItem::Buy() {
    offer->Buy();
}
