#pragma once
// The undo lesson on level 5: two undos are given, the hand leads the boy up
// and then right into a wrong move, the undo button takes the last cell back,
// and the hand leads round the board to the girl.

#include "lessons/GuideItem.h"

class GuideUndo : public GuideItem {
  public:
    static engine::Ptr<GuideUndo> create();

  protected:
    GuideUndo();
    ButtonX* itemButton() const override { return undoButton; }
    engine::Label* itemCountLabel() const override { return undoCountLabel; }
    void touchAfterButton(const engine::Touch& touch) override;
    void liftAfterButton(const engine::Touch& touch) override;
    void stepSound() override;

  private:
    // The walk to the girl waits until the undo has been made: before it, the boy
    // would set off from the wrong move, across the board.
    bool undone_ = false;
};
