/*
 * Opens the achievements and leaderboards popups over the running scene and keeps the scores it is
 * sent. A show call makes a screen, fills it with rows read at that moment, and then adds it under
 * a fixed child name; a later call looks for that name and does nothing while it is there.
 * Submitted scores go into scores_, which the leaderboards rows are read from at the next opening.
 */
#include "screens/InGameServices.h"

#include "engine/Clock.h"
#include "engine/Director.h"
#include "player/Database.h"
#include "screens/AchievementsScreen.h"
#include "screens/LeaderboardsScreen.h"
#include "screens/SelectLevelScreen.h"
#include "services/ServiceIds.h"
#include "services/ServiceTexts.h"

using namespace engine;

namespace {
// Puts a screen over the running scene under its name, like the map's other
// popups: the map takes no input until the screen closes.
void openOverRunningScene(const Ptr<ListPopup>& screen, const char* name) {
    Node* scene = director().getRunningScene();
    if (!scene || !screen) {
        return;
    }
    // A running scene without a map still gets the screen; there is just nothing to pause.
    if (auto* map = SelectLevelScreen::inScene(scene)) {
        map->Pause();
    }
    scene->addChild(screen, kServiceScreenZ, name);
}

bool isOpen(const char* name) {
    Node* scene = director().getRunningScene();
    return scene && scene->getChildByName(name);
}
} // namespace

void InGameServices::showAchievements() {
    if (isOpen(kAchievementsChild)) {
        return;
    }
    auto screen = AchievementsScreen::create();
    if (!screen) {
        return;
    }
    screen->LayerInit(achievementRows(*Database::getInstance(), ServiceTexts::load()));
    openOverRunningScene(screen, kAchievementsChild);
}

void InGameServices::showLeaderboards() {
    if (isOpen(kLeaderboardsChild)) {
        return;
    }
    auto screen = LeaderboardsScreen::create();
    if (!screen) {
        return;
    }
    screen->LayerInit(leaderboardRows(scores_, ServiceIds::get(), ServiceTexts::load()));
    openOverRunningScene(screen, kLeaderboardsChild);
}

// The score is stamped with the clock's time on arrival, as the caller passes none.
void InGameServices::scoreSubmitted(const std::string& leaderboard, long long value) {
    scores_.record(leaderboard, value, engine::clock().now());
}

void registerInGameServices() {
    registerLocalGameServices(std::make_unique<InGameServices>());
}
