#include "engine/Director.h"

#include "engine/Action.h"
#include "engine/FrameLog.h"
#include "engine/PageTurnEffect.h"
#include "engine/SaveFiles.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

namespace {
constexpr Size kDefaultWinSize{440, 660};
// What a frame with nothing to draw may spend on the scaled copies the frame
// before will want (a copy of a window-sized picture takes one or two ms).
constexpr std::chrono::microseconds kCopiesAheadBudget{3000};

void collectPreOrder(Node* node, std::vector<Ptr<Node>>& out) {
    out.emplace_back(node);
    for (Node* child : node->drawingOrder()) {
        collectPreOrder(child, out);
    }
}
} // namespace

void Director::setView(std::unique_ptr<View> view) {
    // The page turns' pictures live in the old view's renderer.
    turnPictures_ = std::make_unique<PageTurnPictures>();
    view_ = std::move(view);
    shotView_.reset();
    shownIsCurrent_ = false;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDefaultWinSize;
}

// --- Scenes ---------------------------------------------------------------------------

void Director::runWithScene(const Ptr<Scene>& scene) {
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    markFrameChanged();
    messageBoxes_.moveTo(running_.get());
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::replaceScene(const Ptr<Scene>& scene) {
    pending_ = Pending{scene, std::nullopt};
}

void Director::replaceScene(const Ptr<Scene>& scene, PageTurn turn) {
    pending_ = Pending{scene, turn};
}

float Director::transitionProgress() const {
    if (!transition_) {
        return 0;
    }
    return static_cast<float>(
        std::clamp(transition_->elapsed / std::max(0.001f, transition_->turn.seconds), 0.0, 1.0));
}

void Director::applyPendingScene() {
    if (!pending_) {
        return;
    }
    Pending next = std::move(*pending_);
    pending_.reset();
    markFrameChanged();
    forgetSceneNodes();
    if (transition_) {
        finishTransition();
    }
    // A touch in progress belongs to the old scene.
    dispatcher_.touchCancelled();
    Ptr<Scene> outgoing = running_;
    running_ = next.scene;
    // An open message box stays open over the new scene; it leaves the old
    // one before that is cleaned up.
    messageBoxes_.moveTo(running_.get());
    if (next.turn && outgoing && running_) {
        running_->onEnter();
        transition_ = Transition{outgoing, *next.turn, 0};
        turnPictures_->beginTurn();
        return;
    }
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
    }
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void Director::finishTransition() {
    endTransition();
    if (running_) {
        running_->onEnterTransitionDidFinish();
    }
}

void Director::endTransition() {
    Transition done = std::move(*transition_);
    transition_.reset();
    markFrameChanged();
    done.outgoing->onExit();
    done.outgoing->cleanup();
}

// --- Frames ------------------------------------------------------------------------------

void Director::mainLoopStep(float dt) {
    drainMainThreadQueue();
    if (!animating_ || ended_) {
        return;
    }
    // What the frame's actions and timers save goes to the disk as one change.
    SaveBatch frame;
    applyPendingScene();
    totalTime_ += dt;
    ++frames_;
    // The nodes come from one walk of the scene, made again only when its
    // tree changed; after actions that changed it (a popup added) the timers
    // see the new nodes in the same frame. Only the nodes with work are
    // visited: most nodes of a scene never have an action or a timer.
    stepAll(dt, &Director::stepActionsOf);
    stepAll(dt, &Director::stepTimersOf);
    // Nodes taken out this frame are let go with the frame, as before.
    if (Node::treeChanges() != collectedTree_) {
        forgetSceneNodes();
    }
    if (transition_) {
        markFrameChanged(); // the page moves every frame
        transition_->elapsed += dt;
        if (transition_->elapsed >= transition_->turn.seconds - 1e-6) {
            finishTransition();
        }
    }
}

// The walk is made again only when a node has come, gone or moved in z
// since, or the scene is another: a screen standing still is not walked.
const std::vector<Ptr<Node>>& Director::nodesOfRunningScene() {
    if (!sceneNodesKept_ || collectedTree_ != Node::treeChanges() || collectedScene_ != running_.get()) {
        sceneNodes_.clear();
        if (running_) {
            collectPreOrder(running_.get(), sceneNodes_);
        }
        collectedTree_ = Node::treeChanges();
        collectedScene_ = running_.get();
        sceneNodesKept_ = true;
        ++sceneWalks_;
    }
    return sceneNodes_;
}

const std::vector<Director::BusyNode>& Director::busyNodesOfRunningScene() {
    const std::vector<Ptr<Node>>& nodes = nodesOfRunningScene();
    // Taken again after a new walk too: a node put back (a popup shown
    // again) brings the actions and timers it already had.
    if (!busyNodesKept_ || collectedWork_ != Node::workChanges() || busyOfWalk_ != sceneWalks_) {
        busyNodes_.clear();
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            Node& node = *nodes[at];
            if (!node.actions().empty() || !node.timers().empty()) {
                busyNodes_.push_back({nodes[at], at});
            }
        }
        collectedWork_ = Node::workChanges();
        busyOfWalk_ = sceneWalks_;
        busyNodesKept_ = true;
    }
    return busyNodes_;
}

