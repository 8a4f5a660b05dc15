#pragma once
// What the game does when an outside service reports back. Each runs on the
// main thread (the desktop stand-in and the automation script make sure of it).

#include "services/DesktopServices.h"

#include <functional>
#include <string>

// A fullscreen ad has finished preloading: it is shown at once.
void reportFullscreenAdPreloaded();
// A rewarded video was watched to the end: the reward the store chose is
// paid by whoever the game named at start-up (the player record).
void reportVideoWatched();
using VideoRewardPayer = std::function<void()>;
void setVideoRewardPayer(VideoRewardPayer payer);
// The same reports from the other ad networks the Java side carries. Their
// videos pay nothing: the store only ever offers the first network's.
void reportChartboostFullscreenAdPreloaded();
void reportChartboostVideoWatched();
void reportVungleVideoWatched();
// The purchase service's answer to a purchase of `product`.
void reportPurchase(PurchaseOutcome outcome, const std::string& product, const std::string& message = {});
