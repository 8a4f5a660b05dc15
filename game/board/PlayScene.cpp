/*
 * The level is loaded before the scene is made, so a failed MapInit returns without one.
 */
#include "board/PlayScene.h"

#include "board/GamingArcade.h"

engine::Ptr<engine::Scene> createPlayScene(int level) {
    auto layer = GamingArcade::create();
    if (!layer || !layer->MapInit(level)) {
        return nullptr;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    return scene;
}
