/*
 * Replaces the null of a failed load with an empty sprite.
 */
#include "board/BoardImages.h"

engine::Ptr<engine::Sprite> boardSprite(const std::string& image) {
    auto sprite = engine::Sprite::create(image);
    return sprite ? sprite : engine::Sprite::create();
}
