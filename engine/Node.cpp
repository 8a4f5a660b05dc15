/*
 * Keeps a tree of nodes and carries placement, opacity and running state down it. A parent owns
 * its children through counted pointers, while a child holds only a bare pointer back, so every
 * detach has to clear it. Adding under a running parent enters the child at once; detaching exits
 * it, optionally cleans it up, and only then unlinks it. Timers and actions are just stored here,
 * with a counter raised when one is added. Drawing walks the children in a cached z-order,
 * combining each transform and opacity with what came from above.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/EventListener.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace engine {

namespace {
// One counter for all nodes, raised on every add or z change, so siblings never share an arrival
// number and ties in z have a definite order.
unsigned long nextArrival = 0;
}

Ptr<Node> Node::create() {
    return Ptr<Node>(new Node());
}

Node::Node() = default;

Node::~Node() {
    // A child may live on through another pointer, so its link to this dying parent is cleared. No
    // exit or clean-up runs on the children from here.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    // A listener can outlive its node (the dispatcher holds the touch it
    // claimed); without an owner it hears nothing more.
    for (auto& listener : listeners_) {
        listener->setOwner(nullptr);
    }
}

// --- Tree ---------------------------------------------------------------------

void Node::addChild(const Ptr<Node>& child, int zOrder, const std::string& name) {
    // A node that already has a parent is ignored, not moved: it must be removed from the old one
    // first.
    if (!child || child->parent_ || child.get() == this) {
        return;
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++nextArrival;
    if (!name.empty()) {
        child->name_ = name;
    }
    children_.push_back(child);
    drawOrderStale_ = true;
    markFrameChanged();
    ++treeChanges_;
    // Entering comes last, so that onEnter finds the child linked, named and in the list. Under a
    // parent that is not running the child waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeFromParent(bool cleanupAfter) {
    if (parent_) {
        parent_->removeChild(this, cleanupAfter);
    }
}

void Node::removeChild(Node* child, bool cleanupAfter) {
    if (child && child->parent_ == this) {
        detachChild(child, cleanupAfter);
    }
}

void Node::detachChild(Node* child, bool cleanupAfter) {
    // The list may hold the last reference, and the child is still used after its hooks have run.
    Ptr<Node> keepAlive(child);
    if (child->running_) {
        child->onExit();
    }
    if (cleanupAfter) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    // Looked up only now, because onExit and cleanup can be overridden and may have changed the
    // list; if the child has already gone from it, nothing is erased or counted.
    auto found =
        std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c == child; });
    if (found != children_.end()) {
        children_.erase(found);
        drawOrderStale_ = true;
        markFrameChanged();
        ++treeChanges_;
    }
}

void Node::removeAllChildren(bool cleanupAfter) {
    while (!children_.empty()) {
        detachChild(children_.back().get(), cleanupAfter);
    }
}

Node* Node::getChildByName(const std::string& name) const {
    // Looks at direct children only, in the order they were added and not by z; the first of
    // several with the same name wins.
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

std::vector<Node*> Node::sortedChildren() const {
    return drawingOrder();
}

const std::vector<Node*>& Node::drawingOrder() const {
    // Kept between calls: this runs for every node several times a frame,
    // and the order changes only when a child comes, goes or moves in z.
    if (drawOrderStale_) {
        drawOrder_.clear();
        drawOrder_.reserve(children_.size());
        for (const auto& child : children_) {
            drawOrder_.push_back(child.get());
        }
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
        });
        drawOrderStale_ = false;
    }
    return drawOrder_;
}

void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    // A new arrival number puts the node above siblings of equal z, even when z itself stays the
    // same: setting 0 on a node already at 0 brings it in front of the others at 0.
    arrival_ = ++nextArrival;
    markFrameChanged();
    ++treeChanges_;
    if (parent_) {
        parent_->drawOrderStale_ = true;
    }
}

// --- Geometry -------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Rotation is clockwise on screen, and y points up. Most nodes are not
    // turned at all: their sine is the angle itself (0, or -0 as the sine
    // of -0 is), and the transform comes out the same to the bit.
    float cosine = 1, sine = rotation_;
    if (rotation_ != 0) {
        double radians = rotation_ * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    float ax = anchor_.x * contentSize_.width;
    float ay = anchor_.y * contentSize_.height;
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Shifts the result so that the anchor lands on the position. With position (100, 50), size 40
    // by 20, anchor (0.5, 0.5), scale 2 and no turn, the anchor is at (20, 10) unscaled, so the
    // shift is 100 - 40 = 60 and 50 - 20 = 30.
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each ancestor goes on the left, so the node's own transform applies first and the root's
        // last.
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::worldPosition() const {
    // The position is already in the parent's space, so it goes through the parent's transform and
    // not this node's own.
    return parent_ ? parent_->convertToWorldSpace(position_) : position_;
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- Time -----------------------------------------------------------------------

void Node::schedule(UpdateFunction function, const std::string& key) {
    ++workChanges_;
    // The old timer of this key goes first, so a key names at most one timer and scheduling again
    // replaces it.
    unschedule(key);
    timers_.push_back(std::make_shared<Timer>(Timer{key, std::move(function), 0, 0, false, false}));
}

void Node::scheduleOnce(UpdateFunction function, float delay, const std::string& key) {
    ++workChanges_;
    unschedule(key);
    timers_.push_back(std::make_shared<Timer>(Timer{key, std::move(function), delay, 0, true, false}));
}

void Node::unschedule(const std::string& key) {
    std::erase_if(timers_, [&](const std::shared_ptr<Timer>& t) {
        if (t->key == key) {
            // Timers are shared, so whoever still holds this one after it leaves the list can tell
            // from the flag that it was dropped.
            t->cancelled = true;
            return true;
        }
        return false;
    });
}

void Node::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->cancelled = true;
    }
    timers_.clear();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const std::shared_ptr<Timer>& t) { return t->key == key && !t->cancelled; });
}

Action* Node::runAction(const Ptr<Action>& action) {
    if (!action) {
        return nullptr;
    }
    ++workChanges_;
    action->startWithTarget(this);
    actions_.push_back(action);
    markFrameChanged();
    return action.get();
}

void Node::stopAllActions() {
    // The list is emptied before any action is stopped, so a stop that runs or stops actions on
    // this node does not disturb the loop. An action started that way stays.
    auto stopping = std::move(actions_);
    actions_.clear();
    for (auto& action : stopping) {
        action->stop();
    }
}

void Node::stopAction(Action* action) {
    auto found =
        std::find_if(actions_.begin(), actions_.end(), [&](const Ptr<Action>& a) { return a == action; });
    if (found != actions_.end()) {
        // Held here because erasing may drop the last reference before stop is called.
        Ptr<Action> keep = *found;
        actions_.erase(found);
        keep->stop();
    }
}

int Node::getNumberOfRunningActions() const {
    // Finished actions can still be in the list, so they are left out of the count.
    return static_cast<int>(
        std::count_if(actions_.begin(), actions_.end(), [](const Ptr<Action>& a) { return !a->isDone(); }));
}

void Node::pause() {
    paused_ = true;
}
void Node::resume() {
    paused_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto children = children_;
    for (auto& child : children) {
        child->cleanup();
    }
}

// --- Running scene ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so a child added by one of their hooks enters through
    // addChild. The walk uses a copy, and its checks pass over children removed meanwhile or
    // already running.
    running_ = true;
    auto children = children_;
    for (auto& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto& child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    running_ = false;
    auto children = children_;
    for (auto& child : children) {
        if (child->running_) {
            child->onExit();
        }
    }
}

// --- Events -----------------------------------------------------------------------

void Node::addEventListener(const Ptr<EventListener>& listener) {
    if (listener) {
        listener->setOwner(this);
        listeners_.push_back(listener);
    }
}

void Node::removeEventListener(EventListener* listener) {
    std::erase_if(listeners_, [&](const Ptr<EventListener>& l) {
        if (l == listener) {
            // The owner is cleared because the listener may outlive its removal in someone else's
            // hands.
            l->setOwner(nullptr);
            return true;
        }
        return false;
    });
}

bool Node::isEffectivelyVisible() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    // Only this node's own running flag is asked; the ancestors are checked for visibility alone.
    return running_;
}

// --- Drawing ----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity) {
    if (!visible_) {
        return;
    }
    AffineTransform world = parentWorld * nodeToParentTransform();
    std::uint8_t opacity = opacity_;
    // Without cascading, children start again from 255, and neither this node's opacity nor its
    // parent's reaches them. With it, 128 under a parent's 128 gives 16384 / 255, so 64.
    std::uint8_t childOpacity =
        cascadeOpacity_ ? static_cast<std::uint8_t>(opacity_ * parentOpacity / 255) : 255;
    if (parentOpacity != 255) {
        opacity = static_cast<std::uint8_t>(opacity * parentOpacity / 255);
    }
    std::vector<Node*> children;
    childrenToVisit(world, children);
    // Keeps the children alive through the walk, even if drawing one of them removes another from
    // the tree.
    std::vector<Ptr<Node>> keep(children.begin(), children.end());
    std::size_t i = 0;
    // Relies on the list being sorted by z: with children at -1, 0 and 3, the first is drawn, then
    // this node, then the other two from where the index stopped.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) {
        children[i]->visit(renderer, world, childOpacity);
    }
    draw(renderer, world, opacity);
    for (; i < children.size(); ++i) {
        children[i]->visit(renderer, world, childOpacity);
    }
}

void Node::childrenToVisit(const AffineTransform&, std::vector<Node*>& children) {
    children = drawingOrder();
}

void Node::draw(Renderer&, const AffineTransform&, std::uint8_t) {}

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. If it fails,
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Engine classes show without their namespace, like the game's own.
    if (auto colons = name.rfind("::"); colons != std::string::npos) {
        // Keeps what follows the last colons: "engine::Node" becomes "Node".
        name = name.substr(colons + 2);
    }
    return name;
}

} // namespace engine