void Director::forgetSceneNodes() {
    sceneNodes_.clear();
    sceneNodesKept_ = false;
    collectedScene_ = nullptr;
    busyNodes_.clear();
    busyNodesKept_ = false;
}

void Director::stepAll(float dt, void (*stepOne)(Node& node, float dt)) {
    // Copies, cheap beside a walk: the steps may change the tree.
    const std::vector<BusyNode> busy = busyNodesOfRunningScene();
    const unsigned long work = Node::workChanges();
    for (const BusyNode& each : busy) {
        stepOne(*each.node, dt);
        if (Node::workChanges() != work) {
            const std::vector<Ptr<Node>> rest(sceneNodes_.begin() + static_cast<std::ptrdiff_t>(each.at) + 1,
                                              sceneNodes_.end());
            for (const Ptr<Node>& node : rest) {
                stepOne(*node, dt);
            }
            return;
        }
    }
}

void Director::stepActionsOf(Node& node, float dt) {
    if (!node.isRunning() || node.isPaused() || node.actions().empty()) {
        return;
    }
    auto actions = node.actions();
    for (auto& action : actions) {
        // What an action changes goes through its target's setters,
        // which mark the frame: a delay, or a frame animation between
        // its pictures, changes nothing that shows.
        if (!action->isDone() && action->getTarget() == &node) {
            action->tick(dt);
        }
    }
    std::erase_if(node.actions(), [](const Ptr<Action>& a) { return a->isDone() || !a->getTarget(); });
}

void Director::stepTimersOf(Node& node, float dt) {
    if (node.timers().empty()) {
        return;
    }
    auto timers = node.timers();
    for (auto& timer : timers) {
        if (timer->cancelled || !node.isRunning() || node.isPaused()) {
            continue;
        }
        if (timer->once) {
            timer->waited += dt;
            if (timer->waited + 1e-6f < timer->delay) {
                continue;
            }
            node.unschedule(timer->key);
        }
        auto function = timer->function;
        function(dt);
    }
}

void Director::drawFrame(Renderer& renderer) {
    Texture::beginFrame();
    if (transition_ && running_) {
        // The turn's frame covers the whole view; an open message box
        // stands still over the turning pages.
        MessagePopup* box = messageBoxes_.open();
        bool boxOnTop = box && box->isVisible() && box->getParent() == running_.get();
        if (boxOnTop) {
            box->setVisible(false);
        }
        drawPageTurn(renderer, *turnPictures_, *transition_->outgoing, *running_, transitionProgress(),
                     transition_->turn.backwards);
        if (boxOnTop) {
            box->setVisible(true);
            box->visit(renderer, AffineTransform::identity(), 255);
        }
        return;
    }
    renderer.clear({0, 0, 0, 255});
    if (running_) {
        running_->visit(renderer, AffineTransform::identity(), 255);
    }
    renderer.flush();
}

bool Director::presentFrameIfChanged() {
    if (!view_) {
        return false;
    }
    // Taken before drawing: a change that drawing itself makes (a label
    // sizing itself to the text it has just rendered) is drawn once more.
    bool changed = takeFrameChanged() || transition_;
    if (shownIsCurrent_ && !changed) {
        Texture::makeCopiesSeenLastFrame(view_->renderer().sdl(), kCopiesAheadBudget);
        return false;
    }
    shownIsCurrent_ = true;
    Renderer& renderer = view_->renderer();
    drawFrame(renderer);
    if (frameLog().isOn()) {
        SDL_RenderFlush(renderer.sdl()); // SDL draws queued pictures only when asked
    }
    frameLog().drawn();
    view_->present();
    frameLog().shown();
    if (afterFirstFrame_) {
        auto work = std::move(afterFirstFrame_);
        afterFirstFrame_ = nullptr;
        work();
    }
    return true;
}

void Director::invalidateFrame() {
    shownIsCurrent_ = false;
    if (view_) {
        view_->pictureLost();
    }
}

