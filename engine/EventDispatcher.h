#pragma once
// Delivers touches, key releases and mouse-wheel turns to the listeners of the running scene,
// the node drawn on top first.

#include "engine/EventListener.h"

#include <optional>
#include <vector>

namespace engine {

class Node;

class EventDispatcher {
  public:
    void touchBegan(Node* scene, Vec2 location);
    void touchMoved(Node* scene, Vec2 location);
    void touchEnded(Node* scene, Vec2 location);
    // The touch is lost (the scene changed under it, the app went away).
    void touchCancelled();
    void keyReleased(Node* scene, KeyCode key);
    // The first wheel listener from the top that takes the turn has it alone.
    void wheelTurned(Node* scene, Vec2 location, float notches);

    bool isTouchActive() const { return touch_.has_value(); }

    // Listeners of the scene in the order they hear events: top of the drawing first.
    static std::vector<Ptr<EventListener>> listenersTopFirst(Node* scene);

  private:
    void deliver(Node* scene, void (*call)(TouchListener&, Touch&));

    std::optional<Touch> touch_;
    std::vector<Ptr<TouchListener>> claimed_;
};

} // namespace engine
