#pragma once
// The popup over a level in play: resume it, replay it through the
// preparation popup, or go home to the map; and the music and sound volumes.

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "widgets/ButtonX.h"
#include "widgets/VolumeBar.h"

class Pause : public engine::Layer {
  public:
    static engine::Ptr<Pause> create();
    void LayerInit(int level);
    void Update(float dt);
    int level() const { return level_; }

    ButtonX* replayButton() const { return replayButton_; }
    ButtonX* resumeButton() const { return resumeButton_; }
    ButtonX* homeButton() const { return homeButton_; }
    const VolumeBar& musicBar() const { return musicBar_; }
    const VolumeBar& soundBar() const { return soundBar_; }

  protected:
    Pause() = default;
    bool init() override;

  private:
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void replay();
    void resumeLevel();
    void goHome();

    ButtonX* replayButton_ = nullptr;
    ButtonX* resumeButton_ = nullptr;
    ButtonX* homeButton_ = nullptr;
    VolumeBar musicBar_;
    VolumeBar soundBar_;
    int level_ = 0;
};
