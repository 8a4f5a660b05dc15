// The achievements and leaderboards calls of the desktop services: still
// logged as before, then handed to the game's own screens and score book
// when the game has registered them.

#include "GameTest.h"

#include "services/DesktopServices.h"
#include "services/LocalGameServices.h"

namespace {
// Writes into a vector owned by the test, because the object itself is given away on registration
// and the test still has to read what it heard.
class RememberingLocal final : public LocalGameServices {
  public:
    explicit RememberingLocal(std::vector<std::string>& heard) : heard_(heard) {}
    void showAchievements() override { heard_.push_back("achievements"); }
    void showLeaderboards() override { heard_.push_back("leaderboards"); }
    // Joins both arguments into one entry, so a score of 250 for "leaderboard_gold" is heard as
    // "leaderboard_gold 250".
    void scoreSubmitted(const std::string& leaderboard, long long value) override {
        heard_.push_back(leaderboard + " " + std::to_string(value));
    }

  private:
    std::vector<std::string>& heard_;
};

class LocalGameServicesTest : public GameTest {
  protected:
    // The registration is global and would outlast the test. Clearing it lets the case with none
    // registered hold whatever the order of the tests.
    void TearDown() override {
        registerLocalGameServices(nullptr);
        GameTest::TearDown();
    }
    // The order of these calls is repeated in `log` and in the expected `heard` list; change all
    // three together.
    void callAll(DesktopServices& services) {
        services.showAchievements();
        services.showLeaderboards();
        services.submitScore("leaderboard_gold", 250);
    }
    // Both tests compare with this same text, which shows that registering local services leaves
    // the log unchanged.
    const std::string log = "{\"service\":\"games\",\"call\":\"showAchievements\"}\n"
                            "{\"service\":\"games\",\"call\":\"showLeaderboards\"}\n"
                            "{\"service\":\"games\",\"call\":\"submitScore\",\"leaderboard\":"
                            "\"leaderboard_gold\",\"value\":250}\n";
};
} // namespace

TEST_F(LocalGameServicesTest, TheCallsAreLoggedAsBeforeAndReachTheRegisteredOnes) {
    std::vector<std::string> heard;
    registerLocalGameServices(std::make_unique<RememberingLocal>(heard));
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    callAll(stand_in);
    EXPECT_EQ(heard, (std::vector<std::string>{"achievements", "leaderboards", "leaderboard_gold 250"}));
    EXPECT_EQ(readSave("services.log"), log);
}

TEST_F(LocalGameServicesTest, WithNoneRegisteredTheCallsAreOnlyLogged) {
    DesktopServices stand_in({false, PurchaseOutcome::Success, 0});
    callAll(stand_in);
    EXPECT_EQ(readSave("services.log"), log);
}
