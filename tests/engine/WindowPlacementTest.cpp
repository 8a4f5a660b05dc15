// The window's place kept between runs in the save folder: read back as it
// was written, a damaged file opening the window as new with a message, and
// a place off every display not used.
#include "EngineFixture.h"

#include "engine/FileUtils.h"
#include "engine/WindowPlacement.h"

#include <fstream>

using namespace engine;

TEST(WindowPlacement, ReadsBackWhatItWrote) {
    WindowPlacement placed{{440, 660}, {1000, 600}, Vec2{-40, 120}, true};
    WindowPlacement centred{{600, 400}, {300, 200}, std::nullopt, false};
    for (const WindowPlacement& placement : {placed, centred}) {
        std::string error;
        auto read = parseWindowPlacement(formatWindowPlacement(placement), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, placement);
    }
    EXPECT_EQ(formatWindowPlacement(placed),
              "design 440 660\nsize 1000 600\nposition -40 120\nfullscreen 1\n");
}

TEST(WindowPlacement, ADamagedFileIsRefusedWithItsFault) {
    struct Damaged {
        const char* text;
        const char* fault;
    };
    for (const Damaged& damaged : {
             Damaged{"", "lacks the window's frame size"},
             Damaged{"design 440 660\nfullscreen 0\n", "lacks the window's size"},
             Damaged{"design 440 660\nsize 1000 600\n", "lacks the window's full screen state"},
             Damaged{"design 440 660\nsize 0 600\nfullscreen 0\n", "line 2"},
             Damaged{"design 440 660\nsize 1000 99999999\nfullscreen 0\n", "line 2"},
             Damaged{"design 440 660\nsize 1000 600 7\nfullscreen 0\n", "line 2"},
             Damaged{"design 440 660\nsize 1000 600\nfullscreen 2\n", "line 3"},
             Damaged{"design 440 660\nsize 1000 600\nposition here\nfullscreen 0\n", "line 3"},
             Damaged{"\x89PNG\r\n\x1a\n\x00\x00", "line 1"},
         }) {
        std::string error;
        EXPECT_FALSE(parseWindowPlacement(damaged.text, error)) << damaged.text;
        EXPECT_NE(error.find(damaged.fault), std::string::npos) << damaged.text << " -> " << error;
    }
}

TEST_F(EngineTest, TheSaveFolderKeepsThePlaceAndADamagedOneOpensTheWindowAsNew) {
    EXPECT_FALSE(loadWindowPlacement()); // none kept yet: quietly nothing
    WindowPlacement placement{{440, 660}, {1000, 600}, Vec2{140, 100}, false};
    ASSERT_TRUE(saveWindowPlacement(placement));
    EXPECT_EQ(loadWindowPlacement(), placement);

    std::ofstream(files().getWritablePath() + kWindowPlacementFile) << "size -3\n";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadWindowPlacement());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("window.txt are damaged (line 1"), std::string::npos) << said;
}

TEST(WindowPlacement, AKeptWindowFitsTheDesktopAndAPlaceOffEveryDisplayIsNotUsed) {
    // Too large for the desktop: it shrinks to it; too small: it grows to the smallest.
    EXPECT_EQ(sizeOnDesktop({3000, 600}, {1920, 1040}, {110, 165}), Size(1920, 600));
    EXPECT_EQ(sizeOnDesktop({50, 50}, {1920, 1040}, {110, 165}), Size(110, 165));
    EXPECT_EQ(sizeOnDesktop({1000, 600}, {}, {110, 165}), Size(1000, 600)); // the desktop is not known

    std::vector<Rect> twoDisplays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    EXPECT_TRUE(isReachable({140, 100, 1000, 600}, twoDisplays));
    EXPECT_TRUE(isReachable({2500, 300, 400, 600}, twoDisplays));  // on the second display
    EXPECT_TRUE(isReachable({-300, 10, 1000, 600}, twoDisplays));  // half off the left edge
    EXPECT_FALSE(isReachable({3300, 100, 400, 600}, twoDisplays)); // a display since unplugged
    EXPECT_FALSE(isReachable({100, -700, 400, 600}, twoDisplays)); // its top above every display
    EXPECT_FALSE(isReachable({100, 100, 400, 600}, {}));
}
