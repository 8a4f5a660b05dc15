/*
 * Turns every service call into a JSON line through record(), and sends simulated replies back
 * through answerLater(). A reply is a closure that reaches the main thread through the director,
 * either directly with a delay or by way of the worker. The mutex guards only the answer queue and
 * the stop flag; the call list, pending purchases and listener are touched without it, so calls
 * must not come from several threads at once.
 */
#include "services/DesktopServices.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "services/LocalGameServices.h"
#include "services/ServiceReports.h"
#include "util/FileHelpers.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {
using Json = nlohmann::ordered_json;

std::string outcomeName(PurchaseOutcome outcome) {
    switch (outcome) {
    case PurchaseOutcome::Success:
        return "success";
    case PurchaseOutcome::Fail:
        return "fail";
    case PurchaseOutcome::Cancel:
        return "cancel";
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return "success";
}

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other globals. It stays null until something is installed.
std::unique_ptr<Services>& installed() {
    static std::unique_ptr<Services> services;
    return services;
}
} // namespace

// The fallback has answerByItself off, so it starts no worker and delivers no replies. It is also
// built again on the next call after setServices() was given null.
Services& services() {
    if (!installed()) {
        installed() =
            std::make_unique<DesktopServices>(DesktopServices::Options{false, PurchaseOutcome::Success, 0});
    }
    return *installed();
}

// The old object is destroyed here, which joins its worker if it has one. References obtained
// earlier from services() dangle afterwards.
void setServices(std::unique_ptr<Services> replacement) {
    installed() = std::move(replacement);
}

DesktopServices::DesktopServices(Options options) : options_(options) {
    if (options_.answerByItself && options_.workerThread) {
        worker_ = std::thread([this] { workerLoop(); });
    }
}

DesktopServices::~DesktopServices() {
    {
        // The flag changes under the lock so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Without a worker the thread is not joinable and join() would throw; destroying a thread that
    // is still joinable would terminate the program.
    if (worker_.joinable()) {
        worker_.join();
    }
}

// The indent of -1 keeps the object on one line, and ordered_json keeps the keys in the order
// written, for example {"service":"games","call":"showLeaderboards"}.
void DesktopServices::record(const Json& call) {
    // Identifiers come from asset files: a byte that is not UTF-8 is written
    // as U+FFFD rather than failing the call.
    std::string jsonLine = call.dump(-1, ' ', false, Json::error_handler_t::replace);
    calls_.push_back(jsonLine);
    engine::FileUtils::appendToFile(getFilePath("services.log"), jsonLine + "\n");
}

// When answers come from a script the report is dropped here, so callers need no check of their
// own.
void DesktopServices::answerLater(std::function<void()> report) {
    if (!options_.answerByItself) {
        return;
    }
    if (!options_.workerThread) {
        engine::director().runOnMainThread(std::move(report),
                                           std::chrono::milliseconds(options_.answerDelayMilliseconds));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        answers_.push_back(std::move(report));
    }
    wake_.notify_one();
}

// Answers go out one at a time in request order, each after its own delay: with 300 ms, three
// requests made together are handed over at about 300, 600 and 900 ms.
void DesktopServices::workerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The predicate covers spurious wake-ups and a notification sent before the wait began.
        // Stopping is tested first, so answers still queued at shutdown are discarded.
        wake_.wait(lock, [this] { return stopping_ || !answers_.empty(); });
        if (stopping_) {
            return;
        }
        // Taken off the queue while the lock is held, because the timed wait below releases it and
        // lets new answers in.
        auto report = std::move(answers_.front());
        answers_.pop_front();
        // Take a moment like a real service, without holding up shutdown.
        wake_.wait_for(lock, std::chrono::milliseconds(options_.answerDelayMilliseconds),
                       [this] { return stopping_; });
        if (stopping_) {
            return;
        }
        // The director is called without the lock, so answerLater() and the destructor are not
        // held up by it.
        lock.unlock();
        engine::director().runOnMainThread(std::move(report));
        lock.lock();
    }
}

