#pragma once
// Touch and key listeners. A listener belongs to a node and hears events while
// that node is in the running scene and not paused. Touch listeners are asked
// in drawing order from the top: the first to claim a touch on touch-began
// hears its moves and its end; a swallowing listener keeps it from the rest.

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <functional>

namespace engine {

class Node;

class Touch {
  public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

enum class KeyCode { Back, Menu, Other };

class EventListener : public RefCounted {
  public:
    // The node the listener belongs to; null once that node is gone or has
    // removed the listener.
    Node* owner() const { return owner_; }
    void setOwner(Node* owner) { owner_ = owner; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // True when the owner would hear an event now.
    bool isListening() const;

  private:
    Node* owner_ = nullptr;
    bool enabled_ = true;
};

class TouchListener : public EventListener {
  public:
    static Ptr<TouchListener> create() { return makeRef<TouchListener>(); }

    std::function<bool(Touch&)> onTouchBegan;
    std::function<void(Touch&)> onTouchMoved;
    std::function<void(Touch&)> onTouchEnded;
    std::function<void(Touch&)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

  private:
    bool swallow_ = false;
};

class KeyListener : public EventListener {
  public:
    static Ptr<KeyListener> create() { return makeRef<KeyListener>(); }
    std::function<void(KeyCode)> onKeyReleased;
};

// The mouse wheel turned over a point (the game's coordinates) by some
// notches, positive away from the player; true takes the turn from the
// listeners below.
class WheelListener : public EventListener {
  public:
    static Ptr<WheelListener> create() { return makeRef<WheelListener>(); }
    std::function<bool(Vec2 location, float notches)> onWheel;
};

} // namespace engine
