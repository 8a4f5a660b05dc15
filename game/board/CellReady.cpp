/*
 * Makes start squares, which come out unpassed; the code building the board must mark them passed.
 */
#include "board/CellReady.h"

using namespace engine;

Ptr<CellReady> CellReady::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return makeWithSpriteFrame<CellReady>(frame);
}

Ptr<CellReady> CellReady::createWithTexture(const Ptr<Texture>& texture) {
    return makeWithTexture<CellReady>(texture);
}