bool Director::saveScreenshot(const std::string& path) {
    Size size = getWinSize();
    // The view's own renderer draws the shot when it can, so its textures are
    // not made a second time for another renderer.
    Renderer* renderer = nullptr;
    int outputWidth = 0, outputHeight = 0;
    if (view_) {
        SDL_GetRendererOutputSize(view_->renderer().sdl(), &outputWidth, &outputHeight);
    }
    if (view_ && outputWidth == static_cast<int>(size.width) &&
        outputHeight == static_cast<int>(size.height)) {
        renderer = &view_->renderer();
    } else {
        if (!shotView_ || !(shotView_->getFrameSize() == size)) {
            // The turn's pictures may live in the renderer that goes.
            turnPictures_ = std::make_unique<PageTurnPictures>();
            shotView_ = std::make_unique<OffscreenView>("shot", size);
        }
        renderer = &shotView_->renderer();
    }
    drawFrame(*renderer);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.width), static_cast<int>(size.height), 32, Texture::pixelFormat());
    bool saved = pixels &&
                 SDL_RenderReadPixels(renderer->sdl(), nullptr, pixels->format->format, pixels->pixels,
                                      pixels->pitch) == 0 &&
                 IMG_SavePNG(pixels, path.c_str()) == 0;
    SDL_FreeSurface(pixels);
    // The picture in the view is the shot's now, not the one last shown.
    shownIsCurrent_ = false;
    return saved;
}

// --- Threads --------------------------------------------------------------------------------

void Director::runOnMainThread(std::function<void()> work, std::chrono::milliseconds delay) {
    auto due = std::chrono::steady_clock::now() + delay;
    std::lock_guard lock(queueMutex_);
    queue_.push_back({due, std::move(work)});
}

void Director::drainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex_);
        auto now = std::chrono::steady_clock::now();
        auto later = std::stable_partition(queue_.begin(), queue_.end(),
                                           [now](const QueuedWork& queued) { return queued.due <= now; });
        for (auto it = queue_.begin(); it != later; ++it) {
            work.push_back(std::move(it->work));
        }
        queue_.erase(queue_.begin(), later);
    }
    for (auto& item : work) {
        SaveBatch report; // each report is an event of its own
        item();
    }
}

void Director::end(int status) {
    ended_ = true;
    exitStatus_ = status;
}

// --- Input ------------------------------------------------------------------------------------

Node* Director::inputRoot() const {
    if (MessagePopup* box = messageBoxes_.open(); box && box->isRunning()) {
        return box;
    }
    return running_.get();
}

bool Director::cancelTouchOfAnotherRoot() {
    if (!dispatcher_.isTouchActive() || touchRoot_.get() == inputRoot()) {
        return false;
    }
    // The screen the finger pressed lets go of it (a button unpresses).
    dispatcher_.touchCancelled();
    touchRoot_.reset();
    return true;
}

void Director::touchBegan(Vec2 location) {
    if (!transition_ && animating_) {
        SaveBatch event;
        touchRoot_ = inputRoot();
        dispatcher_.touchBegan(touchRoot_.get(), location);
    }
}

void Director::touchMoved(Vec2 location) {
    if (!transition_ && animating_ && !cancelTouchOfAnotherRoot()) {
        SaveBatch event;
        dispatcher_.touchMoved(inputRoot(), location);
    }
}

void Director::touchEnded(Vec2 location) {
    if (!transition_ && animating_ && !cancelTouchOfAnotherRoot()) {
        SaveBatch event;
        dispatcher_.touchEnded(inputRoot(), location);
        touchRoot_.reset();
    }
}

void Director::keyReleased(KeyCode key) {
    if (!transition_ && animating_) {
        SaveBatch event;
        dispatcher_.keyReleased(inputRoot(), key);
    }
}

void Director::mouseWheel(Vec2 location, float notches) {
    if (!transition_ && animating_) {
        SaveBatch event;
        dispatcher_.wheelTurned(running_.get(), location, notches);
    }
}

void Director::reset() {
    forgetSceneNodes();
    dispatcher_.touchCancelled();
    touchRoot_.reset();
    messageBoxes_.clear();
    // The game is closing: a scene still turning in never finished entering,
    // and gets no entry notice (a level would spend its life on it).
    if (transition_) {
        endTransition();
    }
    pending_.reset();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    afterFirstFrame_ = nullptr;
    animating_ = true;
    ended_ = false;
    exitStatus_ = 0;
    totalTime_ = 0;
    frames_ = 0;
}

Director& director() {
    static Director instance;
    return instance;
}

} // namespace engine
