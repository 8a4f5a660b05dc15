#include "engine/Director.h"

#include "engine/Action.h"
#include "engine/PageTurnEffect.h"
#include "engine/SaveFiles.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

namespace {
constexpr Size kDefaultWinSize{440, 660};

void collectPreOrder(Node* node, std::vector<Ptr<Node>>& out) {
    out.emplace_back(node);
    for (Node* child : node->drawingOrder()) {
        collectPreOrder(child, out);
    }
}
} // namespace

void Director::setView(std::unique_ptr<View> view) {
    // A page turn's pictures live in the old view's renderer.
    if (transition_) {
        transition_->pictures = std::make_unique<PageTurnPictures>();
    }
    view_ = std::move(view);
    shotView_.reset();
    shownSignature_.reset();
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
        transition_ = Transition{outgoing, *next.turn, 0, std::make_unique<PageTurnPictures>()};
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
    stepActions(dt);
    stepTimers(dt);
    if (transition_) {
        transition_->elapsed += dt;
        if (transition_->elapsed >= transition_->turn.seconds - 1e-6) {
            finishTransition();
        }
    }
}

std::vector<Ptr<Node>> Director::nodesOfRunningScene() const {
    std::vector<Ptr<Node>> nodes;
    if (running_) {
        // A scene's size changes little from frame to frame.
        nodes.reserve(lastSceneSize_);
        collectPreOrder(running_.get(), nodes);
        lastSceneSize_ = nodes.size();
    }
    return nodes;
}

void Director::stepActions(float dt) {
    for (auto& node : nodesOfRunningScene()) {
        if (!node->isRunning() || node->isPaused() || node->actions().empty()) {
            continue;
        }
        auto actions = node->actions();
        for (auto& action : actions) {
            if (!action->isDone() && action->getTarget() == node.get()) {
                action->tick(dt);
            }
        }
        std::erase_if(node->actions(), [](const Ptr<Action>& a) { return a->isDone() || !a->getTarget(); });
    }
}

void Director::stepTimers(float dt) {
    for (auto& node : nodesOfRunningScene()) {
        if (node->timers().empty()) {
            continue;
        }
        auto timers = node->timers();
        for (auto& timer : timers) {
            if (timer->cancelled || !node->isRunning() || node->isPaused()) {
                continue;
            }
            if (timer->once) {
                timer->waited += dt;
                if (timer->waited + 1e-6f < timer->delay) {
                    continue;
                }
                node->unschedule(timer->key);
            }
            auto function = timer->function;
            function(dt);
        }
    }
}

void Director::drawFrame(Renderer& renderer) {
    renderer.clear({0, 0, 0, 255});
    if (transition_ && running_) {
        // An open message box stands still over the turning pages.
        MessagePopup* box = messageBoxes_.open();
        bool boxOnTop = box && box->isVisible() && box->getParent() == running_.get();
        if (boxOnTop) {
            box->setVisible(false);
        }
        drawPageTurn(renderer, *transition_->pictures, *transition_->outgoing, *running_,
                     transitionProgress(), transition_->turn.backwards);
        if (boxOnTop) {
            box->setVisible(true);
            box->visit(renderer, AffineTransform::identity(), 255);
        }
        return;
    }
    if (running_) {
        running_->visit(renderer, AffineTransform::identity(), 255);
    }
}

bool Director::presentFrameIfChanged() {
    if (!view_) {
        return false;
    }
    Renderer& renderer = view_->renderer();
    // A page turn moves every frame; anything else may be standing still.
    if (!transition_) {
        renderer.setMeasuringOnly(true);
        drawFrame(renderer);
        renderer.setMeasuringOnly(false);
        std::uint64_t signature = renderer.frameSignature();
        if (shownSignature_ == signature) {
            return false;
        }
        shownSignature_ = signature;
    } else {
        shownSignature_.reset();
    }
    drawFrame(renderer);
    view_->present();
    return true;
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
    shownSignature_.reset();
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
