/*
 * Checks how actions change a node over time by stepping frames by hand and reading the node's
 * state between steps. The tests attach a node to a running scene, give it actions and count
 * frames of a sixtieth of a second. An action's first frame only starts its clock, so expected
 * counts are the duration in frames plus one.
 */
#include "EngineFixture.h"

#include "engine/Action.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(EngineTest, MoveTakesItsDurationPlusTheFirstFrameAndEndsExactlyOnTarget) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    // Fractions that floats cannot hold exactly, so a last step computed as start plus difference
    // could miss the target by rounding.
    node->setPosition(0.1f, 0.3f);
    Vec2 target{0.7f, 1.9f};
    node->runAction(MoveTo::create(0.1f, target));

    runFrames(1); // the first frame starts the move without moving
    EXPECT_EQ(node->getPosition(), Vec2(0.1f, 0.3f));
    // 0.1 s is six frames: after five the move still runs, and the sixth ends it.
    runFrames(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // Equality, not nearness: the board compares positions exactly.
    EXPECT_EQ(node->getPosition(), target);
}

TEST_F(EngineTest, SequenceRunsStepsInOrderAndCarriesLeftoverTime) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    std::vector<std::string> order;
    node->runAction(Sequence::create({
        CallFunc::create([&] { order.push_back("start"); }),
        MoveBy::create(0.05f, {30, 0}),
        CallFunc::create([&] { order.push_back("moved"); }),
        DelayTime::create(0.1f),
        CallFunc::create([&] { order.push_back("waited"); }),
        Hide::create(),
    }));
    runFrames(1);
    EXPECT_EQ(order, std::vector<std::string>({"start"}));
    runFrames(3);
    EXPECT_EQ(order, std::vector<std::string>({"start", "moved"}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_TRUE(node->isVisible());
    // The delay's six frames follow the move's three directly; a fresh starting frame for the
    // delay would make "waited" late.
    runFrames(6);
    EXPECT_EQ(order, std::vector<std::string>({"start", "moved", "waited"}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(EngineTest, RepeatForeverLoopsAndStopsWithTheNode) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    int loops = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++loops; })})));
    // Losing one frame per loop would make each take seven, giving only four loops here.
    runFrames(1 + 30); // half a second
    EXPECT_EQ(loops, 5);
    node->removeFromParent(true);
    // The test still holds the node, so the count stands still because its actions stopped, not
    // because it was destroyed.
    runFrames(30);
    EXPECT_EQ(loops, 5);
}

TEST_F(EngineTest, FadeTintRotateScaleReachTheirEnds) {
    auto scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(FadeTo::create(0.2f, 100));
    node->runAction(TintTo::create(0.2f, 70, 70, 70));
    node->runAction(RotateBy::create(0.2f, -15));
    node->runAction(ScaleTo::create(0.2f, 2.0f, 0.5f));
    // Six of twelve steps: about halfway from 255 to 100.
    runFrames(7);
    EXPECT_GT(node->getOpacity(), 100);
    EXPECT_LT(node->getOpacity(), 255);
    runFrames(6);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), (Color3B{70, 70, 70}));
    EXPECT_FLOAT_EQ(node->getRotation(), -15);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
}

TEST_F(EngineTest, ActionsOnANodeOutsideTheRunningSceneDoNotRun) {
    startScene();
    auto orphan = Node::create();
    orphan->runAction(MoveTo::create(0.1f, {50, 50}));
    runFrames(20);
    EXPECT_EQ(orphan->getPosition(), Vec2(0, 0));
    (void)kFrame;
}
