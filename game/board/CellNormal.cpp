/*
 * Makes walkable squares through Cell's shared factories; what lies on them is not stored here.
 */
#include "board/CellNormal.h"

using namespace engine;

Ptr<CellNormal> CellNormal::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return makeWithSpriteFrame<CellNormal>(frame);
}

Ptr<CellNormal> CellNormal::createWithTexture(const Ptr<Texture>& texture) {
    return makeWithTexture<CellNormal>(texture);
}
