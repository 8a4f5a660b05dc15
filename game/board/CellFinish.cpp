/*
 * Makes destination squares through Cell's shared factories; entering one follows Cell's own Pass
 * unchanged.
 */
#include "board/CellFinish.h"

using namespace engine;

Ptr<CellFinish> CellFinish::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return makeWithSpriteFrame<CellFinish>(frame);
}

Ptr<CellFinish> CellFinish::createWithTexture(const Ptr<Texture>& texture) {
    return makeWithTexture<CellFinish>(texture);
}
