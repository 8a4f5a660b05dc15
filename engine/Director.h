#pragma once
// The director runs the game: it holds the running scene and replaces it (at
// once or through a page-turn), steps actions and timers every frame, hands
// input to the event dispatcher, runs work that other threads queue for the
// main thread, and draws frames.

#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/MessageBoxQueue.h"
#include "engine/PageTurnEffect.h"
#include "engine/View.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

struct PageTurn {
    float seconds = 0.5f;
    bool backwards = false;
};

class Director {
  public:
    // --- View -------------------------------------------------------------
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // The design resolution (the window size, when no view is set yet).
    Size getWinSize() const;
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    // --- Scenes ------------------------------------------------------------
    // Makes the scene the running scene at once (the first scene).
    void runWithScene(const Ptr<Scene>& scene);
    // Replaces the running scene at the start of the next frame.
    void replaceScene(const Ptr<Scene>& scene);
    // Replaces it through a page turn; touches are ignored until it ends.
    void replaceScene(const Ptr<Scene>& scene, PageTurn turn);
    // The scene being shown, or the one being turned to during a page turn.
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.has_value(); }
    // How far the current page turn has gone, 0 to 1.
    float transitionProgress() const;

    // --- Message boxes -------------------------------------------------------
    // The boxes shown over the running scene (engine/MessageBox.h). While one
    // is open it hears every touch and key, and the scene none.
    MessageBoxQueue& messageBoxes() { return messageBoxes_; }

    // --- Frames --------------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame: queued work, scene changes, actions, timers, page turn.
    void mainLoopStep(float dt);
    // Draws the current frame with the renderer.
    void drawFrame(Renderer& renderer);
    // Draws the current frame into the view and shows it, unless nothing it
    // shows has changed since the frame shown before (see FrameChanges.h): a
    // screen standing still costs nothing. Returns whether it drew.
    bool presentFrameIfChanged();
    // The next presentFrameIfChanged draws in any case (the window was
    // uncovered, or its picture was lost).
    void invalidateFrame();
    // Work to run once, right after the view has shown its first frame (a
    // headless run shows none).
    void afterFirstFrameShown(std::function<void()> work) { afterFirstFrame_ = std::move(work); }
    // Draws the current frame offscreen and saves it as a PNG file.
    bool saveScreenshot(const std::string& path);
    double totalTime() const { return totalTime_; }
    unsigned long frameCount() const { return frames_; }

    // --- Threads and the end ------------------------------------------------
    // Thread-safe: runs the work on the main thread at the start of the next
    // frame, or of the first frame once `delay` has passed. Work comes out in
    // the order it went in, among work that is due.
    void runOnMainThread(std::function<void()> work, std::chrono::milliseconds delay = {});
    void end(int status = 0);
    bool hasEnded() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

    // --- Input ---------------------------------------------------------------
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void keyReleased(KeyCode key);
    // The mouse wheel turned over a point: notches away from the player
    // (positive) ask to see what lies above.
    void mouseWheel(Vec2 location, float notches);
    EventDispatcher& eventDispatcher() { return dispatcher_; }

    // Drops every scene and queued piece of work (between tests).
    void reset();

  private:
    struct Transition {
        Ptr<Scene> outgoing;
        PageTurn turn;
        double elapsed = 0;
    };
    void drainMainThreadQueue();
    void applyPendingScene();
    void finishTransition();
    // The outgoing scene leaves; the incoming one gets no entry notice.
    void endTransition();
    // A node of the running scene that has actions or timers, and its place
    // among all of them in the order they run.
    struct BusyNode {
        Ptr<Node> node;
        std::size_t at;
    };
    // Steps the actions (or the timers) of every node, in the order of the
    // scene's walk. Only the busy nodes are visited, unless work is given to
    // a node on the way: then every node after it is, as a walk of all would.
    void stepAll(float dt, void (*stepOne)(Node& node, float dt));
    static void stepActionsOf(Node& node, float dt);
    static void stepTimersOf(Node& node, float dt);
    const std::vector<Ptr<Node>>& nodesOfRunningScene();
    const std::vector<BusyNode>& busyNodesOfRunningScene();
    void forgetSceneNodes();
    // Where input goes: the open message box, else the running scene.
    Node* inputRoot() const;
    // A touch that began on another root than the one input goes to now (a
    // box opened or closed under the finger) is cancelled; true when it was.
    bool cancelTouchOfAnotherRoot();

    std::unique_ptr<View> view_;
    std::unique_ptr<OffscreenView> shotView_;
    // Whether the picture in the view is the last frame drawn into it.
    bool shownIsCurrent_ = false;
    std::function<void()> afterFirstFrame_;
    // The running scene's nodes in the order their actions and timers run,
    // kept while its tree stays as it was when they were collected.
    std::vector<Ptr<Node>> sceneNodes_;
    bool sceneNodesKept_ = false;
    unsigned long collectedTree_ = 0;
    unsigned long sceneWalks_ = 0; // walks made of the running scene
    // Those of sceneNodes_ with actions or timers, taken again when any node
    // gets some or the scene's nodes are collected again.
    std::vector<BusyNode> busyNodes_;
    bool busyNodesKept_ = false;
    unsigned long collectedWork_ = 0;
    unsigned long busyOfWalk_ = 0; // the walk they were taken from
    const Scene* collectedScene_ = nullptr;
    bool displayStats_ = false;

    Ptr<Scene> running_;
    struct Pending {
        Ptr<Scene> scene;
        std::optional<PageTurn> turn;
    };
    std::optional<Pending> pending_;
    std::optional<Transition> transition_;
    // What page turns draw from, kept from one turn to the next; its
    // pictures live in the view's renderer.
    std::unique_ptr<PageTurnPictures> turnPictures_ = std::make_unique<PageTurnPictures>();

    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    double totalTime_ = 0;
    unsigned long frames_ = 0;

    struct QueuedWork {
        std::chrono::steady_clock::time_point due;
        std::function<void()> work;
    };
    std::mutex queueMutex_;
    std::vector<QueuedWork> queue_;
    bool ended_ = false;
    int exitStatus_ = 0;

    EventDispatcher dispatcher_;
    MessageBoxQueue messageBoxes_;
    // What the touch in progress began on; held only to be compared.
    Ptr<Node> touchRoot_;
};

Director& director();

} // namespace engine
