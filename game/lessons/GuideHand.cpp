/*
 * Drives the lessons' hand through its running actions. A loop or a blink stops the old actions
 * first, so that two never pull at the sprite together.
 */
#include "lessons/GuideHand.h"

#include "engine/Action.h"

using namespace engine;

namespace {
constexpr float kTurnedUpRight = 90; // degrees
}

void pointHandAtCell(Sprite& hand, Vec2 centre) {
    hand.setRotation(0);
    hand.setPosition(centre);
}

void pointHandAtButton(Sprite& hand, Vec2 centre) {
    hand.setRotation(kTurnedUpRight);
    hand.setPosition(centre);
}

void loopHand(Sprite& hand, Vec2 from, const std::vector<HandLeg>& legs, Vec2 jumpTo) {
    hand.stopAllActions();
    pointHandAtCell(hand, from);
    std::vector<Ptr<Action>> steps;
    for (const HandLeg& leg : legs) {
        steps.push_back(MoveTo::create(leg.seconds, leg.to));
    }
    // The jump takes no time, and later rounds set out from jumpTo instead of from.
    steps.push_back(Place::create(jumpTo));
    hand.runAction(RepeatForever::create(Sequence::create(std::move(steps))));
}

void blinkHand(Sprite& hand, Vec2 at) {
    constexpr float kFadeSeconds = 0.3f;
    hand.stopAllActions();
    pointHandAtButton(hand, at);
    // hideHand may have left the hand invisible, and the fades change only its opacity.
    hand.setVisible(true);
    hand.runAction(RepeatForever::create(
        Sequence::create({FadeIn::create(kFadeSeconds), FadeOut::create(kFadeSeconds)})));
}

void hideHand(Sprite& hand) {
    hand.stopAllActions();
    hand.setVisible(false);
}
