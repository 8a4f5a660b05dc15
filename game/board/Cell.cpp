/*
 * Decides which squares are neighbours and lets the path enter each square once. Pass asks
 * isNextTo, then sets a flag that refuses further entries until Reset or setPassed clears it.
 * Reset keeps the row and column.
 */
#include "board/Cell.h"

#include <cmath>
#include <cstdlib>

using namespace engine;

Ptr<Cell> Cell::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    return makeWithSpriteFrame<Cell>(frame);
}

Ptr<Cell> Cell::createWithTexture(const Ptr<Texture>& texture) {
    return makeWithTexture<Cell>(texture);
}

bool Cell::initWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    Sprite::initWithSpriteFrame(frame);
    return true;
}

bool Cell::initWithTexture(const Ptr<Texture>& texture) {
    Sprite::initWithTexture(texture);
    return true;
}

bool Cell::isNextTo(const Cell* other) const {
    if (!other) {
        return false;
    }
    if (isOnBoard() && other->isOnBoard()) {
        // Rows apart plus columns apart must be 1: (2,3) to (2,4) gives 1, a diagonal gives 2, the
        // cell itself 0.
        return std::abs(row_ - other->row_) + std::abs(column_ - other->column_) == 1;
    }
    Vec2 a = getPosition();
    Vec2 b = other->getPosition();
    Size sizeA = getBoundingBox().size;
    Size sizeB = other->getBoundingBox().size;
    // Two cells 60 wide count as touching when their centres are 59 to 61 apart.
    auto withinAPixel = [](float distance, float expected) {
        return distance >= expected - 1 && distance <= expected + 1;
    };
    // Cells of one row (or column) share the very same computed coordinate.
    if (a.y == b.y && withinAPixel(std::abs(a.x - b.x), (sizeA.width + sizeB.width) / 2)) {
        return true;
    }
    return a.x == b.x && withinAPixel(std::abs(a.y - b.y), (sizeA.height + sizeB.height) / 2);
}

void Cell::placeOnBoard(int row, int column) {
    row_ = row;
    column_ = column;
}

void Cell::Reset() {
    passed_ = false;
}

// A null `from` is refused by isNextTo, and a refusal leaves the flag as it was.
bool Cell::Pass(const Cell* from) {
    if (passed_ || !isNextTo(from)) {
        return false;
    }
    passed_ = true;
    return true;
}
