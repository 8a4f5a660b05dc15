#pragma once
// The frame that the preparation, pause and options popups, the item shop and
// the store all start with: a dimmed backdrop over the whole window, a centred
// panel, a title plate with its title and, where the popup can be closed, a
// small round close button marked with a cross.

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "widgets/ButtonX.h"

#include <string>

struct PopupFrame {
    engine::Size window; // W x H
    float u = 0;         // W / 7, the popups' unit
    engine::Size panel;  // P x Q, the panel after scaling
    engine::Vec2 centre; // (W/2, H/2), where the panel sits
    engine::Sprite* titlePlate = nullptr;
    engine::Label* title = nullptr;
    ButtonX* closeButton = nullptr; // null when the popup has none
};

// The title's text keeps to the middle of the plate's ribbon, clear of its
// folded ends; a longer title is drawn smaller to fit (`Label::setMaxWidth`).
inline constexpr float kTitleShareOfPlate = 0.8f;
float titleSpaceOn(const engine::Sprite& plate);

// The whole frame in its usual order: backdrop, panel, title plate, title,
// then the close button and its cross when `closeable`.
PopupFrame buildPopupFrame(engine::Node& popup, const std::string& title, bool closeable);

// The same pieces one by one, for popups that add them in another order.
PopupFrame addPopupBackdropAndPanel(engine::Node& popup);
void addPopupTitle(engine::Node& popup, PopupFrame& frame, const std::string& title);
void addPopupCloseButton(engine::Node& popup, PopupFrame& frame);
