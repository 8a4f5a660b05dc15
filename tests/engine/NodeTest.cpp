/*
 * Checks how a node orders its children, runs its timers and actions, and frees what is removed
 * from it. Each test builds a small tree under a scene from startScene. Where time matters,
 * runFrames moves it on by sixtieths of a second, so delays and tick counts can be worked out in
 * frames.
 */
#include "EngineFixture.h"

#include "engine/Action.h"

using namespace engine;

TEST_F(EngineTest, ChildrenDrawByZThenArrivalAndNegativeZBelowTheParent) {
    auto scene = startScene();
    auto parent = Node::create();
    scene->addChild(parent);
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1, "a");
    parent->addChild(b, -1, "b");
    parent->addChild(c, 1, "c");
    parent->addChild(d, 0, "d");
    auto drawingOrder = [&] {
        std::vector<std::string> names;
        for (Node* n : parent->sortedChildren()) {
            names.push_back(n->getName());
        }
        return names;
    };
    EXPECT_EQ(drawingOrder(), std::vector<std::string>({"b", "d", "a", "c"}));
    EXPECT_EQ(parent->getChildByName("c"), c.get());
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);

    // The order follows every later change: a move in z (to the end of its
    // z), a child gone, a child come.
    a->setLocalZOrder(1);
    // Setting the z that a already had still moves it behind c.
    EXPECT_EQ(drawingOrder(), std::vector<std::string>({"b", "d", "c", "a"}));
    b->setLocalZOrder(2);
    d->removeFromParent();
    parent->addChild(Node::create(), -5, "e");
    EXPECT_EQ(drawingOrder(), std::vector<std::string>({"e", "c", "a", "b"}));
}

TEST_F(EngineTest, PauseStopsTimersAndActionsOfThatNodeOnlyAndResumeRestartsThem) {
    auto scene = startScene();
    auto layer = Node::create();
    auto child = Node::create();
    scene->addChild(layer);
    layer->addChild(child);
    int layerTicks = 0;
    layer->schedule([&](float) { ++layerTicks; }, "update");
    layer->runAction(MoveBy::create(1.0f, {60, 0}));
    child->runAction(MoveBy::create(1.0f, {60, 0}));
    runFrames(11);
    layer->pause();
    float frozenAt = layer->getPositionX();
    runFrames(30);
    // Still the 11 ticks from before the pause; the 30 paused frames added none.
    EXPECT_EQ(layerTicks, 11);
    EXPECT_FLOAT_EQ(layer->getPositionX(), frozenAt);
    EXPECT_GT(child->getPositionX(), frozenAt); // the child goes on
    layer->resume();
    runFrames(60);
    // 11 + 60: the paused frames are not made up for on resuming. The move has also had more than
    // its one second by now, so it rests at its full 60.
    EXPECT_EQ(layerTicks, 71);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 60);
}

TEST_F(EngineTest, ScheduleOnceFiresOnceAfterItsDelayAndUnscheduleCancels) {
    auto scene = startScene();
    int fired = 0, cancelled = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 0.5f, "once");
    scene->scheduleOnce([&](float) { ++cancelled; }, 0.2f, "never");
    scene->unschedule("never");
    // Half a second is 30 frames, so 29 fall just short, while the cancelled 0.2 s timer would
    // have been due already. The next two frames leave room for rounding in the summed steps.
    runFrames(29);
    EXPECT_EQ(fired, 0);
    runFrames(2);
    EXPECT_EQ(fired, 1);
    runFrames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(EngineTest, ANodeCanRemoveItselfFromItsOwnTimer) {
    auto scene = startScene();
    auto popup = Node::create();
    scene->addChild(popup);
    std::weak_ptr<int> alive;
    int ticks = 0;
    popup->schedule(
        [&, raw = popup.get()](float) {
            // Counted before the removal, which may free the node while its own callback runs. The
            // lambda holds a raw pointer so that the timer does not keep its node alive.
            ++ticks;
            raw->removeFromParent(true);
        },
        "close");
    popup.reset(); // the scene holds the only reference now
    runFrames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(EngineTest, ReferenceCountingFreesRemovedNodes) {
    static int destroyed = 0;
    struct Counted : Node {
        ~Counted() override { ++destroyed; }
    };
    // The counter is static because a local struct cannot use the function's ordinary locals, so
    // it is set back in case the test runs again in one process.
    destroyed = 0;
    auto scene = startScene();
    {
        Ptr<Node> node(new Counted());
        scene->addChild(node);
        node->addChild(Ptr<Node>(new Counted()));
    }
    // The local pointers are gone, yet the scene still holds the parent and the parent its child.
    EXPECT_EQ(destroyed, 0);
    scene->removeAllChildren();
    // Two, because freeing the parent lets go of its child as well.
    EXPECT_EQ(destroyed, 2);
}
