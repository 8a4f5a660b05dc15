#include "app/AppDelegate.h"

#include "app/FirstScene.h"
#include "app/MessageBoxLook.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ImageCipher.h"
#include "engine/TextureCache.h"
#include "player/Database.h"
#include "screens/InGameServices.h"
#include "services/DesktopServices.h"
#include "services/ServiceIds.h"
#include "services/ServiceReports.h"
#include "util/FileHelpers.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
constexpr Rect kDesktopFrame{0, 0, 440, 660};
}

AppDelegate::AppDelegate(std::optional<int> startLevel) : startLevel_(startLevel) {
    addServiceScriptCommands();
}

ContextAttributes AppDelegate::contextAttributes() const {
    return {8, 8, 8, 8, 24, 8};
}

bool AppDelegate::applicationDidFinishLaunching() {
    if (!director().getView()) {
        director().setView(View::createWithRect("My Game", kDesktopFrame));
    }
    View* view = director().getView();
    Size frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::ExactFit);

    director().setDisplayStats(false);
    director().setAnimationInterval(1.0 / 60.0);

    // The player record pays what a watched video earns.
    setVideoRewardPayer([] { Database::getInstance()->payVideoReward(); });
    // The achievements and leaderboards that the desktop and the browser show in the game.
    registerInGameServices();
    services().initialisePurchases();
    services().preloadFullscreenAd();

    applyTextureKey();
    registerMessageBoxLook();

    // Before the first scene reads the saves: what a save killed half-way left behind.
    finishInterruptedSave();
    removeStaleTemporaries();
    director().runWithScene(createFirstScene(startLevel_));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    director().stopAnimation();
    audio().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    director().startAnimation();
    audio().resumeBackgroundMusic();
}

// The key for encrypted images is a setting, never part of the program: the
// CANDYTRAIL_TEXTURE_KEY environment variable, else "texture.key" in the
// asset "services.cfg" next to the other identifiers of the release.
void AppDelegate::applyTextureKey() {
    const char* fromEnvironment = std::getenv("CANDYTRAIL_TEXTURE_KEY");
    std::string text = fromEnvironment ? fromEnvironment : ServiceIds::get().value("texture.key");
    if (text.empty()) {
        return;
    }
    if (auto key = parseImageKey(text)) {
        textures().setDecryptionKey(*key);
    } else {
        std::fprintf(stderr, "texture key: not 32 hexadecimal digits; encrypted images will not load\n");
    }
}

void AppDelegate::addServiceScriptCommands() {
    addScriptCommand("ad-preloaded", [](const std::vector<std::string>&) -> std::optional<std::string> {
        reportFullscreenAdPreloaded();
        return std::nullopt;
    });
    addScriptCommand("video-watched", [](const std::vector<std::string>&) -> std::optional<std::string> {
        reportVideoWatched();
        return std::nullopt;
    });
    addScriptCommand("purchase", [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.size() != 1) {
            return "expects success, fail or cancel";
        }
        PurchaseOutcome outcome;
        if (args[0] == "success") {
            outcome = PurchaseOutcome::Success;
        } else if (args[0] == "fail") {
            outcome = PurchaseOutcome::Fail;
        } else if (args[0] == "cancel") {
            outcome = PurchaseOutcome::Cancel;
        } else {
            return "expects success, fail or cancel";
        }
        // The answer goes to the oldest request still waiting, with its own product.
        auto* desktop = dynamic_cast<DesktopServices*>(&services());
        if (auto product = desktop ? desktop->takeOldestPendingPurchase() : std::nullopt) {
            reportPurchase(outcome, *product, outcome == PurchaseOutcome::Fail ? "declined" : "");
        }
        return std::nullopt;
    });
}
