#pragma once
// One square of the board. A cell knows whether the boy's path has gone
// through it and whether another cell is its orthogonal neighbour; the play
// layer asks the cell the boy wants to enter whether it can be entered from
// the one he stands on.

#include "engine/Sprite.h"

class Cell : public engine::Sprite {
  public:
    static engine::Ptr<Cell> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame);
    static engine::Ptr<Cell> createWithTexture(const engine::Ptr<engine::Texture>& texture);

    // A cell is made even when its image is missing (it then shows nothing),
    // so that a board with a lost image still builds.
    bool initWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame) override;
    bool initWithTexture(const engine::Ptr<engine::Texture>& texture) override;

    bool getPassed() const { return passed_; }
    void setPassed(bool passed) { passed_ = passed; }

    // True when the other cell sits right beside this one in a row or a
    // column; diagonal cells are not neighbours. Cells placed on a board
    // compare their rows and columns, loose cells their positions (within a
    // pixel).
    bool isNextTo(const Cell* other) const;

    // Where the play layer put the cell on its board, the bottom row and
    // the left column being 0.
    void placeOnBoard(int row, int column);
    bool isOnBoard() const { return row_ >= 0; }
    int getRow() const { return row_; }
    int getColumn() const { return column_; }

    // Makes the cell enterable again.
    virtual void Reset();
    virtual void StateInit() {}
    // Called every frame for the cells on show; nothing changes here.
    virtual void Update(float) {}
    // Enters the cell from `from`: true (and the cell becomes passed) when it
    // was not passed yet and `from` is its neighbour.
    virtual bool Pass(const Cell* from);

  protected:
    Cell() = default;

    // The factories of every kind of cell.
    template <class Kind>
    static engine::Ptr<Kind> makeWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame) {
        engine::Ptr<Kind> cell(new Kind());
        cell->initWithSpriteFrame(frame);
        return cell;
    }
    template <class Kind>
    static engine::Ptr<Kind> makeWithTexture(const engine::Ptr<engine::Texture>& texture) {
        engine::Ptr<Kind> cell(new Kind());
        cell->initWithTexture(texture);
        return cell;
    }

  private:
    bool passed_ = false;
    int row_ = -1;
    int column_ = -1;
};
