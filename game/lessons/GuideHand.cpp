#include "lessons/GuideHand.h"

#include "engine/Action.h"

using namespace engine;

void loopHand(Sprite& hand, Vec2 from, const std::vector<HandLeg>& legs, Vec2 jumpTo) {
    hand.stopAllActions();
    hand.setPosition(from);
    std::vector<Ptr<Action>> steps;
    for (const HandLeg& leg : legs) {
        steps.push_back(MoveTo::create(leg.seconds, leg.to));
    }
    steps.push_back(Place::create(jumpTo));
    hand.runAction(RepeatForever::create(Sequence::create(std::move(steps))));
}

void blinkHand(Sprite& hand, Vec2 at) {
    constexpr float kFadeSeconds = 0.3f;
    hand.stopAllActions();
    hand.setPosition(at);
    hand.setVisible(true);
    hand.runAction(RepeatForever::create(
        Sequence::create({FadeIn::create(kFadeSeconds), FadeOut::create(kFadeSeconds)})));
}

void hideHand(Sprite& hand) {
    hand.stopAllActions();
    hand.setVisible(false);
}
