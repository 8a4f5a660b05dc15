#pragma once
// What the three item lessons (undo on level 5, reset on 15, hammer on 20)
// share. Each walks the same road: a tap gives the items and a tap explains
// the item; the hand leads the boy cell by cell into a "wrong move"; the hand
// blinks at the item's button; the item puts things right; and the hand leads
// on to the girl. Reaching her marks the lesson done and shows a three-star
// result.
//
// A lesson plays with items of its own: what the player holds is left alone
// while it runs, so closing the game inside a lesson gives and takes nothing.
// The items the lesson has left over are the player's once it is done.
//
// This layer runs the steps up to the button press from the lesson's
// numbers; each lesson scripts the steps after it. Cells are named by their
// index in `cells`; to queue a cell is to add it to the board's walking
// queue, which `path` shows.

#include "engine/ParticleSystem.h"
#include "lessons/GuideArcade.h"
#include "player/Database.h"

#include <utility>
#include <vector>

class GuideItem : public GuideArcade {
  public:
    void createBoard() override;
    void TouchCellControl(const engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void Update(float dt) override;
    // The items the lesson plays with, left for the player when it is done.
    int getLessonItems() const { return lessonItems_; }

  protected:
    // One lesson's numbers.
    struct Script {
        const char* receivedText; // the message the lesson opens with
        const char* itemText;     // what the item does
        const char* wrongMoveText;
        int startCell;              // where the boy stands
        std::vector<int> firstWalk; // the cells of the walk into the wrong move
        int finalStep;              // the step at which the boy's arrival ends the lesson
        int lessonItems;            // the items the lesson plays with
        int Database::*heldItems;   // the player's count of the same item
        int mostHeldLine;           // the balance line of the most the player may hold
        bool Database::*doneFlag;   // the record's flag of this lesson
    };
    // The hand takes 0.6 s a cell between two cells, 0.3 s a cell on a tour.
    static constexpr float kSlowHand = 0.6f;
    static constexpr float kQuickHand = 0.3f;

    explicit GuideItem(Script script) : script_(std::move(script)), lessonItems_(script_.lessonItems) {}

    // The lesson's item button and its count.
    virtual ButtonX* itemButton() const = 0;
    virtual engine::Label* itemCountLabel() const = 0;
    // The lesson's touch and lift after the item's button was pressed.
    virtual void touchAfterButton(const engine::Touch& touch) = 0;
    virtual void liftAfterButton(const engine::Touch& touch) = 0;
    // A sound at the script's steps that have one; none by default.
    virtual void stepSound() {}

    // One of the lesson's own items used: the count on the button goes down.
    void useLessonItem();
    // Marks the lesson done and gives the player the items it has left.
    void markLessonDone(Database& record) final;

    // The step at which the item's button is waited for.
    int buttonStep() const { return static_cast<int>(script_.firstWalk.size()) + 1; }

    engine::Vec2 centreOfCell(int index) const;
    bool touchesCell(const engine::Touch& touch, int index) const;
    void queueCell(int index);
    // A step marked "button": a touch on the item's button presses it and
    // moves on one step; a touch elsewhere releases it.
    void pressButtonStep(const engine::Touch& touch);
    void releaseItemButton();
    // The hand from one cell to another and back, for ever.
    void loopHandBetween(int from, int to, float seconds);
    // The hand at `from`, through `through` at 0.3 s a cell, then a jump to `jumpTo`, for ever.
    void loopHandThrough(int from, const std::vector<int>& through, int jumpTo);
    // The walk after the item: at the step for `walk`[i], a touch on that cell
    // queues it and sends the hand on through the rest of the walk, back to
    // `jumpTo` (or to where it began, when `jumpTo` is negative). The last cell
    // leaves the step at the final step and ends the hand's work.
    void walkAfterItem(const engine::Touch& touch, int firstStep, const std::vector<int>& walk, int jumpTo);
    // The hand stops blinking at full opacity (a hidden hand stays hidden).
    void steadyHand();

  private:
    void touchFirstWalk(const engine::Touch& touch);
    void liftOnFirstWalk();
    // The message that the walk begins, and the hand.
    void showGuide();
    static engine::Ptr<engine::ParticleSystem> playFlower(engine::Node& layer, const engine::Node& button);

    // The button shows the lesson's own items, not the player's.
    void showLessonItems();

    Script script_;
    int lessonItems_ = 0;
    engine::Ptr<engine::ParticleSystem> flower_;
};
