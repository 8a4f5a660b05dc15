/*
 * Places the row of three stars and the item tray, taking their widths from the panel's so that
 * they grow with it. Callers get plain pointers to nodes added to the popup, the stars from left
 * to right. trayInsideRight works from the tray's current box, so it has to be asked again if the
 * tray moves.
 */
#include "widgets/StarRow.h"

#include "widgets/ScreenImages.h"

using namespace engine;

namespace {
// The tray's rounded rim, at each end, as a share of its width.
constexpr float kTrayRimShare = 0.04f;
} // namespace

std::array<Sprite*, 3> addStarRow(Node& popup, int earned, Vec2 centre, Size panel, float sideRise,
                                  float middleRise) {
    struct Place {
        float width; // share of the panel's width
        float dx;    // share of the panel's width from the centre
        float rise;
        float rotation;
    };
    // On a panel 600 wide the side stars are 120 wide and 162 from the centre, the middle one 150
    // wide.
    const Place places[3] = {
        {0.2f, -0.27f, sideRise, -15}, {0.25f, 0, middleRise, 0}, {0.2f, 0.27f, sideRise, 15}};
    std::array<Sprite*, 3> stars{};
    for (int i = 0; i < 3; ++i) {
        const Place& place = places[i];
        // With `earned` at 2 the first two places get the star and the third the base. Values
        // below 0 or above 3 need no clamping.
        auto star = makeImageOfWidth(earned >= i + 1 ? "images/star.png" : "images/star_base.png",
                                     place.width * panel.width);
        star->setPosition(centre.x + place.dx * panel.width, centre.y + place.rise);
        star->setRotation(place.rotation);
        popup.addChild(star, 0);
        stars[static_cast<std::size_t>(i)] = star.get();
    }
    return stars;
}

float trayInsideRight(const Sprite& tray) {
    Rect box = tray.getBoundingBox();
    // A tray box from 140 to 560 is 420 wide, so the rim takes 16.8 and the inside ends at 543.2.
    return box.maxX() - kTrayRimShare * box.size.width;
}

Sprite* addItemTray(Node& popup, Vec2 centre, Size panel) {
    auto tray = makeImageOfWidth("images/border_item_lv.png", 0.7f * panel.width);
    tray->setPosition(centre.x, centre.y - 0.15f * panel.height);
    popup.addChild(tray, 0);
    return tray.get();
}
