#pragma once
// The popup over a level in play: resume, replay, home, and the volumes.

#include "engine/Layer.h"

class Pause : public engine::Layer {
public:
    static engine::Ptr<Pause> create();
    void LayerInit(int level);
    int level() const { return level_; }

protected:
    Pause() = default;

private:
    int level_ = 0;
};
