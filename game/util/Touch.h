#pragma once
#include "engine/EventListener.h"
#include "engine/Node.h"

// True when the node exists and its bounding box (in its parent's space)
// holds the touch's location.
inline bool isTouched(const engine::Touch& touch, const engine::Node* node) {
    return node && node->getBoundingBox().containsPoint(touch.getLocation());
}
