#pragma once
// The burst shown where a candy or a bonus is collected or smashed: the
// engine's explosion drawn with pieces of the sprite's own image.

#include "engine/Node.h"
#include "engine/Sprite.h"

void ExploreParticleWithSprite(engine::Sprite* sprite, engine::Node* layer);
