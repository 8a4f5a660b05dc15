/*
 * Checks how touches and key releases find their way through the node tree, and how boxes and
 * points are carried through nested transforms. The touch tests place nodes with recording
 * listeners in a started scene and feed the director a touch as begin, move and end. A listener
 * that returns true at the beginning hears the rest of that touch, and one that also swallows
 * keeps it from the nodes drawn below. Pausing or removing a node in the middle of a touch cuts it
 * off from what follows.
 */
#include "EngineFixture.h"

using namespace engine;

namespace {
// A node with a touch listener that claims touches inside its world box.
struct Target {
    Ptr<Node> node;
    Ptr<TouchListener> listener;
    std::vector<std::string> heard;
};

std::unique_ptr<Target> makeTarget(Size size, bool swallow) {
    auto target = std::make_unique<Target>();
    target->node = Node::create();
    target->node->setContentSize(size);
    target->node->setAnchorPoint({0.5f, 0.5f});
    target->listener = TouchListener::create();
    target->listener->setSwallowTouches(swallow);
    // The callbacks keep this plain address. It stays the same when the unique_ptr is handed to
    // the caller, but the target must outlive any touch delivered to its listener.
    Target* t = target.get();
    t->listener->onTouchBegan = [t](Touch& touch) {
        bool inside = t->node->worldBoundingBox().containsPoint(touch.getLocation());
        if (inside) {
            t->heard.push_back("began");
        }
        return inside;
    };
    // Moves and ends are recorded wherever they fall; only the beginning is tested against the
    // box.
    t->listener->onTouchMoved = [t](Touch&) { t->heard.push_back("moved"); };
    t->listener->onTouchEnded = [t](Touch&) { t->heard.push_back("ended"); };
    t->node->addEventListener(t->listener);
    return target;
}
} // namespace

