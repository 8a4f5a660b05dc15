/*
 * Builds the popups and shops that a level in play asks for and hangs them on the running scene.
 * One stateless opener, made on the first call of playLayerScreens, is shared by its callers.
 */
#include "screens/PlayLayerScreens.h"

#include "economy/EconomyScreens.h"
#include "engine/Director.h"
#include "screens/Pause.h"
#include "screens/ResultScreen.h"

namespace {
class Screens final : public PlayLayerOpener {
  public:
    void showResult(int level, int stars, int seconds, int coins, int diamonds) override {
        auto result = ResultScreen::create();
        // LayerInit credits the rewards and records the stars, so the result counts even when no
        // running scene is there to show it.
        result->LayerInit(level, stars, seconds, coins, diamonds);
        if (engine::Scene* scene = engine::director().getRunningScene()) {
            scene->addChild(result, 2, "result");
        }
    }

    void showPause(int level) override {
        engine::Scene* scene = engine::director().getRunningScene();
        if (!scene) {
            return;
        }
        auto popup = Pause::create();
        popup->LayerInit(level);
        scene->addChild(popup, 0);
    }

    bool openItemShop(ShopItem item, int level) override {
        return addItemShop(engine::director().getRunningScene(), item, level, resumeChildNamed("gaming"));
    }
};
} // namespace

std::shared_ptr<PlayLayerOpener> playLayerScreens() {
    static const auto screens = std::make_shared<Screens>();
    return screens;
}
