#pragma once
// The dark-mode lesson, on level 10's board in the dark: three messages in a
// speech bubble, taken one per tap while the clock stands still and the board
// ignores the finger; then the level is played in the dark like any other.
// Winning it marks the lesson done; losing leaves it to be taken again.

#include "board/GamingDark.h"

#include <string>

class GuideDark : public GamingDark {
  public:
    static engine::Ptr<GuideDark> create();
    bool init() override;

    void createBoard() override;
    void Update(float dt) override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

    bool isMessageShowing() const { return messageShowing; }
    int getMessageStep() const { return messageStep; }
    engine::Label* getGuideLabel() const { return guideLabel; }

  protected:
    GuideDark() = default;
    bool isDarkLesson() const override { return true; }

    engine::Ptr<engine::Label> guideLabel;
    engine::Ptr<engine::Sprite> bubbleLeft, bubbleMiddle, bubbleRight;
    bool messageShowing = true; // the three messages are still running
    int messageStep = 0;        // which message comes next

  private:
    void showNextMessage();
    void say(const std::string& text);
};
