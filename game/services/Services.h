#pragma once
// The outside services the game reports to: game services (achievements and
// leaderboards), analytics, fullscreen ads, rewarded videos and in-app
// purchases. Every call is fire-and-forget; what comes back arrives as reports
// (ServiceReports.h) whose effects always run on the main thread.

#include <memory>
#include <string>
#include <vector>

class PurchaseListener {
  public:
    virtual ~PurchaseListener() = default;
    virtual void onInitialized() {}
    virtual void onSuccess(const std::string& product) { (void)product; }
    virtual void onFailure(const std::string& product, const std::string& message) {
        (void)product;
        (void)message;
    }
    virtual void onCanceled(const std::string& product) { (void)product; }
    virtual void onRestored(const std::string& product) { (void)product; }
    virtual void onProductRequestSuccess(const std::vector<std::string>& products) { (void)products; }
    virtual void onProductRequestFailure(const std::string& message) { (void)message; }
    virtual void onRestoreComplete(bool ok, const std::string& message) {
        (void)ok;
        (void)message;
    }
};

class Services {
  public:
    virtual ~Services() = default;

    // Game services.
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void incrementAchievement(const std::string& id, int steps) = 0;
    virtual void submitScore(const std::string& leaderboard, long long value) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;

    // Analytics.
    virtual void setScreenName(const std::string& name) = 0;
    virtual void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                           long long value) = 0;

    // Ads.
    virtual void preloadFullscreenAd() = 0;
    virtual void showFullscreenAd() = 0;
    virtual void showPreloadedFullscreenAd() = 0;
    virtual void showRewardedVideo(bool withPrePopup, bool withPostPopup) = 0;
    // A fullscreen ad of the second ad network (Chartboost), which the game
    // never preloads itself.
    virtual void showChartboostFullscreenAd() = 0;

    // Purchases. The listener stays until the next one replaces it.
    virtual void initialisePurchases() = 0;
    virtual void setPurchaseListener(std::shared_ptr<PurchaseListener> listener) = 0;
    virtual void purchase(const std::string& product) = 0;

    // The listener that purchase reports go to (may be null).
    virtual std::shared_ptr<PurchaseListener> purchaseListener() const = 0;
};

// The services of this run. Start-up installs the desktop stand-in; tests may
// install their own.
Services& services();
void setServices(std::unique_ptr<Services> replacement);
