/*
 * Puts a newly set up map into a new scene, and can lay the preparation popup over the map of a
 * given scene.
 */
#include "screens/MapScene.h"

#include "screens/PrepareGame.h"
#include "screens/SelectLevelScreen.h"

using namespace engine;

Ptr<Scene> createMapScene(int level, int stars, int target, bool openNext) {
    auto scene = Scene::create();
    auto map = SelectLevelScreen::create();
    map->GridInit(level, stars, target, openNext);
    scene->addChild(map, 0, "select");
    return scene;
}

Ptr<Scene> createMapScene() {
    return createMapScene(1, -1, 1, true);
}

void addPreparePopup(Scene& scene, int level) {
    auto popup = PrepareGame::create();
    popup->LayerInit(level);
    scene.addChild(popup, 1, "prepare");
    // The map is sought in the scene passed in, which need not be running yet.
    if (auto* map = SelectLevelScreen::inScene(&scene)) {
        map->Pause();
    }
}
