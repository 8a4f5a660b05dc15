/*
 * Turns frame times into changes on a node. tick() passes the frame's time to advance(), where an
 * interval adds it up, converts it to a progress of 0 to 1 and hands that to its update(). Start
 * values are read from the node in startWithTarget(), not in create(), so that call has to come
 * before the first tick. The unused time that advance() returns lets Sequence and RepeatForever
 * join their children without losing part of a frame.
 */
#include "engine/Action.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times add up in floating point; an action counts as finished when it
// is within this much of its duration, so 6 frames of 1/60 s make 0.1 s.
constexpr double kTimeEpsilon = 1e-6;

// Rounds to the nearest value: from 255 to 0 at t = 0.5 gives 127.5 and so 128. Nothing is
// clamped, so t has to stay within 0 to 1 for the result to fit a byte.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (static_cast<float>(to) - from) * t));
}
} // namespace

// --- Base classes ------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    firstTick_ = true;
}

// Only the action that is ticked itself gets the zero first step. Sequence and RepeatForever call
// advance() on their children directly, so a child started in mid-frame uses its share of that
// frame at once.
void Action::tick(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        dt = 0;
    }
    advance(dt);
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::advance(double dt) {
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    bool finished = elapsed_ >= duration_ - kTimeEpsilon;
    // A duration of 0 finishes on the first call, and this test then gives progress 1 without
    // dividing by zero.
    float progress = finished || duration_ <= 0 ? 1.0f : static_cast<float>(elapsed_ / duration_);
    update(progress);
    if (!finished) {
        return 0;
    }
    done_ = true;
    // Finishing up to kTimeEpsilon early would make this difference negative, and the next action
    // would be handed negative time.
    return std::max(0.0, elapsed_ - duration_);
}

// An instant takes no time, so the whole dt is handed back. done_ is set before execute() runs, so
// a callback that restarts this action leaves it ready to run again.
double ActionInstant::advance(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

// --- Intervals -----------------------------------------------------------------------

Ptr<MoveTo> MoveTo::create(float seconds, Vec2 destination) {
    return Ptr<MoveTo>(new MoveTo(seconds, destination));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress) {
    if (!target_) {
        return;
    }
    // The end is set exactly: the game compares positions for equality.
    target_->setPosition(progress >= 1.0f ? end_ : start_ + (end_ - start_) * progress);
}

Ptr<MoveBy> MoveBy::create(float seconds, Vec2 offset) {
    return Ptr<MoveBy>(new MoveBy(seconds, offset));
}

// The end is worked out anew at each start, so repeats add up: with an offset of 5 in x, a node at
// x = 10 ends at 15 and then at 20. The base call has to come first because it reads start_.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + offset_;
}

