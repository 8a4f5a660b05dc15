#pragma once
// The play layer in the dark: only the cell where the drawn path ends and its
// orthogonal neighbours are open, besides the start and the destination;
// every other cell lies under a dark cover. The Back key does not end the
// level here. The dark-mode lesson is built on this layer.

#include "board/GamingArcade.h"

class GamingDark : public GamingArcade {
  public:
    static engine::Ptr<GamingDark> create();

    void DarkInit(float x, float y, float scaleX, float scaleY, int row) override;
    void cellUpdate(float dt) override;
    void onKeyReleased(engine::KeyCode key) override;

    // The cover of cells[i] is darkCovers[i].
    const std::vector<engine::Ptr<engine::Sprite>>& getDarkCovers() const { return darkCovers; }

  protected:
    GamingDark() = default;

    std::vector<engine::Ptr<engine::Sprite>> darkCovers;
};
