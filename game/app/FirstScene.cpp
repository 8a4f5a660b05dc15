#include "app/FirstScene.h"

engine::Ptr<engine::Scene> createFirstScene(std::optional<int>) {
    // The map and the board plug in here as they land.
    return engine::Scene::create();
}
