#pragma once
// The start square, where the boy stands when the level begins. It is passed
// from the start, so the path can never come back into it.

#include "board/Cell.h"

class CellReady : public Cell {
  public:
    static engine::Ptr<CellReady> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame);
    static engine::Ptr<CellReady> createWithTexture(const engine::Ptr<engine::Texture>& texture);

  protected:
    CellReady() = default;
    friend class Cell;
};
