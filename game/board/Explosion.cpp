/*
 * Builds a short particle burst from a sprite's image, scales it by the sprite's on-screen width
 * and hands it to the layer, where it removes itself when finished.
 */
#include "board/Explosion.h"

#include "engine/ParticleSystem.h"

using namespace engine;

void ExploreParticleWithSprite(Sprite* sprite, Node* layer) {
    if (!sprite || !layer) {
        return;
    }
    auto burst = ParticleExplosion::create();
    // Without a texture the burst keeps the engine's default look.
    if (sprite->getTexture()) {
        burst->setTextureWithRect(sprite->getTexture(), sprite->getTextureRect());
    }
    const float width = sprite->getBoundingBox().size.width;
    // The position is copied unconverted, so the sprite must share the layer's coordinate space.
    burst->setPosition(sprite->getPosition());
    burst->setDuration(0.1f);
    burst->setLife(0.5f);
    burst->setLifeVar(0.5f);
    burst->setStartSizeVar(width / 2);
    burst->setEndSize(0);
    burst->setStartColor({1, 1, 1, 1});
    burst->setStartColorVar({0, 0, 0, 1});
    burst->setEndColor({1, 1, 1, 1});
    burst->setEndColorVar({0, 0, 0, 1});
    burst->setSpeed(width);
    burst->setAutoRemoveOnFinish(true);
    layer->addChild(burst, 100);
}
