/*
 * Gives the destination a type of its own while keeping Cell's entry rules.
 */
#pragma once
// The destination square, where the girl waits.

#include "board/Cell.h"

class CellFinish : public Cell {
  public:
    static engine::Ptr<CellFinish> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame);
    static engine::Ptr<CellFinish> createWithTexture(const engine::Ptr<engine::Texture>& texture);

  protected:
    CellFinish() = default;
    // Cell's factory templates call the protected constructor.
    friend class Cell;
};
