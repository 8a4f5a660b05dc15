/*
 * Finds who hears an input event by flattening the node tree into a list, topmost first, and
 * asking down it. A touch does this once, when it begins: listeners that return true are kept in
 * claimed_, and its moves, end or cancel go to them without another walk. Keys and wheel turns
 * keep no state and walk the tree for each event.
 */
#include "engine/EventDispatcher.h"

#include "engine/Node.h"

#include <algorithm>

namespace engine {

bool EventListener::isListening() const {
    return enabled_ && owner_ && owner_->isRunning() && !owner_->isPaused();
}

namespace {
// Walks the tree in drawing order (negative z, the node, the rest), so that
// later entries are drawn on top of earlier ones.
void collect(Node* node, std::vector<Ptr<EventListener>>& out) {
    // With children at z -1, 0 and 2 the order is: child -1, the node, child 0, child 2. The first
    // loop stops at the first child that is not negative, so this relies on sortedChildren giving
    // ascending z.
    auto children = node->sortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collect(children[i], out);
    }
    for (const auto& listener : node->eventListeners()) {
        out.push_back(listener);
    }
    for (; i < children.size(); ++i) {
        collect(children[i], out);
    }
}
} // namespace

std::vector<Ptr<EventListener>> EventDispatcher::listenersTopFirst(Node* scene) {
    std::vector<Ptr<EventListener>> listeners;
    if (scene) {
        collect(scene, listeners);
    }
    // Reversing also puts a node's later listeners before its earlier ones.
    std::reverse(listeners.begin(), listeners.end());
    return listeners;
}

void EventDispatcher::touchBegan(Node* scene, Vec2 location) {
    if (touch_) {
        touchCancelled();
    }
    touch_.emplace(0, location);
    claimed_.clear();
    for (auto& listener : listenersTopFirst(scene)) {
        auto* touchListener = dynamic_cast<TouchListener*>(listener.get());
        if (!touchListener || !touchListener->isListening() || !touchListener->onTouchBegan) {
            continue;
        }
        if (touchListener->onTouchBegan(*touch_)) {
            // A claim alone does not end the search, so several listeners that do not swallow can
            // share one touch.
            claimed_.emplace_back(touchListener);
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
    }
}

void EventDispatcher::deliver(Node*, void (*call)(TouchListener&, Touch&)) {
    // A node that went away takes its claim on the touch with it.
    std::erase_if(claimed_, [](const Ptr<TouchListener>& listener) { return !listener->owner(); });
    auto claimed = claimed_;
    for (auto& listener : claimed) {
        if (listener->isListening()) {
            call(*listener, *touch_);
        }
        // Stands outside the listening test, so a paused swallower still ends the delivery.
        if (listener->isSwallowTouches()) {
            break;
        }
    }
}

void EventDispatcher::touchMoved(Node* scene, Vec2 location) {
    if (!touch_) {
        return;
    }
    touch_->moveTo(location);
    deliver(scene, [](TouchListener& l, Touch& t) {
        if (l.onTouchMoved) {
            l.onTouchMoved(t);
        }
    });
}

void EventDispatcher::touchEnded(Node* scene, Vec2 location) {
    if (!touch_) {
        return;
    }
    touch_->moveTo(location);
    deliver(scene, [](TouchListener& l, Touch& t) {
        if (l.onTouchEnded) {
            l.onTouchEnded(t);
        }
    });
    touch_.reset();
    claimed_.clear();
}

void EventDispatcher::touchCancelled() {
    if (!touch_) {
        return;
    }
    // The claims are taken out before the handlers run; touch_ stays set until after the loop
    // because each handler is given it.
    auto claimed = std::move(claimed_);
    claimed_.clear();
    for (auto& listener : claimed) {
        if (listener->isListening() && listener->onTouchCancelled) {
            listener->onTouchCancelled(*touch_);
        }
    }
    touch_.reset();
}

void EventDispatcher::keyReleased(Node* scene, KeyCode key) {
    // No listener can use up a key. The listening test comes just before each call, so a handler
    // that pauses a node silences its listeners further down.
    for (auto& listener : listenersTopFirst(scene)) {
        auto* keyListener = dynamic_cast<KeyListener*>(listener.get());
        if (keyListener && keyListener->isListening() && keyListener->onKeyReleased) {
            keyListener->onKeyReleased(key);
        }
    }
}

void EventDispatcher::wheelTurned(Node* scene, Vec2 location, float notches) {
    for (auto& listener : listenersTopFirst(scene)) {
        auto* wheelListener = dynamic_cast<WheelListener*>(listener.get());
        if (wheelListener && wheelListener->isListening() && wheelListener->onWheel &&
            wheelListener->onWheel(location, notches)) {
            return;
        }
    }
}

} // namespace engine
