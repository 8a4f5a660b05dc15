/*
 * Shows a volume as a partly cut bar image and turns finger steps into new volumes. The
 * constructor places bar, fill and knob; after that no number is stored, and drag works the volume
 * out from the fill's width and reports it through the setter. The nodes are held by plain
 * pointers, so the bar must not be used once the popup has let them go.
 */
#include "widgets/VolumeBar.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "widgets/ScreenImages.h"

#include <algorithm>

using namespace engine;

VolumeBar::VolumeBar(Node& popup, float panelWidth, float y, int volume, const std::string& knobImage,
                     Setter setter)
    : setter_(std::move(setter)) {
    windowCentreX_ = director().getWinSize().width / 2;

    auto background = makeImageOfWidth("images/bar_1.png", 0.6f * panelWidth);
    background->setPosition(windowCentreX_, y);
    // The fill reuses this scale, so both bar images need the same pixel size to line up.
    float s = background->getScaleX();

    // Without the full-bar image the fill is measured on the bar itself.
    barTexture_ = textures().addImage("images/bar_full.png");
    fullBar_ = barTexture_ ? barTexture_->getContentSize() : background->getContentSize();
    float share = static_cast<float>(std::clamp(volume, 0, 100)) / 100;

    auto fill = Sprite::create();
    if (barTexture_) {
        fill->setTexture(barTexture_);
    }
    fill->setTextureRect({0, 0, share * fullBar_.width, fullBar_.height});
    fill->setScale(s);
    // Keeps the fill's left end on the bar's. With a 400 pixel bar at scale 0.5, window centre 300
    // and volume 25, the fill is 50 wide at x 225, covering 200 to 250, and the knob lands on 250.
    fill->setPosition(windowCentreX_ - (1 - share) * 0.5f * fullBar_.width * s, y);

    auto knob = makeButton(knobImage, 1.75f * fullBar_.height * s);
    knob->setPosition(fill->getPositionX() + share * fullBar_.width * s / 2, y);

    popup.addChild(background, 0);
    popup.addChild(fill, 0);
    popup.addChild(knob, 0);
    fill_ = fill.get();
    knob_ = knob.get();
}

float VolumeBar::fillWidth() const {
    return fill_ ? fill_->getContentSize().width * fill_->getScaleX() : 0;
}

void VolumeBar::drag(const Touch& touch) {
    if (!fill_ || !knob_) {
        return;
    }
    float dx = touch.getLocation().x - touch.getPreviousLocation().x;
    if (dx == 0) {
        return;
    }
    float s = fill_->getScaleX();
    float left = windowCentreX_ - 0.5f * fullBar_.width * s;
    float right = left + fullBar_.width * s;
    float knobX = knob_->getPositionX() + dx;
    // Tested before anything changes, so knob and fill cannot part, and before the division by the
    // scale below.
    if (knobX < left || knobX > right || s <= 0) {
        return;
    }
    float width = std::max(0.0f, (fillWidth() + dx) / s);
    fill_->setTextureRect({0, 0, width, fullBar_.height});
    // The centre moves by half the step because the left end stays put while the fill grows by the
    // whole step. From the constructor's example, a step of 10 takes the width from 100 to 120
    // pixels, x from 225 to 230 and the knob to 260, which gives volume 30.
    fill_->setPositionX(fill_->getPositionX() + dx / 2);
    knob_->setPositionX(knobX);

    // The fraction is dropped; the small allowance keeps a bar dragged right
    // to its end at 100 despite rounding in the steps.
    double share = fullBar_.width > 0 ? static_cast<double>(width) / fullBar_.width : 0;
    int volume = std::clamp(static_cast<int>(share * 100 + 1e-4), 0, 100);
    // Called on each accepted step, even when the whole number has not changed.
    if (setter_) {
        setter_(volume);
    }
}