Ptr<FadeTo> FadeTo::create(float seconds, std::uint8_t opacity) {
    return Ptr<FadeTo>(new FadeTo(seconds, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress) {
    if (target_) {
        target_->setOpacity(lerpByte(from_, to_, progress));
    }
}

Ptr<TintTo> TintTo::create(float seconds, Color3B color) {
    return Ptr<TintTo>(new TintTo(seconds, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float progress) {
    if (target_) {
        target_->setColor({lerpByte(from_.r, to_.r, progress), lerpByte(from_.g, to_.g, progress),
                           lerpByte(from_.b, to_.b, progress)});
    }
}

Ptr<RotateBy> RotateBy::create(float seconds, float degrees) {
    return Ptr<RotateBy>(new RotateBy(seconds, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float progress) {
    if (target_) {
        target_->setRotation(start_ + delta_ * progress);
    }
}

Ptr<RotateTo> RotateTo::create(float seconds, float degrees) {
    return Ptr<RotateTo>(new RotateTo(seconds, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float progress) {
    if (target_) {
        // The angle runs straight through the numbers, not the shorter way round: from 350 to 10
        // it turns back through 340 degrees.
        target_->setRotation(progress >= 1.0f ? to_ : start_ + (to_ - start_) * progress);
    }
}

Ptr<ScaleTo> ScaleTo::create(float seconds, float sx, float sy) {
    return Ptr<ScaleTo>(new ScaleTo(seconds, sx, sy));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (!target_) {
        return;
    }
    if (progress >= 1.0f) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * progress, startY_ + (endY_ - startY_) * progress);
    }
}

Ptr<ScaleBy> ScaleBy::create(float seconds, float factor) {
    return Ptr<ScaleBy>(new ScaleBy(seconds, factor));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factor_;
    endY_ = startY_ * factor_;
}

Ptr<DelayTime> DelayTime::create(float seconds) {
    return Ptr<DelayTime>(new DelayTime(seconds));
}

// --- Frame animation -------------------------------------------------------------------

Ptr<Animation> Animation::create(std::vector<Ptr<SpriteFrame>> frames, float delayPerFrame) {
    return Ptr<Animation>(new Animation(std::move(frames), delayPerFrame));
}

Animate::Animate(const Ptr<Animation>& animation)
    : ActionInterval(animation->delayPerFrame() * static_cast<double>(animation->frames().size())),
      animation_(animation) {}

Ptr<Animate> Animate::create(const Ptr<Animation>& animation) {
    return animation ? Ptr<Animate>(new Animate(animation)) : nullptr;
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) {
        return;
    }
    auto count = static_cast<int>(frames.size());
    // With 4 frames, progress 0.5 gives frame 2; progress 1 would give 4, one past the end, so it
    // is held at 3.
    int index = std::min(count - 1, static_cast<int>(progress * static_cast<float>(count)));
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

// --- Composition ---------------------------------------------------------------------

Ptr<Sequence> Sequence::create(std::vector<Ptr<Action>> actions) {
    // Null entries, such as Animate::create() returns for a null animation, are dropped here, so
    // the other methods can use the entries unchecked.
    std::erase_if(actions, [](const Ptr<Action>& a) { return !a; });
    return Ptr<Sequence>(new Sequence(std::move(actions)));
}

// Only the first child starts here; the others start when reached, so that they read the node as
// the children before them left it.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(target);
    }
}

double Sequence::advance(double dt) {
    double remaining = dt;
    while (!done_ && current_ < actions_.size()) {
        Ptr<Action> running = actions_[current_];
        remaining = running->advance(remaining);
        // A child's callback may stop this sequence, which clears target_; the next child must
        // then not be started.
        if (!running->isDone() || !target_) {
            return 0;
        }
        ++current_;
        if (current_ < actions_.size()) {
            actions_[current_]->startWithTarget(target_);
        }
    }
    done_ = true;
    return remaining;
}

void Sequence::stop() {
    if (current_ < actions_.size()) {
        actions_[current_]->stop();
    }
    Action::stop();
}

Ptr<Action> Sequence::clone() const {
    std::vector<Ptr<Action>> copies;
    for (const auto& action : actions_) {
        copies.push_back(action->clone());
    }
    return create(std::move(copies));
}

double Sequence::duration() const {
    double total = 0;
    for (const auto& action : actions_) {
        total += action->duration();
    }
    return total;
}

Ptr<RepeatForever> RepeatForever::create(const Ptr<Action>& action) {
    return action ? Ptr<RepeatForever>(new RepeatForever(action)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
    double left = inner_->advance(dt);
    // Restart at most once per frame so that an action of no duration cannot spin.
    if (inner_->isDone() && target_) {
        inner_->startWithTarget(target_);
        // An action made of instants alone has duration 0 and so runs once per frame.
        if (left > 0 && inner_->duration() > 0) {
            inner_->advance(left);
        }
    }
    return 0;
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// --- Instants -------------------------------------------------------------------------

Ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return Ptr<CallFunc>(new CallFunc(std::move(function)));
}

// An empty function is skipped, since calling it would throw.
void CallFunc::execute() {
    if (function_) {
        function_();
    }
}

void Show::execute() {
    if (target_) {
        target_->setVisible(true);
    }
}

void Hide::execute() {
    if (target_) {
        target_->setVisible(false);
    }
}

Ptr<Place> Place::create(Vec2 position) {
    return Ptr<Place>(new Place(position));
}

void Place::execute() {
    if (target_) {
        target_->setPosition(position_);
    }
}

void RemoveSelf::execute() {
    if (target_) {
        target_->removeFromParent(true);
    }
}

} // namespace engine
