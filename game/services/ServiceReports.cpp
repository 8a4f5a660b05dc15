/*
 * Turns the answers of ad networks and the purchase service into effects in the game: ads go to
 * services(), a watched video calls the stored payer, and a purchase outcome becomes one listener
 * callback.
 */
#include "services/ServiceReports.h"

void reportFullscreenAdPreloaded() {
    services().showPreloadedFullscreenAd();
}

namespace {
// Built on first use and empty until setVideoRewardPayer runs; until then a watched video pays
// nothing.
VideoRewardPayer& videoRewardPayer() {
    static VideoRewardPayer payer;
    return payer;
}
} // namespace

void setVideoRewardPayer(VideoRewardPayer payer) {
    videoRewardPayer() = std::move(payer);
}

void reportVideoWatched() {
    if (videoRewardPayer()) {
        videoRewardPayer()();
    }
}

void reportChartboostFullscreenAdPreloaded() {
    services().showChartboostFullscreenAd();
}

void reportChartboostVideoWatched() {}

void reportVungleVideoWatched() {}

void reportPurchase(PurchaseOutcome outcome, const std::string& product, const std::string& message) {
    // This shared_ptr keeps the listener alive through its callback, even if the callback installs
    // another.
    auto listener = services().purchaseListener();
    if (!listener) {
        return;
    }
    switch (outcome) {
    case PurchaseOutcome::Success:
        listener->onSuccess(product);
        break;
    case PurchaseOutcome::Fail:
        listener->onFailure(product, message);
        break;
    case PurchaseOutcome::Cancel:
        listener->onCanceled(product);
        break;
    }
}
