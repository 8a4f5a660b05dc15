#pragma once
// A store or shop often opens under the finger that opened it: the undo
// shop's buy button lies over the gold store's second row, so the second tap
// of a double tap would buy at once. For a moment after opening, a store or
// shop takes no new touch.

#include "engine/Director.h"

class StoreOpeningGrace {
  public:
    static constexpr double kSeconds = 0.3;

    // Starts the moment now: call it when the popup is made.
    StoreOpeningGrace() : openedAt(engine::director().totalTime()) {}

    // Whether a touch that begins now may be taken.
    bool takesTouches() const { return engine::director().totalTime() - openedAt >= kSeconds - 1e-6; }

  private:
    double openedAt; // game time, which runs with the frames
};