TEST_F(EngineTest, BoundingBoxFollowsScaleAndRotationThroughNestedNodes) {
    auto scene = startScene();
    auto outer = Node::create();
    outer->setPosition(200, 300);
    outer->setScale(2);
    scene->addChild(outer);
    auto inner = Node::create();
    inner->setContentSize({40, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 0);
    inner->setRotation(90); // clockwise: the long side now points down the screen
    outer->addChild(inner);

    // The quarter turn swaps 40 x 10 into 10 x 40. This box is in the parent's space, so the
    // parent's scale is not in it yet.
    Rect local = inner->getBoundingBox();
    EXPECT_NEAR(local.size.width, 10, 1e-3);
    EXPECT_NEAR(local.size.height, 40, 1e-3);
    Rect world = inner->worldBoundingBox();
    // The outer node's scale doubles the offset as well as the size: 200 + 2 * 10 = 220, and 10 x
    // 40 becomes 20 x 80.
    EXPECT_NEAR(world.midX(), 220, 1e-3);
    EXPECT_NEAR(world.midY(), 300, 1e-3);
    EXPECT_NEAR(world.size.width, 20, 1e-3);
    EXPECT_NEAR(world.size.height, 80, 1e-3);
    // A point to the right of the unrotated child maps back into its content.
    Vec2 back = inner->convertToNodeSpace({220, 300 - 30});
    // 30 below the centre is 15 in the child's own scale; turned back it points along x, so from
    // the content's middle (20, 5) it lands on (35, 5).
    EXPECT_NEAR(back.x, 35, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
}

TEST_F(EngineTest, TheNodeDrawnOnTopHearsFirstAndSwallowing) {
    auto scene = startScene();
    auto below = makeTarget({200, 200}, false);
    auto above = makeTarget({200, 200}, false);
    below->node->setPosition(220, 330);
    above->node->setPosition(220, 330);
    // Added first but with the higher z, so z and not the order of adding decides who is on top.
    scene->addChild(above->node, 2);
    scene->addChild(below->node, 1);

    director().touchBegan({220, 330});
    director().touchMoved({225, 330});
    director().touchEnded({225, 330});
    EXPECT_EQ(above->heard, std::vector<std::string>({"began", "moved", "ended"}));
    EXPECT_EQ(below->heard, std::vector<std::string>({"began", "moved", "ended"}));

    above->heard.clear();
    below->heard.clear();
    above->listener->setSwallowTouches(true);
    director().touchBegan({220, 330});
    director().touchEnded({220, 330});
    EXPECT_EQ(above->heard, std::vector<std::string>({"began", "ended"}));
    EXPECT_TRUE(below->heard.empty());

    // A touch outside the swallowing node is not claimed by it and goes on below.
    above->heard.clear();
    // Its box now reaches only from -50 to 150 each way, which leaves the touch at (220, 330)
    // outside.
    above->node->setPosition(50, 50);
    director().touchBegan({220, 330});
    EXPECT_TRUE(above->heard.empty());
    EXPECT_EQ(below->heard, std::vector<std::string>({"began"}));
    director().touchEnded({220, 330});
}

TEST_F(EngineTest, ChildrenDrawnLaterOrWithHigherZHearBeforeTheirParents) {
    auto scene = startScene();
    auto parent = makeTarget({300, 300}, true);
    auto child = makeTarget({50, 50}, true);
    parent->node->setPosition(220, 330);
    child->node->setPosition(150, 150); // the parent's middle, in its own space
    parent->node->addChild(child->node, 1);
    scene->addChild(parent->node);
    // The point lies in both boxes and both nodes swallow, so the parent's silence shows that the
    // child was asked first.
    director().touchBegan({220, 330});
    director().touchEnded({220, 330});
    EXPECT_EQ(child->heard, std::vector<std::string>({"began", "ended"}));
    EXPECT_TRUE(parent->heard.empty());
}

TEST_F(EngineTest, PausedNodesHearNothingUntilResumed) {
    auto scene = startScene();
    auto target = makeTarget({100, 100}, true);
    target->node->setPosition(100, 100);
    scene->addChild(target->node);
    int ticks = 0;
    target->node->schedule([&](float) { ++ticks; }, "tick");

    director().touchBegan({100, 100});
    target->node->pause(); // paused in the middle of its own touch
    director().touchMoved({101, 100});
    director().touchEnded({101, 100});
    runFrames(3);
    EXPECT_EQ(target->heard, std::vector<std::string>({"began"}));
    EXPECT_EQ(ticks, 0);

    target->node->resume();
    director().touchBegan({100, 100});
    director().touchEnded({100, 100});
    runFrames(3);
    // The end missed during the pause is not delivered later; the second "began" and the "ended"
    // belong to the new touch.
    EXPECT_EQ(target->heard, std::vector<std::string>({"began", "began", "ended"}));
    // Only the frames after resuming count; the three paused ones are not made up for.
    EXPECT_EQ(ticks, 3);
}

TEST_F(EngineTest, ANodeAddedDuringATouchDoesNotHearThatTouchsEnd) {
    auto scene = startScene();
    auto opener = makeTarget({100, 100}, false);
    opener->node->setPosition(100, 100);
    scene->addChild(opener->node);
    std::unique_ptr<Target> popup;
    // Replaces the recording handler, so the popup enters the scene while the end of the touch is
    // being delivered.
    opener->listener->onTouchEnded = [&](Touch&) {
        popup = makeTarget({400, 400}, true);
        popup->node->setPosition(220, 330);
        scene->addChild(popup->node, 5);
    };
    director().touchBegan({100, 100});
    director().touchEnded({100, 100});
    ASSERT_TRUE(popup);
    // The touch lies outside the popup's box, but its end handler does not test the place and
    // would have recorded an end.
    EXPECT_TRUE(popup->heard.empty());
}

TEST_F(EngineTest, KeyReleasesReachEveryListeningNodeButPausedOnes) {
    auto scene = startScene();
    auto a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int heardA = 0, heardB = 0;
    auto la = KeyListener::create(), lb = KeyListener::create();
    // The comparison adds 1 for Back and 0 for another key.
    la->onKeyReleased = [&](KeyCode key) { heardA += key == KeyCode::Back; };
    lb->onKeyReleased = [&](KeyCode key) { heardB += key == KeyCode::Back; };
    a->addEventListener(la);
    b->addEventListener(lb);
    b->pause();
    director().keyReleased(KeyCode::Back);
    EXPECT_EQ(heardA, 1);
    EXPECT_EQ(heardB, 0);
}

TEST_F(EngineTest, ANodeThatGoesAwayDuringItsTouchTakesTheTouchWithIt) {
    auto scene = startScene();
    auto popup = makeTarget({200, 200}, true);
    popup->node->setPosition(220, 330);
    scene->addChild(popup->node, 5);
    director().touchBegan({220, 330});

    // The popup closes (Back) with the finger still down, and nothing else holds it.
    popup->node->removeFromParent();
    // The scene let go of the node on removal, so dropping this reference destroys it. The
    // listener lives on in the target, without an owner.
    popup->node.reset();
    EXPECT_EQ(popup->listener->owner(), nullptr);

    // The listener and its record still exist, so a touch still bound to it would show up here.
    director().touchMoved({230, 330});
    director().touchEnded({230, 330});
    EXPECT_EQ(popup->heard, std::vector<std::string>({"began"}));
}
