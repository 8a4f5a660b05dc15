#pragma once
// A brick: never walkable.

#include "board/Cell.h"

class CellBlock : public Cell {
  public:
    static engine::Ptr<CellBlock> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame);
    static engine::Ptr<CellBlock> createWithTexture(const engine::Ptr<engine::Texture>& texture);

    // A brick refuses every entry.
    bool Pass(const Cell* from) override;

  protected:
    CellBlock() = default;
    friend class Cell;
};
