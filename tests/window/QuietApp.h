#pragma once
// A game that does nothing of its own: the window tests put up what they show.

#include "engine/Application.h"

class QuietApp final : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
