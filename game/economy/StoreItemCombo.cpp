#include "economy/StoreItemCombo.h"

#include "util/TextUtils.h"
#include "widgets/ScreenImages.h"

using namespace engine;

namespace {
constexpr Color4B kBlack{0, 0, 0, 255};
} // namespace

StoreItemCombo::StoreItemCombo(std::unique_ptr<StoreItemComboHandle> comboOffer, float width)
    : StoreItem(std::move(comboOffer), width) {}

Ptr<StoreItemCombo> StoreItemCombo::createItem(std::unique_ptr<StoreItemComboHandle> offer, float width) {
    if (!offer) {
        return nullptr;
    }
    const StoreItemComboHandle& combo = *offer;
    Ptr<StoreItemCombo> row(new StoreItemCombo(std::move(offer), width));
    row->init();
    row->makeParts(combo);
    row->setPosition(0, 0);
    return row;
}

void StoreItemCombo::makeParts(const StoreItemComboHandle& combo) {
    const float w = rowWidth;
    comboFrame = makeImageOfWidth("images/border_item_lv.png", w);
    comboFrame->setScaleY(comboFrame->getScaleY() * 1.2f);

    // The icons of the three lines are a fifth of the row wide, but no taller
    // than a line's pitch, so that they neither overlap nor stick out of the
    // frame: three lines of full-size icons would need a frame 0.6 of the row's
    // width high, and two such rows do not fit in the store's list.
    const float linePitch = comboFrame->getBoundingBox().size.height / 3;
    auto line = [w, linePitch](Ptr<Sprite>& icon, const std::string& image, Ptr<Label>& label,
                               const std::string& text) {
        icon = makeImageOfWidth(image, 0.2f * w);
        const float height = icon->getBoundingBox().size.height;
        if (height > linePitch) {
            icon->setScale(icon->getScaleX() * linePitch / height);
        }
        label = makeLabel(text, kMarkerFelt, 0.075f * w, kBlack);
        label->setMaxWidth(rowLabelRoom(w));
    };
    line(diamondsIcon, "images/diamonds.png", diamondsLabel, integer2string(combo.getDiamond()));
    line(coinsIcon, "images/coins.png", coinsLabel, integer2string(combo.getGold()));
    line(livesIcon, "images/heart.png", livesLabel, integer2string(combo.getLife()));
    moneyIcon = makeImageOfWidth("images/money.png", 0.2f * w);
    comboPriceLabel = makeLabel(moneyPriceText(combo.getMoney()), kMarkerFelt, 0.075f * w, kBlack);
    comboPriceLabel->setMaxWidth(rowLabelRoom(w));

    rowButton = makeButton("images/button.png", "images/button_.png", 0.45f * w, 0.15f * w);
}

void StoreItemCombo::setPosition(float x, float y) {
    Sprite::setPosition(x, y);
    const float w = rowWidth;
    const float h = comboFrame->getBoundingBox().size.height;
    const float m = h / 10;                                         // the margin between the three lines
    const float s = (h - 3 * m) / 3;                                // one line's height
    const float iconWidth = livesIcon->getBoundingBox().size.width; // every icon is as wide
    const float iconX = x - w / 2 + iconWidth / 2;
    const float labelX = x - (w - iconWidth) / 4;

    comboFrame->setPosition(x, y);
    moneyIcon->setPosition(x + w / 2 - moneyIcon->getBoundingBox().size.width / 2, y);
    comboPriceLabel->setPosition(x + (w - moneyIcon->getBoundingBox().size.width) / 4, y);
    livesIcon->setPosition(iconX, y + s + m);
    livesLabel->setPosition(labelX, y + s + m);
    diamondsIcon->setPosition(iconX, y);
    diamondsLabel->setPosition(labelX, y);
    coinsIcon->setPosition(iconX, y - s - m);
    coinsLabel->setPosition(labelX, y - s - m);
    rowButton->setPosition(x + w / 4, y);
}

void StoreItemCombo::putContent(Node& container, int z) {
    for (const auto& icon : {moneyIcon, coinsIcon, livesIcon, diamondsIcon}) {
        container.addChild(icon, z + 2);
    }
    for (const auto& label : {comboPriceLabel, livesLabel, coinsLabel, diamondsLabel}) {
        container.addChild(label, z + 3);
    }
    container.addChild(rowButton, z + 1);
    container.addChild(comboFrame, z);
}

Rect StoreItemCombo::getBoundingBox() const {
    return comboFrame->getBoundingBox();
}
