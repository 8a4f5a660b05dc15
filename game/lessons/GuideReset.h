#pragma once
// The reset lesson on level 15: one reset is given, the hand leads the boy
// round the board into a wrong move that leaves two candies out of reach,
// the reset button puts him back on the start, and the hand leads him round
// the other way to the girl.

#include "lessons/GuideItem.h"

class GuideReset : public GuideItem {
  public:
    static engine::Ptr<GuideReset> create();

  protected:
    GuideReset();
    ButtonX* itemButton() const override { return resetButton; }
    engine::Label* itemCountLabel() const override { return resetCountLabel; }
    void touchAfterButton(const engine::Touch& touch) override;
    void liftAfterButton(const engine::Touch& touch) override;

  private:
    // The walk to the girl waits until the reset has been made: before it, the boy
    // would set off from the wrong move, across the board.
    bool reset_ = false;
};