void DesktopServices::unlockAchievement(const std::string& id) {
    record(Json{{"service", "games"}, {"call", "unlockAchievement"}, {"id", id}});
}

void DesktopServices::incrementAchievement(const std::string& id, int steps) {
    record(Json{{"service", "games"}, {"call", "incrementAchievement"}, {"id", id}, {"steps", steps}});
}

void DesktopServices::submitScore(const std::string& leaderboard, long long value) {
    record(
        Json{{"service", "games"}, {"call", "submitScore"}, {"leaderboard", leaderboard}, {"value", value}});
    if (LocalGameServices* local = localGameServices()) {
        local->scoreSubmitted(leaderboard, value);
    }
}

void DesktopServices::showAchievements() {
    record(Json{{"service", "games"}, {"call", "showAchievements"}});
    if (LocalGameServices* local = localGameServices()) {
        local->showAchievements();
    }
}

void DesktopServices::showLeaderboards() {
    record(Json{{"service", "games"}, {"call", "showLeaderboards"}});
    if (LocalGameServices* local = localGameServices()) {
        local->showLeaderboards();
    }
}

void DesktopServices::setScreenName(const std::string& name) {
    record(Json{{"service", "analytics"}, {"call", "setScreenName"}, {"name", name}});
}

void DesktopServices::sendEvent(const std::string& category, const std::string& action,
                                const std::string& label, long long value) {
    record(Json{{"service", "analytics"},
                {"call", "sendEvent"},
                {"category", category},
                {"action", action},
                {"label", label},
                {"value", value}});
}

void DesktopServices::preloadFullscreenAd() {
    record(Json{{"service", "ads"}, {"call", "preloadFullscreenAd"}});
    // The closure captures nothing of this object, so it can still run after the services have
    // been replaced.
    answerLater([] { reportFullscreenAdPreloaded(); });
}

void DesktopServices::showFullscreenAd() {
    record(Json{{"service", "ads"}, {"call", "showFullscreenAd"}});
}

void DesktopServices::showPreloadedFullscreenAd() {
    record(Json{{"service", "ads"}, {"call", "showPreloadedFullscreenAd"}});
}

void DesktopServices::showRewardedVideo(bool withPrePopup, bool withPostPopup) {
    record(Json{{"service", "ads"},
                {"call", "showRewardedVideo"},
                {"prePopup", withPrePopup},
                {"postPopup", withPostPopup}});
    answerLater([] { reportVideoWatched(); });
}

void DesktopServices::showChartboostFullscreenAd() {
    record(Json{{"service", "ads"}, {"call", "showChartboostFullscreenAd"}});
}

void DesktopServices::initialisePurchases() {
    record(Json{{"service", "purchases"}, {"call", "initialise"}});
}

void DesktopServices::setPurchaseListener(std::shared_ptr<PurchaseListener> listener) {
    listener_ = std::move(listener);
    record(Json{{"service", "purchases"}, {"call", "setListener"}});
}

void DesktopServices::purchase(const std::string& product) {
    if (!options_.answerByItself) {
        pendingPurchases_.push_back(product);
    }
    record(Json{{"service", "purchases"},
                {"call", "purchase"},
                {"product", product},
                {"answer", options_.answerByItself ? outcomeName(options_.purchaseOutcome) : "by script"}});
    // The outcome is copied at request time, so a later setPurchaseOutcome() does not alter a
    // purchase already on its way.
    PurchaseOutcome outcome = options_.purchaseOutcome;
    answerLater([outcome, product] {
        reportPurchase(outcome, product, outcome == PurchaseOutcome::Fail ? "declined" : "");
    });
}

std::optional<std::string> DesktopServices::takeOldestPendingPurchase() {
    if (pendingPurchases_.empty()) {
        return std::nullopt;
    }
    std::string product = std::move(pendingPurchases_.front());
    pendingPurchases_.pop_front();
    return product;
}
