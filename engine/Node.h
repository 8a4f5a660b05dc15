#pragma once
// The scene graph. A node has a position, a size, an anchor, a scale, a
// rotation, a colour and an opacity; it draws its children by z-order (then
// order of arrival, negative z below itself), runs actions and timers while it
// is in the running scene, and can be paused as a whole: its timers, actions
// and event listeners stop until it is resumed.

#include "engine/Color.h"
#include "engine/FrameChanges.h"
#include "engine/Geometry.h"
#include "engine/PixelPlacement.h"
#include "engine/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class EventListener;

class Node : public RefCounted {
  public:
    static Ptr<Node> create();
    ~Node() override;

    // --- Tree ---------------------------------------------------------------
    void addChild(const Ptr<Node>& child, int zOrder = 0, const std::string& name = {});
    // Removes the node from its parent; with clean-up its actions and timers
    // are stopped too (recursively).
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    Node* getChildByName(const std::string& name) const;
    const std::vector<Ptr<Node>>& getChildren() const { return children_; }
    // Children in drawing order: z-order, then order of arrival.
    std::vector<Node*> sortedChildren() const;
    // The same without a copy, for walks that change no node's children:
    // valid until a child comes, goes or moves in z.
    const std::vector<Node*>& drawingOrder() const;
    // Counts every change to any node's children (one come or gone, or moved
    // in z), so that a walk over a tree can tell whether it is still the same.
    static unsigned long treeChanges() { return treeChanges_; }
    // Counts every action run and timer scheduled on any node, so that a
    // list of the nodes that have some can tell whether it is still whole.
    static unsigned long workChanges() { return workChanges_; }
    int getLocalZOrder() const { return zOrder_; }
    void setLocalZOrder(int z);
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- Geometry -----------------------------------------------------------
    void setPosition(Vec2 position) { setPlacement(position_, position); }
    void setPosition(float x, float y) { setPlacement(position_, Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPlacement(position_.x, x); }
    void setPositionY(float y) { setPlacement(position_.y, y); }

    void setContentSize(Size size) { setPlacement(contentSize_, size); }
    Size getContentSize() const { return contentSize_; }
    // Normalised: (0, 0) bottom-left, (0.5, 0.5) the centre.
    void setAnchorPoint(Vec2 anchor) { setPlacement(anchor_, anchor); }
    Vec2 getAnchorPoint() const { return anchor_; }

    void setScale(float scale) {
        setPlacement(scaleX_, scale);
        setPlacement(scaleY_, scale);
    }
    void setScale(float sx, float sy) {
        setPlacement(scaleX_, sx);
        setPlacement(scaleY_, sy);
    }
    void setScaleX(float sx) { setPlacement(scaleX_, sx); }
    void setScaleY(float sy) { setPlacement(scaleY_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    void setRotation(float degrees) { setPlacement(rotation_, degrees); }
    float getRotation() const { return rotation_; }

    // The content rectangle after this node's own scale and rotation, in the
    // parent's space.
    Rect getBoundingBox() const;
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The world position of the anchor.
    Vec2 worldPosition() const;
    // The bounding box in world space (through every ancestor).
    Rect worldBoundingBox() const;

    // --- Look ---------------------------------------------------------------
    void setVisible(bool visible) { setShown(visible_, visible); }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { setShown(opacity_, opacity); }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { setShown(color_, color); }
    Color3B getColor() const { return color_; }

    // --- Time ---------------------------------------------------------------
    using UpdateFunction = std::function<void(float)>;
    // Calls `function` every frame with the frame's time while the node is running.
    void schedule(UpdateFunction function, const std::string& key);
    // Calls `function` once after `delay` seconds.
    void scheduleOnce(UpdateFunction function, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    Action* runAction(const Ptr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    int getNumberOfRunningActions() const;

    // Stops (and later restarts) this node's timers, actions and listeners.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Stops every action and timer of the node and its descendants.
    virtual void cleanup();

    // --- Life in the running scene ------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();

    // --- Events ---------------------------------------------------------------
    // The node owns its listeners; they hear events while the node runs and is not paused.
    void addEventListener(const Ptr<EventListener>& listener);
    void removeEventListener(EventListener* listener);
    const std::vector<Ptr<EventListener>>& eventListeners() const { return listeners_; }
    // True when this node and every ancestor are visible and the node runs.
    bool isEffectivelyVisible() const;

    // --- Drawing ------------------------------------------------------------
    // Draws the node and its children; `parentWorld` maps the parent's space to the window.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, std::uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity);
    // Whether all that draw puts down lies inside the node's content
    // rectangle, so that a node wholly out of sight may be passed over
    // without drawing it. False unless a kind of node knows it.
    virtual bool drawsWithinItsBox() const { return false; }
    // When set, children see this node's opacity multiplied into theirs.
    void setCascadeOpacityEnabled(bool enabled) { setShown(cascadeOpacity_, enabled); }

    // --- Inspection (scene dumps) --------------------------------------------
    // The class name shown in scene dumps.
    virtual std::string typeName() const;
    // The image file a node shows, or "" (sprites override).
    virtual std::string imageName() const { return {}; }
    // The text a node shows, when it is a label.
    virtual const std::string* text() const { return nullptr; }

    // --- Internal bookkeeping for the scheduler and actions -------------------
    struct Timer {
        std::string key;
        UpdateFunction function;
        float delay = 0;
        float waited = 0;
        bool once = false;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Timer>>& timers() { return timers_; }
    std::vector<Ptr<Action>>& actions() { return actions_; }

  protected:
    Node();

    // Where the node's own picture lands on the window's pixels, when that
    // alone decides what it shows (a sprite with no children, drawn upright);
    // none when unknown. Nodes with children or pictures of their own kind
    // keep none: every move of theirs is drawn.
    virtual std::optional<PixelPlacement> pixelPlacement() const { return std::nullopt; }

    // The children visit() walks when this node is drawn through `world`
    // (its own transform to the window), in drawing order: every child,
    // unless a kind of node knows that some show nothing where they are.
    virtual void childrenToVisit(const AffineTransform& world, std::vector<Node*>& children);
    // Counts every change of where this node's children lie (their position,
    // size, anchor, scale or turn) or of whether they draw within their box,
    // so that a node keeping their boxes can tell that they still hold.
    unsigned long childBoxChanges() const { return childBoxChanges_; }
    // For a kind of node whose box, or what it draws outside it, can change
    // other than through the setters here (a label whose text is drawn anew).
    void markBoxMayChange() {
        if (parent_) {
            ++parent_->childBoxChanges_;
        }
    }

  private:
    // Sets a field of where the node is (position, size, anchor, scale, turn),
    // marking the frame unless the node's picture lands on the same pixels.
    template <class T> void setPlacement(T& field, const T& value) {
        if (field == value) {
            return;
        }
        const std::optional<PixelPlacement> before = pixelPlacement();
        field = value;
        markBoxMayChange();
        if (!before || !(*before == pixelPlacement())) {
            markFrameChanged();
        }
    }

    void detachChild(Node* child, bool cleanup);
    void registerWithScheduler();

    static inline unsigned long treeChanges_ = 0;
    static inline unsigned long workChanges_ = 0;

    Node* parent_ = nullptr;
    std::vector<Ptr<Node>> children_;
    // The children in drawing order, made again when stale; the pointers are
    // borrowed from `children_`, which owns them.
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderStale_ = true;
    unsigned long childBoxChanges_ = 0;
    int zOrder_ = 0;
    unsigned long arrival_ = 0;
    std::string name_;
    int tag_ = -1;

    Vec2 position_;
    Size contentSize_;
    Vec2 anchor_{0, 0};
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::white();
    bool cascadeOpacity_ = false;

    bool running_ = false;
    bool paused_ = false;

    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<Ptr<Action>> actions_;
    std::vector<Ptr<EventListener>> listeners_;
};

} // namespace engine
