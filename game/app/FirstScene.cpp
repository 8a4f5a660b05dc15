#include "app/FirstScene.h"

#include "lessons/PlayLayerChoice.h"
#include "screens/MapScene.h"
#include "screens/PlayLayerScreens.h"

engine::Ptr<engine::Scene> createFirstScene(std::optional<int> startLevel) {
    // A level asked for on the command line opens its board at once; a level
    // that cannot be played has shown its message and the game starts as usual.
    if (startLevel) {
        if (auto scene = createPlayScene(*startLevel, playLayerScreens())) {
            return scene;
        }
    }
    return createMapScene();
}
