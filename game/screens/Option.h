#pragma once
// The options popup over the map: the music and sound-effects volumes. Closing
// it saves the player record, so the volumes chosen here last, and gives the
// map its input back.

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "widgets/ButtonX.h"
#include "widgets/VolumeBar.h"

class Option : public engine::Layer {
  public:
    static engine::Ptr<Option> create();
    void LayerInit();
    void Update(float dt);

    ButtonX* closeButton() const { return closeButton_; }
    const VolumeBar& musicBar() const { return musicBar_; }
    const VolumeBar& soundBar() const { return soundBar_; }

  protected:
    Option() = default;
    bool init() override;

  private:
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void close();

    ButtonX* closeButton_ = nullptr;
    VolumeBar musicBar_;
    VolumeBar soundBar_;
};
