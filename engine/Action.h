/*
 * startWithTarget() binds an action to a node, tick() feeds it frame times and isDone() tells when
 * it has ended. Intervals spread a change over their duration, instants act within one step and
 * pass the time on, and Sequence and RepeatForever drive other actions through the same advance()
 * call. Actions are held by counted pointers, while the node is held only by a plain one. An
 * action carries its own progress, so one object serves one run at a time; clone() gives an equal
 * action for another.
 */
#pragma once
// Actions change a node over time: move, fade, tint, rotate, scale, wait,
// run in sequence, repeat forever, call back, animate frames, show, hide,
// place. The node runs them while it is in the running scene and not paused.
// On the first frame after it starts, an action sees no time pass, so a move
// of 0.1 s takes 0.1 s plus at most one frame.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Node;

class Action : public RefCounted {
  public:
    // Binds the action to its node and sets it back to its beginning.
    virtual void startWithTarget(Node* target);
    // Called by the scheduler once per frame with the frame's time.
    void tick(float dt);
    // Moves the action on by `dt` seconds; returns the time left over after it finished.
    virtual double advance(double dt) = 0;
    // Lets go of the node without marking the action done; an update that still comes finds
    // target_ null and changes nothing.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return done_; }
    // Copies the settings, not the progress or the target, so the copy has to be started before
    // use.
    virtual Ptr<Action> clone() const = 0;
    // Stays 0 for instants and for RepeatForever, which do not override it.
    virtual double duration() const { return 0; }
    Node* getTarget() const { return target_; }

  protected:
    // Not owned, and null before the start and after stop().
    Node* target_ = nullptr;
    bool done_ = false;

  private:
    bool firstTick_ = true;
};

// An action that takes time. Subclasses implement update(t) with t from 0 to 1.
class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double duration() const override { return duration_; }

  protected:
    explicit ActionInterval(double seconds) : duration_(seconds) {}
    virtual void update(float progress) = 0;
    // Kept as double, like elapsed_, so that adding up many small frame times loses little. Clones
    // that pass it on cast it back to float, the type create() took.
    double duration_;
    double elapsed_ = 0;
};

// An action that happens at once.
class ActionInstant : public Action {
  public:
    double advance(double dt) override;

  protected:
    virtual void execute() = 0;
};

class MoveTo : public ActionInterval {
  public:
    static Ptr<MoveTo> create(float seconds, Vec2 destination);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), end_); }

  protected:
    MoveTo(float seconds, Vec2 destination) : ActionInterval(seconds), end_(destination) {}
    void update(float progress) override;
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public MoveTo {
  public:
    static Ptr<MoveBy> create(float seconds, Vec2 offset);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), offset_); }

  private:
    // The destination given to MoveTo is empty because startWithTarget() overwrites end_ once the
    // node's position is known. For the same reason clone() passes offset_, not end_.
    MoveBy(float seconds, Vec2 offset) : MoveTo(seconds, {}), offset_(offset) {}
    Vec2 offset_;
};

class FadeTo : public ActionInterval {
  public:
    static Ptr<FadeTo> create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), to_); }

  protected:
    FadeTo(float seconds, std::uint8_t opacity) : ActionInterval(seconds), to_(opacity) {}
    void update(float progress) override;
    std::uint8_t from_ = 255;
    std::uint8_t to_;
};

// Not an action itself: create() returns a FadeTo aimed at 255, which starts from the opacity the
// node has. A node already at 255 shows no change, so it has to be made transparent first.
class FadeIn {
  public:
    static Ptr<FadeTo> create(float seconds) { return FadeTo::create(seconds, 255); }
};
class FadeOut {
  public:
    static Ptr<FadeTo> create(float seconds) { return FadeTo::create(seconds, 0); }
};

class TintTo : public ActionInterval {
  public:
    static Ptr<TintTo> create(float seconds, Color3B color);
    static Ptr<TintTo> create(float seconds, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return create(seconds, Color3B{r, g, b});
    }
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), to_); }

  private:
    TintTo(float seconds, Color3B color) : ActionInterval(seconds), to_(color) {}
    void update(float progress) override;
    Color3B from_;
    Color3B to_;
};

class RotateBy : public ActionInterval {
  public:
    static Ptr<RotateBy> create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), delta_); }

  private:
    RotateBy(float seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
    void update(float progress) override;
    float start_ = 0;
    float delta_;
};

class RotateTo : public ActionInterval {
  public:
    static Ptr<RotateTo> create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), to_); }

  private:
    RotateTo(float seconds, float degrees) : ActionInterval(seconds), to_(degrees) {}
    void update(float progress) override;
    float start_ = 0;
    float to_;
};

