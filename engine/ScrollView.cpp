#include "engine/ScrollView.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kOverscrollResistance = 0.5f; // past an end the content moves at half the finger's speed
constexpr float kFriction = 4.0f;             // inertia decays by e^(-kFriction t)
constexpr float kStopSpeed = 8.0f;            // pixels per second
constexpr float kBounceStiffness = 14.0f;     // how fast a stretched view snaps back
constexpr float kMaxFlingSpeed = 4000.0f;
constexpr float kWheelNotch = 60.0f; // pixels one notch of the mouse wheel scrolls
// How far past the view a picture must lie to be passed over: more than the
// renderer's rounding of its edges to whole pixels can bring back.
constexpr float kSightMargin = 1.0f;
} // namespace

const std::vector<ScrollContainer::ChildBox>& ScrollContainer::childBoxes() {
    if (boxesKept_ && boxesTree_ == Node::treeChanges() && boxesChanges_ == childBoxChanges()) {
        return boxes_;
    }
    boxes_.clear();
    for (Node* child : drawingOrder()) {
        // A child with children of its own, or one that may draw outside its
        // box, is always visited.
        const bool passable = child->getChildren().empty() && child->drawsWithinItsBox();
        boxes_.push_back({child, child->getBoundingBox(), passable});
    }
    boxesKept_ = true;
    boxesTree_ = Node::treeChanges();
    boxesChanges_ = childBoxChanges();
    return boxes_;
}

void ScrollContainer::childrenToVisit(const AffineTransform& world, std::vector<Node*>& children) {
    if (!sight_) {
        Node::childrenToVisit(world, children);
        return;
    }
    const Rect& view = *sight_;
    for (const ChildBox& each : childBoxes()) {
        const Rect box = world.applyToRect(each.box);
        const bool inSight =
            box.maxX() > view.minX() - kSightMargin && box.minX() < view.maxX() + kSightMargin &&
            box.maxY() > view.minY() - kSightMargin && box.minY() < view.maxY() + kSightMargin;
        if (inSight || !each.passable) {
            children.push_back(each.child);
        }
    }
}

Ptr<ScrollView> ScrollView::create(Size viewSize) {
    Ptr<ScrollView> view(new ScrollView());
    view->setContentSize(viewSize);
    view->container_ = ScrollContainer::create();
    view->container_->setContentSize(viewSize);
    view->Node::addChild(view->container_);
    view->listener_ = TouchListener::create();
    ScrollView* self = view.get();
    view->listener_->onTouchBegan = [self](Touch& t) { return self->onBegan(t); };
    view->listener_->onTouchMoved = [self](Touch& t) { self->onMoved(t); };
    view->listener_->onTouchEnded = [self](Touch& t) { self->onEnded(t); };
    view->listener_->onTouchCancelled = [self](Touch& t) { self->onEnded(t); };
    view->addEventListener(view->listener_);
    view->wheel_ = WheelListener::create();
    view->wheel_->onWheel = [self](Vec2 location, float notches) { return self->onWheel(location, notches); };
    view->addEventListener(view->wheel_);
    view->schedule([self](float dt) { self->step(dt); }, "scroll");
    return view;
}

void ScrollView::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

void ScrollView::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        dragging_ = false;
        velocity_ = {};
        // Rest inside the bounds rather than stay stretched.
        container_->setPosition(clampToBounds(container_->getPosition()));
        moving_ = false;
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    container_->setPosition(clampToBounds(container_->getPosition()));
}

void ScrollView::addChild(const Ptr<Node>& child, int zOrder, const std::string& name) {
    container_->addChild(child, zOrder, name);
}

void ScrollView::setContentOffset(Vec2 offset) {
    velocity_ = {};
    moving_ = false;
    container_->setPosition(clampToBounds(masked(offset)));
}

Vec2 ScrollView::minOffset() const {
    Size view = getContentSize();
    Size inner = container_->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(Vec2 offset) const {
    Vec2 low = minOffset();
    return {std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f)};
}

