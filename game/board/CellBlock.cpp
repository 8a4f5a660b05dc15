/*
 * Makes bricks through Cell's shared factories and replaces its entry rule with a refusal that
 * ignores the neighbour.
 */
#include "board/CellBlock.h"

using namespace engine;

Ptr<CellBlock> CellBlock::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return makeWithSpriteFrame<CellBlock>(frame);
}

Ptr<CellBlock> CellBlock::createWithTexture(const Ptr<Texture>& texture) {
    return makeWithTexture<CellBlock>(texture);
}

bool CellBlock::Pass(const Cell*) {
    return false;
}
