#pragma once
// A window onto a larger inner container that the finger drags. It scrolls
// with inertia after a fling, stretches past its ends and bounces back, can
// be switched off, and does not swallow touches (so the layer under it still
// hears them). The mouse wheel over it scrolls it too.

#include "engine/EventListener.h"
#include "engine/Node.h"

#include <optional>

namespace engine {

// The inner container passes over the pictures that lie wholly outside its
// view before any of their drawing is set up, and without looking at them
// again: most of a long map is out of sight at any time, and its pictures
// seldom move within it.
class ScrollContainer : public Node {
  public:
    static Ptr<ScrollContainer> create() { return Ptr<ScrollContainer>(new ScrollContainer()); }

    // The view's rectangle in the window while the view draws; none otherwise
    // (then every child is visited).
    void setSight(std::optional<Rect> sight) { sight_ = sight; }

  protected:
    void childrenToVisit(const AffineTransform& world, std::vector<Node*>& children) override;

  private:
    // A child in drawing order, where it lies in the container, and whether
    // it may be passed over when that is out of sight.
    struct ChildBox {
        Node* child; // borrowed from the children, which own it; the list goes with any change of the tree
        Rect box;
        bool passable;
    };

    ScrollContainer() = default;
    // Makes the list again when a child has come, gone, moved or changed size.
    const std::vector<ChildBox>& childBoxes();

    std::optional<Rect> sight_;
    std::vector<ChildBox> boxes_;
    bool boxesKept_ = false;
    unsigned long boxesTree_ = 0;
    unsigned long boxesChanges_ = 0;
};

class ScrollView : public Node {
  public:
    enum class Direction { Vertical, Horizontal, Both };

    static Ptr<ScrollView> create(Size viewSize);

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    void setInertiaEnabled(bool enabled) { inertia_ = enabled; }
    void setSwallowTouches(bool swallow);
    // A disabled view ignores touches and stops where it is.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return container_->getContentSize(); }
    ScrollContainer* getInnerContainer() const { return container_.get(); }
    // Children of a scroll view live in its inner container.
    void addChild(const Ptr<Node>& child, int zOrder = 0, const std::string& name = {});

    // The inner container's position: (0, 0) shows its bottom-left corner;
    // (0, -d) shows the stretch that begins d above its bottom.
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const { return container_->getPosition(); }
    // Where the container may rest without showing space beyond its edges.
    Vec2 minOffset() const;
    Vec2 maxOffset() const { return {0, 0}; }
    bool isScrolling() const { return dragging_ || moving_; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity) override;

  private:
    ScrollView() = default;
    bool onBegan(Touch& touch);
    void onMoved(Touch& touch);
    void onEnded(Touch& touch);
    bool onWheel(Vec2 location, float notches);
    void step(float dt);
    Vec2 clampToBounds(Vec2 offset) const;
    Vec2 masked(Vec2 v) const;

    Ptr<ScrollContainer> container_;
    Ptr<TouchListener> listener_;
    Ptr<WheelListener> wheel_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool inertia_ = true;
    bool enabled_ = true;

    bool dragging_ = false;
    bool moving_ = false;
    Vec2 velocity_;
    Vec2 lastTouch_;
    double lastTouchTime_ = 0;
};

} // namespace engine