Vec2 ScrollView::masked(Vec2 v) const {
    switch (direction_) {
    case Direction::Vertical:
        return {0, v.y};
    case Direction::Horizontal:
        return {v.x, 0};
    case Direction::Both:
        return v;
    }
    return v;
}

bool ScrollView::onBegan(Touch& touch) {
    if (!enabled_ || !isEffectivelyVisible()) {
        return false;
    }
    if (!worldBoundingBox().containsPoint(touch.getLocation())) {
        return false;
    }
    dragging_ = true;
    moving_ = false;
    velocity_ = {};
    lastTouch_ = touch.getLocation();
    lastTouchTime_ = director().totalTime();
    return true;
}

void ScrollView::onMoved(Touch& touch) {
    if (!dragging_ || !enabled_) {
        return;
    }
    Vec2 delta = masked(touch.getLocation() - lastTouch_);
    Vec2 position = container_->getPosition();
    Vec2 next = position + delta;
    Vec2 bounded = clampToBounds(next);
    if (!(bounded == next)) {
        // Past an end: stretch with resistance when bouncing, else stop at the end.
        next = bounce_ ? position + delta * kOverscrollResistance : bounded;
    }
    container_->setPosition(next);
    double now = director().totalTime();
    double elapsed = now - lastTouchTime_;
    if (elapsed > 0) {
        Vec2 sample = delta / static_cast<float>(elapsed);
        // Smooth the finger's speed over the last few moves.
        velocity_ = velocity_ * 0.3f + sample * 0.7f;
    }
    lastTouch_ = touch.getLocation();
    lastTouchTime_ = now;
}

void ScrollView::onEnded(Touch&) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // A finger held still before lifting throws nothing.
    if (director().totalTime() - lastTouchTime_ > 0.1 || !inertia_) {
        velocity_ = {};
    }
    float speed = velocity_.length();
    if (speed > kMaxFlingSpeed) {
        velocity_ = velocity_ * (kMaxFlingSpeed / speed);
    }
    moving_ = true;
}

// A turn towards what lies above moves the content down; a view that runs
// sideways takes it as towards the left. It stops at the ends, without bouncing.
bool ScrollView::onWheel(Vec2 location, float notches) {
    if (!enabled_ || dragging_ || !isEffectivelyVisible() || !worldBoundingBox().containsPoint(location)) {
        return false;
    }
    float distance = notches * kWheelNotch;
    Vec2 move = direction_ == Direction::Horizontal ? Vec2{distance, 0} : Vec2{0, -distance};
    setContentOffset(getContentOffset() + move);
    return true;
}

void ScrollView::step(float dt) {
    if (dragging_ || !moving_ || dt <= 0) {
        return;
    }
    Vec2 position = container_->getPosition() + velocity_ * dt;
    velocity_ = velocity_ * std::exp(-kFriction * dt);
    Vec2 bounded = clampToBounds(position);
    if (!(bounded == position)) {
        if (!bounce_) {
            position = bounded;
            velocity_ = {};
        } else {
            // A spring pulls the stretched content back; it also soaks up the fling.
            Vec2 stretch = position - bounded;
            velocity_ = velocity_ * std::exp(-kBounceStiffness * dt);
            position = bounded + stretch * std::exp(-kBounceStiffness * dt);
            if (stretch.length() < 0.5f) {
                position = bounded;
            }
        }
    }
    container_->setPosition(position);
    if (velocity_.length() < kStopSpeed && clampToBounds(position) == position) {
        velocity_ = {};
        moving_ = false;
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!isVisible()) {
        return;
    }
    AffineTransform world = parentWorld * nodeToParentTransform();
    Size size = getContentSize();
    Rect sight = world.applyToRect({0, 0, size.width, size.height});
    renderer.pushClip(sight);
    container_->setSight(sight);
    Node::visit(renderer, parentWorld, parentOpacity);
    container_->setSight(std::nullopt);
    renderer.popClip();
}

} // namespace engine
