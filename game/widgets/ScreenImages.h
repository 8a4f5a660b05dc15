#pragma once
// Images, buttons and labels of the screens, sized the way their layouts give
// them. A missing image (the texture cache has already said which) gives an
// empty node of the size asked for, so the screen still lays out and still
// takes touches where the image would have been.

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "widgets/ButtonWithStar.h"
#include "widgets/ButtonX.h"

#include <string>

// The font of the popups' titles, counts and level labels.
inline const std::string kMarkerFelt = "fonts/Marker Felt.ttf";

// The whole image at its own size.
engine::Ptr<engine::Sprite> makeImage(const std::string& name);
// Scaled uniformly to `width`.
engine::Ptr<engine::Sprite> makeImageOfWidth(const std::string& name, float width);
// Scaled separately in x and y to exactly `size`.
engine::Ptr<engine::Sprite> makeImageOfSize(const std::string& name, engine::Size size);

// A button of the image by the scaling rule of the buttons (a height of 0
// keeps the image's aspect ratio).
engine::Ptr<ButtonX> makeButton(const std::string& name, float width, float height = 0);
// The same with a pressed look of its own.
engine::Ptr<ButtonX> makeButton(const std::string& normal, const std::string& pressed, float width,
                                float height);
engine::Ptr<ButtonWithStar> makeLevelButton(const std::string& name, float width);

engine::Ptr<engine::Label> makeLabel(const std::string& text, const std::string& font, float size,
                                     engine::Color4B color = {255, 255, 255, 255});

// Places a glyph drawn as a picture (the pause sign, the close cross) so that
// its ink, after the label's scale and rotation, is centred on `point` of the
// label's parent. Fonts place their glyphs differently in the line, so a fixed
// offset from the label's centre would suit one font only.
void centreInkOn(engine::Label& sign, engine::Vec2 point);

// Shows another image on a sprite or button, keeping its scale.
void showImage(engine::Sprite& sprite, const std::string& name);
