/*
 * Holds the steps that offers share when bought: sending the analytics event, asking for a reward
 * video, and opening a diamond store over the current one. Pausing and resuming the store beneath
 * both find it by its child name in the running scene.
 */
#include "economy/StoreItemHandle.h"

#include "economy/Store.h"
#include "engine/Director.h"
#include "player/Database.h"
#include "services/Services.h"
#include "util/TextUtils.h"

void StoreItemHandle::sendStoreEvent(const std::string& category, const std::string& action) {
    services().sendEvent(category, action, integer2string(Database::getInstance()->getHighestLevel()), 0);
}

std::string StoreItemHandle::packAction(const std::string& kind,
                                        const std::array<int, 3>& packPriceLines) const {
    if (price == 0) {
        return "Video";
    }
    const Database* db = Database::getInstance();
    for (std::size_t pack = 0; pack < packPriceLines.size(); ++pack) {
        // If packs 1 and 2 had the same price, both would be reported as number 1.
        if (price == db->balance(packPriceLines[pack])) {
            return kind + " " + std::to_string(pack + 1);
        }
    }
    return {};
}

void StoreItemHandle::requestVideo(int rewardKind) {
    // The credit comes when the video is reported watched, by this kind.
    Database::getInstance()->videoRewardKind = rewardKind;
    services().showRewardedVideo(true, true);
}

void StoreItemHandle::openDiamondStoreOver(const std::string& storeName, StorePreviusScreenIs previous) {
    engine::Scene* scene = engine::director().getRunningScene();
    // The store beneath takes touches again when the diamond store closes.
    auto resumeStoreBeneath = [storeName] {
        // Looked up again at closing time, because the closure outlives this call; a store no
        // longer found is skipped.
        engine::Scene* running = engine::director().getRunningScene();
        if (auto* beneath = running ? dynamic_cast<Store*>(running->getChildByName(storeName)) : nullptr) {
            beneath->Resume();
        }
    };
    // Leaving here keeps the store beneath unpaused, since its resume is tied to the new store's
    // closing.
    if (!addStore(scene, previous, StoreTypeDiamond, resumeStoreBeneath)) {
        return;
    }
    if (auto* under = dynamic_cast<Store*>(scene->getChildByName(storeName))) {
        under->Pause();
    }
}