class ScaleTo : public ActionInterval {
  public:
    static Ptr<ScaleTo> create(float seconds, float scale) { return create(seconds, scale, scale); }
    static Ptr<ScaleTo> create(float seconds, float sx, float sy);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), endX_, endY_); }

  protected:
    ScaleTo(float seconds, float sx, float sy) : ActionInterval(seconds), endX_(sx), endY_(sy) {}
    void update(float progress) override;
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

// Multiplies the scale found at the start: a factor of 1.5 takes 2 to 3, and a repeat takes 3 to
// 4.5. The end scales of 1 given to ScaleTo are replaced at the start.
class ScaleBy : public ScaleTo {
  public:
    static Ptr<ScaleBy> create(float seconds, float factor);
    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_), factor_); }

  private:
    ScaleBy(float seconds, float factor) : ScaleTo(seconds, 1, 1), factor_(factor) {}
    float factor_;
};

class DelayTime : public ActionInterval {
  public:
    static Ptr<DelayTime> create(float seconds);
    Ptr<Action> clone() const override { return create(static_cast<float>(duration_)); }

  private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
    // Nothing to change: the wait comes from ActionInterval counting up to the duration.
    void update(float) override {}
};

// Frames shown one after another on a sprite.
class Animation : public RefCounted {
  public:
    static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delayPerFrame);
    const std::vector<Ptr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }

  private:
    Animation(std::vector<Ptr<SpriteFrame>> frames, float delay)
        : frames_(std::move(frames)), delay_(delay) {}
    std::vector<Ptr<SpriteFrame>> frames_;
    float delay_;
};

// Spreads the frames evenly over delay times frame count, so 4 frames of 0.1 s take 0.4 s. The
// target must be a Sprite to show them; on another node the time passes with no change.
class Animate : public ActionInterval {
  public:
    static Ptr<Animate> create(const Ptr<Animation>& animation);
    // The clone shares the Animation, which has no method that changes it, but tracks its own
    // shown frame.
    Ptr<Action> clone() const override { return create(animation_); }

  private:
    explicit Animate(const Ptr<Animation>& animation);
    void update(float progress) override;
    Ptr<Animation> animation_;
    // Index of the frame last set, so the sprite is given a frame only when it changes; -1 matches
    // none and lets the first one through.
    int shown_ = -1;
};

// Holds its children and runs them in order, one at a time. A RepeatForever among them is never
// done, so children after it are not reached.
class Sequence : public Action {
  public:
    static Ptr<Sequence> create(std::vector<Ptr<Action>> actions);
    static Ptr<Sequence> create(std::initializer_list<Ptr<Action>> actions) {
        return create(std::vector<Ptr<Action>>(actions));
    }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    Ptr<Action> clone() const override;
    double duration() const override;

  private:
    explicit Sequence(std::vector<Ptr<Action>> actions) : actions_(std::move(actions)) {}
    std::vector<Ptr<Action>> actions_;
    std::size_t current_ = 0;
};

// Starts its action again whenever that finishes, until it is stopped. create() returns null for a
// null action, which Sequence::create() then leaves out.
class RepeatForever : public Action {
  public:
    static Ptr<RepeatForever> create(const Ptr<Action>& action);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    Ptr<Action> clone() const override { return create(inner_->clone()); }

  private:
    explicit RepeatForever(const Ptr<Action>& action) : inner_(action) {}
    Ptr<Action> inner_;
};

class CallFunc : public ActionInstant {
  public:
    static Ptr<CallFunc> create(std::function<void()> function);
    // Copies the function object, so anything it captured by pointer or reference is shared
    // between the original and the clone.
    Ptr<Action> clone() const override { return create(function_); }

  private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    void execute() override;
    std::function<void()> function_;
};

class Show : public ActionInstant {
  public:
    // makeRef constructs the object from outside the class, so Show keeps its implicit public
    // constructor, unlike the actions that take settings.
    static Ptr<Show> create() { return makeRef<Show>(); }
    Ptr<Action> clone() const override { return create(); }
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Ptr<Hide> create() { return makeRef<Hide>(); }
    Ptr<Action> clone() const override { return create(); }
    void execute() override;
};

// Jumps to the position in one step, so inside a Sequence the next child starts from there in the
// same frame.
class Place : public ActionInstant {
  public:
    static Ptr<Place> create(Vec2 position);
    Ptr<Action> clone() const override { return create(position_); }

  private:
    explicit Place(Vec2 position) : position_(position) {}
    void execute() override;
    Vec2 position_;
};

// Removes the node from its parent (with clean-up) when reached.
class RemoveSelf : public ActionInstant {
  public:
    static Ptr<RemoveSelf> create() { return makeRef<RemoveSelf>(); }
    Ptr<Action> clone() const override { return create(); }
    void execute() override;
};

} // namespace engine
