#include "GameTest.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "services/DesktopServices.h"

#include <chrono>
#include <thread>

namespace {
using DesktopServicesTest = GameTest;

// Keeps outcome and product together in arrival order, so one comparison covers both. The vector
// has no lock: callbacks have to arrive on the thread that runs the frames, where the tests read
// it.
class RememberingListener : public PurchaseListener {
  public:
    void onSuccess(const std::string& product) override { heard.push_back("success " + product); }
    void onCanceled(const std::string& product) override { heard.push_back("cancel " + product); }
    std::vector<std::string> heard;
};

// Runs frames until the condition holds or two seconds have passed.
template <class Condition> bool frameUntil(Condition condition) {
    // A steady clock keeps the limit at two seconds even if the system time is changed meanwhile.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before the first step, so one that already holds runs no frame at
    // all.
    while (!condition() && std::chrono::steady_clock::now() < give_up) {
        engine::director().mainLoopStep(1.0f / 60.0f);
        // The pause gives a worker thread time to post its answer and keeps the loop from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more because the last frame may have fulfilled it just as time ran out. The
    // condition is therefore evaluated repeatedly and must not change what it tests.
    return condition();
}
} // namespace

// Compares the whole log as text, so the order of the keys, the unquoted number 41 and the newline
// after each call are all fixed by this test.
TEST_F(DesktopServicesTest, EveryCallIsOneJsonLineInTheLog) {
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    stand_in.unlockAchievement("achievement_first_purchase");
    stand_in.sendEvent("Game Over", "Level: 3", "Rate: 2", 41);
    std::string log = readSave("services.log");
    EXPECT_EQ(log,
              "{\"service\":\"games\",\"call\":\"unlockAchievement\",\"id\":\"achievement_first_purchase\"}\n"
              "{\"service\":\"analytics\",\"call\":\"sendEvent\",\"category\":\"Game "
              "Over\",\"action\":\"Level: 3\","
              "\"label\":\"Rate: 2\",\"value\":41}\n");
}

TEST_F(DesktopServicesTest, APreloadedAdIsReportedFromAnotherThreadAndShownOnTheMainThread) {
    DesktopServices stand_in({true, PurchaseOutcome::Success, 0});
    stand_in.preloadFullscreenAd();
    // The report only takes effect inside a frame of the main thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The single call is the preload request itself; the pause before it gives the other thread
    // time to report.
    ASSERT_EQ(stand_in.calls().size(), 1u);
    // The report's effect goes to the installed services (the recorder here).
    EXPECT_TRUE(frameUntil([&] { return recorded().count("showPreloadedFullscreenAd") == 1; }));
}

TEST_F(DesktopServicesTest, PurchasesEndAsConfiguredAndReachTheCurrentListener) {
    auto listener = std::make_shared<RememberingListener>();
    auto stand_in =
        std::make_unique<DesktopServices>(DesktopServices::Options{true, PurchaseOutcome::Cancel, 0});
    // The plain pointer is taken before the move, which leaves `stand_in` empty. It stays usable
    // as long as the installed services are not replaced.
    DesktopServices* raw = stand_in.get();
    setServices(std::move(stand_in));
    raw->setPurchaseListener(listener);
    raw->purchase("Small gems");
    EXPECT_TRUE(frameUntil([&] { return listener->heard.size() == 1; }));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"cancel Small gems"});
}

TEST_F(DesktopServicesTest, UnderAScriptNothingAnswersByItself) {
    auto listener = std::make_shared<RememberingListener>();
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    stand_in.setPurchaseListener(listener);
    stand_in.purchase("Small gems");
    stand_in.preloadFullscreenAd();
    // Since the condition should never hold, a passing run waits out the full two seconds.
    EXPECT_FALSE(frameUntil(
        [&] { return !listener->heard.empty() || recorded().count("showPreloadedFullscreenAd") > 0; }));
}

// Taking a purchase also removes it, so the third take finds the queue empty again, just as it was
// before the first purchase.
TEST_F(DesktopServicesTest, UnderAScriptPurchasesWaitForTheirAnswersOldestFirst) {
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    EXPECT_EQ(stand_in.takeOldestPendingPurchase(), std::nullopt);
    stand_in.purchase("Small gems");
    stand_in.purchase("Greate gems");
    EXPECT_EQ(stand_in.takeOldestPendingPurchase(), "Small gems");
    EXPECT_EQ(stand_in.takeOldestPendingPurchase(), "Greate gems");
    EXPECT_EQ(stand_in.takeOldestPendingPurchase(), std::nullopt);
}

TEST_F(DesktopServicesTest, InAWindowRunAVideoIsWatchedByItselfAndPaidOnTheMainThread) {
    Database* db = Database::getInstance();
    db->videoRewardKind = 1;
    // Read before the video, so the reward is checked as a difference and the starting balance
    // does not matter.
    const int coins = db->getMoney();
    DesktopServices stand_in({true, PurchaseOutcome::Success, 0});
    stand_in.showRewardedVideo(true, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Nothing is paid off the main thread; the next frames pay it.
    EXPECT_EQ(db->getMoney(), coins);
    EXPECT_TRUE(frameUntil([&] { return db->getMoney() == coins + db->balance(10); }));
}

TEST_F(DesktopServicesTest, WithoutAWorkerThreadAnswersWaitTheirDelayInTheMainThreadQueue) {
    DesktopServices::Options options{true, PurchaseOutcome::Success, 300};
    options.workerThread = false;
    DesktopServices stand_in(options);
    stand_in.preloadFullscreenAd();
    // A single frame comes well before the delay of 300 has passed, so an answer queued without
    // its delay would show up here.
    engine::director().mainLoopStep(1.0f / 60.0f);
    EXPECT_EQ(recorded().count("showPreloadedFullscreenAd"), 0u) << "answered before its delay";
    EXPECT_TRUE(frameUntil([&] { return recorded().count("showPreloadedFullscreenAd") == 1; }));
}

TEST_F(DesktopServicesTest, ABrokenByteInAnIdentifierIsLoggedAsAReplacementCharacter) {
    // Identifiers come from asset files, which may hold anything.
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    // The byte ff never occurs in UTF-8, and c3 below opens a two-byte sequence that the string
    // ends without completing. Each becomes EF BF BD, the encoding of U+FFFD. The underscore also
    // ends the hex escape, which would otherwise swallow following hex digits.
    stand_in.unlockAchievement("level_\xff_20");
    stand_in.submitScore("coins\xc3", 12);
    EXPECT_EQ(readSave("services.log"),
              "{\"service\":\"games\",\"call\":\"unlockAchievement\",\"id\":\"level_\xEF\xBF\xBD_20\"}\n"
              "{\"service\":\"games\",\"call\":\"submitScore\",\"leaderboard\":\"coins\xEF\xBF\xBD\","
              "\"value\":12}\n");
}
