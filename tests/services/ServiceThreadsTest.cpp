// The stand-in's worker thread answers while the main loop runs the map: ads,
// videos and purchases asked for every frame, answered from the other thread,
// each paid exactly once on the main thread. The tsan preset runs this under
// ThreadSanitizer, which names any data the two threads share unguarded.
#include "GameTest.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "services/DesktopServices.h"

#include <chrono>
#include <thread>

namespace {

class CountingListener : public PurchaseListener {
  public:
    void onSuccess(const std::string&) override { ++heard; }
    void onCanceled(const std::string&) override { ++heard; }
    int heard = 0;
};

} // namespace

using ServiceThreadsTest = GameTest;

TEST_F(ServiceThreadsTest, ReportsFromTheWorkerArePaidOnceEachWhileTheMainLoopRuns) {
    constexpr int kFrames = 200;
    auto stand_in =
        std::make_unique<DesktopServices>(DesktopServices::Options{true, PurchaseOutcome::Success, 0});
    DesktopServices* services = stand_in.get();
    setServices(std::move(stand_in));
    auto listener = std::make_shared<CountingListener>();
    services->setPurchaseListener(listener);

    Database* record = Database::getInstance();
    engine::director().runWithScene(createMapScene());
    const int coins = record->getMoney();
    for (int frame = 0; frame < kFrames; ++frame) {
        record->videoRewardKind = 1;
        services->showRewardedVideo(false, false);
        services->preloadFullscreenAd();
        services->purchase("Small gems");
        runFrames(1);
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (listener->heard < kFrames && std::chrono::steady_clock::now() < give_up) {
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    runFrames(2);
    EXPECT_EQ(listener->heard, kFrames);
    EXPECT_EQ(record->getMoney(), coins + kFrames * record->balance(10));
}
