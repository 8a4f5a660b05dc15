#pragma once
// Small helpers for building the board from its images. A missing image has
// already been reported by the texture cache; the board then shows an empty
// sprite in its place and goes on, instead of failing to build.

#include "engine/Sprite.h"

#include <string>

// A sprite showing the whole image, or an empty sprite when it is missing.
engine::Ptr<engine::Sprite> boardSprite(const std::string& image);

// The scale that makes `source` pixels measure `target`; 1 for an image
// without size (a missing one), so nothing divides by zero.
inline float scaleFor(float target, float source) {
    return source > 0 ? target / source : 1.0f;
}
