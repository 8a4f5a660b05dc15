#pragma once
// A volume bar of the pause and options popups: a bar, a fill over the full-bar
// image that shows the volume as a share of the bar, and a knob at the fill's
// right end that the finger drags along it.

#include "engine/EventListener.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "widgets/ButtonX.h"

#include <functional>
#include <string>

class VolumeBar {
  public:
    // What a new volume (0 to 100) is handed to while the knob is dragged.
    using Setter = std::function<void(int)>;

    VolumeBar() = default;
    // Adds the bar, its fill and its knob to `popup`, centred across the
    // window at height `y`, the bar 0.6 of the panel's width wide.
    VolumeBar(engine::Node& popup, float panelWidth, float y, int volume, const std::string& knobImage,
              Setter setter);

    ButtonX* knob() const { return knob_; }
    engine::Sprite* fill() const { return fill_; }
    // The fill's width on screen.
    float fillWidth() const;

    // Moves the knob with the finger's last step along the bar and sets the
    // volume it then shows. A step that would carry the knob past either end
    // of the bar is ignored as a whole.
    void drag(const engine::Touch& touch);

  private:
    engine::Ptr<engine::Texture> barTexture_;
    engine::Size fullBar_; // the full-bar image in pixels (tw x th)
    float windowCentreX_ = 0;
    engine::Sprite* fill_ = nullptr;
    ButtonX* knob_ = nullptr;
    Setter setter_;
};
