/*
 * Builds the frame shared by the popups by adding images and labels to a popup node and recording
 * sizes, centre and pointers in a PopupFrame. addPopupBackdropAndPanel has to come first, since
 * the title and the close button are placed from the window, panel, centre and unit it fills in.
 * The frame holds plain pointers and owns none of the nodes, so they are valid only while the
 * popup keeps its children.
 */
#include "widgets/PopupFrame.h"

#include "engine/Director.h"
#include "widgets/ScreenImages.h"

using namespace engine;

namespace {
constexpr std::uint8_t kBackdropOpacity = 100;
constexpr Color4B kTitleColour{250, 250, 160, 255};
} // namespace

// Measures the bounding box, so the plate must already be scaled: a plate drawn 315 points wide
// gives 252.
float titleSpaceOn(const Sprite& plate) {
    return kTitleShareOfPlate * plate.getBoundingBox().size.width;
}

PopupFrame addPopupBackdropAndPanel(Node& popup) {
    PopupFrame frame;
    frame.window = director().getWinSize();
    float w = frame.window.width;
    float h = frame.window.height;
    frame.u = w / 7;
    frame.centre = {w / 2, h / 2};

    auto backdrop = makeImageOfSize("gray.jpg", frame.window);
    backdrop->setPosition(frame.centre);
    backdrop->setOpacity(kBackdropOpacity);
    popup.addChild(backdrop, 0);

    auto panel = makeImageOfWidth("images/popup.png", 0.9f * w);
    panel->setPosition(frame.centre);
    popup.addChild(panel, 0);
    // Read back after scaling, because the height follows from the image's proportions. In a
    // window 700 wide the panel is 630 wide, and 630 x 630 if its image is missing.
    frame.panel = panel->getBoundingBox().size;
    return frame;
}

void addPopupTitle(Node& popup, PopupFrame& frame, const std::string& title) {
    auto plate = makeImageOfWidth("images/popup_title.png", 0.5f * frame.panel.width);
    plate->setPosition(frame.centre.x, frame.centre.y + 0.47f * frame.panel.height);
    popup.addChild(plate, 0);
    frame.titlePlate = plate.get();

    auto text = makeLabel(title, kMarkerFelt, frame.u / 1.5f, kTitleColour);
    text->setMaxWidth(titleSpaceOn(*plate));
    text->setPosition(plate->getPosition());
    popup.addChild(text, 0);
    frame.title = text.get();
}

void addPopupCloseButton(Node& popup, PopupFrame& frame) {
    float u = frame.u;
    auto close = makeButton("images/button_small_base.png", u, u);
    close->setPosition(6 * u, 2.3f * frame.window.height / 3);
    popup.addChild(close, 0);
    frame.closeButton = close.get();

    // A plus turned an eighth of the way round reads as a cross; it is centred
    // on the button by its ink, wherever the font puts the plus in its line.
    auto cross = makeLabel("+", kMarkerFelt, 1.5f * u);
    // The turn comes first because centreInkOn measures the ink through the label's current
    // rotation.
    cross->setRotation(45);
    centreInkOn(*cross, close->getPosition());
    popup.addChild(cross, 0);
}

PopupFrame buildPopupFrame(Node& popup, const std::string& title, bool closeable) {
    PopupFrame frame = addPopupBackdropAndPanel(popup);
    addPopupTitle(popup, frame, title);
    if (closeable) {
        addPopupCloseButton(popup, frame);
    }
    return frame;
}
