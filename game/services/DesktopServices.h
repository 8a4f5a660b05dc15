#pragma once
// The desktop's stand-in for the outside services. Every call is written as
// one JSON object per line to "services.log" in the writable directory, and
// the stand-in answers as a real service would: a preloaded ad is reported
// ready, a rewarded video is reported watched, a purchase succeeds (or fails,
// or is cancelled, as configured). Answers come from a worker thread; their
// effect runs on the main thread. Where there are no threads (the browser) the
// answers wait in the main thread's queue instead. Under an automation script
// nothing answers by itself: the script's own commands deliver the reports.
// The achievements and leaderboards calls, once logged, go on to the game's
// own screens and score book (services/LocalGameServices.h) when registered.

#include "engine/Platform.h"
#include "services/Services.h"

#include <nlohmann/json_fwd.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

enum class PurchaseOutcome { Success, Fail, Cancel };

class DesktopServices final : public Services {
  public:
    struct Options {
        bool answerByItself = true;
        PurchaseOutcome purchaseOutcome = PurchaseOutcome::Success;
        // How long the stand-in takes to answer, like a network would.
        int answerDelayMilliseconds = 300;
        // Answer from a worker thread; without one, through the main thread's queue.
        bool workerThread = engine::kThreadsAvailable;
    };

    explicit DesktopServices(Options options);
    ~DesktopServices() override;

    void unlockAchievement(const std::string& id) override;
    void incrementAchievement(const std::string& id, int steps) override;
    void submitScore(const std::string& leaderboard, long long value) override;
    void showAchievements() override;
    void showLeaderboards() override;
    void setScreenName(const std::string& name) override;
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long long value) override;
    void preloadFullscreenAd() override;
    void showFullscreenAd() override;
    void showPreloadedFullscreenAd() override;
    void showRewardedVideo(bool withPrePopup, bool withPostPopup) override;
    void showChartboostFullscreenAd() override;
    void initialisePurchases() override;
    void setPurchaseListener(std::shared_ptr<PurchaseListener> listener) override;
    void purchase(const std::string& product) override;
    std::shared_ptr<PurchaseListener> purchaseListener() const override { return listener_; }

    // Every call so far, as the JSON lines written to the log.
    const std::vector<std::string>& calls() const { return calls_; }
    void setPurchaseOutcome(PurchaseOutcome outcome) { options_.purchaseOutcome = outcome; }
    // Under a script, purchases wait for the script's answer: the product
    // of the oldest request still waiting, taken off the queue; nothing when
    // none waits.
    std::optional<std::string> takeOldestPendingPurchase();

  private:
    void record(const nlohmann::ordered_json& call);
    // Hands a report to the worker, which delivers it to the main thread later.
    void answerLater(std::function<void()> report);
    void workerLoop();

    Options options_;
    std::shared_ptr<PurchaseListener> listener_;
    std::vector<std::string> calls_;
    std::deque<std::string> pendingPurchases_; // oldest first

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> answers_;
    bool stopping_ = false;
    std::thread worker_;
};
