/*
 * Turns service requests into entries of a name and text arguments, appended through add to one
 * list that a test can read and compare. Numbers and flags become text first, so 5 is kept as "5".
 * Besides the list, only the purchase listener is stored, and handing it back is not recorded.
 */
#pragma once
// Stands in for the outside services in tests: remembers every call.

#include "services/Services.h"

#include <string>
#include <vector>

class RecordingServices final : public Services {
  public:
    struct Call {
        std::string name;
        std::vector<std::string> arguments;
        // Compares the name and all arguments in order, so a test can check a whole list of calls
        // at once.
        bool operator==(const Call&) const = default;
    };

    void unlockAchievement(const std::string& id) override { add("unlockAchievement", {id}); }
    void incrementAchievement(const std::string& id, int steps) override {
        add("incrementAchievement", {id, std::to_string(steps)});
    }
    void submitScore(const std::string& leaderboard, long long value) override {
        add("submitScore", {leaderboard, std::to_string(value)});
    }
    void showAchievements() override { add("showAchievements", {}); }
    void showLeaderboards() override { add("showLeaderboards", {}); }
    void setScreenName(const std::string& name) override { add("setScreenName", {name}); }
    void sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   long long value) override {
        add("sendEvent", {category, action, label, std::to_string(value)});
    }
    void preloadFullscreenAd() override { add("preloadFullscreenAd", {}); }
    void showFullscreenAd() override { add("showFullscreenAd", {}); }
    void showPreloadedFullscreenAd() override { add("showPreloadedFullscreenAd", {}); }
    void showRewardedVideo(bool pre, bool post) override {
        // Flags are kept in parameter order: pre true and post false give "1", "0".
        add("showRewardedVideo", {pre ? "1" : "0", post ? "1" : "0"});
    }
    void showChartboostFullscreenAd() override { add("showChartboostFullscreenAd", {}); }
    void initialisePurchases() override { add("initialisePurchases", {}); }
    void setPurchaseListener(std::shared_ptr<PurchaseListener> listener) override {
        // The listener is stored here but is not among the recorded arguments; a test gets it from
        // purchaseListener.
        listener_ = std::move(listener);
        add("setPurchaseListener", {});
    }
    void purchase(const std::string& product) override { add("purchase", {product}); }
    std::shared_ptr<PurchaseListener> purchaseListener() const override { return listener_; }

    // Grows with each recorded call; GameTest makes a new object for every test, so it starts
    // empty.
    std::vector<Call> calls;
    // The calls of one name, in order.
    std::vector<Call> named(const std::string& name) const;
    int count(const std::string& name) const { return static_cast<int>(named(name).size()); }

  private:
    void add(std::string name, std::vector<std::string> arguments) {
        calls.push_back({std::move(name), std::move(arguments)});
    }
    // Null until setPurchaseListener is called.
    std::shared_ptr<PurchaseListener> listener_;
};
