#pragma once
// A walkable square; it carries a candy or a coin or diamond bonus.

#include "board/Cell.h"

class CellNormal : public Cell {
  public:
    static engine::Ptr<CellNormal> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame);
    static engine::Ptr<CellNormal> createWithTexture(const engine::Ptr<engine::Texture>& texture);

  protected:
    CellNormal() = default;
    friend class Cell;
};
