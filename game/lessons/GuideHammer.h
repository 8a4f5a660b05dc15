#pragma once
// The hammer lesson on level 20: two hammers are given, the hand leads the
// boy round the board into a wrong move that leaves two candies behind, the
// hammer smashes each of them, and the hand leads the boy on to the girl.
// The player keeps both hammers when it is done.

#include "lessons/GuideItem.h"

class GuideHammer : public GuideItem {
  public:
    static engine::Ptr<GuideHammer> create();

  protected:
    GuideHammer();
    ButtonX* itemButton() const override { return hammerButton; }
    engine::Label* itemCountLabel() const override { return hammerCountLabel; }
    void touchAfterButton(const engine::Touch& touch) override;
    void liftAfterButton(const engine::Touch& touch) override;

  private:
    // Hides the visible object on the cell's very centre with a burst and a sound.
    void smash(int cell);
    // Greys every cell but the two to smash.
    void greyAllButTargets();
    void whitenCells();
};
