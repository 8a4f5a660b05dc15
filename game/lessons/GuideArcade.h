#pragma once
// The first lesson, on level 1's board. Taps on the screen walk the player
// through the boy, the girl and the candies, with circles turning around each;
// a hand shows how to draw the path; then only the one path it teaches is
// accepted, one candy at a time, and the boy walks it. Reaching the girl
// marks the lesson done and shows a three-star result. The Back key and the
// item and pause buttons do nothing here.
//
// The item lessons are built on this layer: they share its speech bubble,
// its message, its hand, the walking queue and the finish.

#include "board/GamingArcade.h"
#include "lessons/SpeechBubble.h"

#include <string>
#include <vector>

class Database;

class GuideArcade : public GamingArcade {
  public:
    // The steps: taps 0 to 7 explain, touches on the targets 7 to 14 draw the
    // path, lifting the finger after the girl gives 15, the boy's arrival 16.
    static constexpr int kTapOrSwipeStep = 5; // the hand shows the path
    static constexpr int kFirstPathStep = 7;
    static constexpr int kGirlTouchedStep = 14;
    static constexpr int kWalkingToGirlStep = 15;
    static constexpr int kDoneStep = 16;
    static constexpr int kLessonCoins = 500;

    static engine::Ptr<GuideArcade> create();
    bool init() override;

    void createBoard() override;
    void TouchCellControl(const engine::Touch& touch) override;
    void Update(float dt) override;
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onKeyReleased(engine::KeyCode key) override;
    // Dims the boy, the girl and every object until the lesson points them out.
    virtual void UnHighLightAll();

    int getStep() const { return step; }
    engine::Label* getGuideLabel() const { return guideLabel; }
    engine::Sprite* getHand() const { return hand; }
    // [0] on the boy, [1] on the girl, then one per object in the order of the objects.
    const std::vector<engine::Ptr<engine::Sprite>>& getHighlightCircles() const { return highlightCircles; }

  protected:
    GuideArcade() = default;

    // The size of a lesson's message on a board of K columns: 0.07875 H / K.
    float messageFontSize() const;
    // The bubble and the message on it.
    void addBubbleWithMessage(const std::string& text, float fontSize);
    // A new message in the bubble.
    void say(const std::string& text);
    // Hides every visible object under the boy with a burst and a sound.
    void collectUnderBoy();
    // The boy's walking queue is the board's; `path` shows it. It starts
    // with the cell he stands on.
    void startWalkQueue();
    void queueWalk(int cell);
    void clearWalkQueue();
    // Sends an idle boy on to the first cell queued; false when he is busy or
    // nothing is queued.
    bool walkBoyOn();
    bool boyIsAtGirl() const;
    // The end of a lesson: the heads give way to the captions, the lesson is
    // marked done, the result popup shows three stars and 500 coins, and the
    // layer pauses.
    void finishLesson();
    virtual void markLessonDone(Database& record);
    // Lessons play their sounds whatever the sound setting.
    static void playLessonEffect(const std::string& file);

    int step = 0;
    engine::Ptr<engine::Label> guideLabel;
    std::vector<engine::Ptr<engine::Sprite>> highlightCircles;
    engine::Ptr<engine::Sprite> hand;

  private:
    SpeechBubble bubble_;
    // The touched object or head that the path step `forStep` waits for.
    engine::Sprite* pathTarget(int forStep) const;
    // The index of an object in `objects`, or -1.
    int indexOfObject(const engine::Sprite& object) const;
    void pointOutBoy();
    void pointOutGirl();
    void pointOutCandies();
    void showHowToMove();
    void startPathEarlyOnFirstCandy(const engine::Touch& touch);
    void addHighlightCircle(engine::Vec2 at, float height);
};
