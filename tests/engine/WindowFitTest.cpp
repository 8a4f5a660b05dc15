// The frame shown in a window of another size: scaled by one factor to fit,
// centred between bars, and clicks taken back to the frame's own pixels.
#include "engine/WindowFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {
struct FitCase {
    const char* name;
    Size window;
    Rect frame; // where the 440 x 660 frame is shown
};

void PrintTo(const FitCase& fit, std::ostream* out) {
    *out << fit.name;
}

class FrameInWindow : public ::testing::TestWithParam<FitCase> {};
} // namespace

TEST_P(FrameInWindow, IsScaledToFitAndCentred) {
    const FitCase& c = GetParam();
    WindowFit fit = fitIntoWindow({440, 660}, c.window);
    EXPECT_EQ(fit.frame, c.frame);
    EXPECT_EQ(fit.isExact(), c.window == Size(440, 660));
    // The middle of the picture is the middle of the frame, and its corners are the frame's.
    Vec2 middle = designPointAt(fit, {c.frame.midX(), c.frame.midY()});
    EXPECT_NEAR(middle.x, 220, 1);
    EXPECT_NEAR(middle.y, 330, 1);
    EXPECT_EQ(designPointAt(fit, c.frame.origin), Vec2(0, 660)); // top-left, y up
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameInWindow,
                         ::testing::Values(FitCase{"exact", {440, 660}, {0, 0, 440, 660}},
                                           // 600 / 660 of the frame: 400 x 600, bars of 300 on each side
                                           FitCase{"landscape", {1000, 600}, {300, 0, 400, 600}},
                                           FitCase{"twice as large", {880, 1320}, {0, 0, 880, 1320}},
                                           FitCase{"taller", {440, 1000}, {0, 170, 440, 660}},
                                           FitCase{"full hd", {1920, 1080}, {600, 0, 720, 1080}},
                                           // an odd spare pixel goes to the right-hand bar
                                           FitCase{"odd", {1001, 600}, {300, 0, 400, 600}},
                                           FitCase{"tiny", {110, 165}, {0, 0, 110, 165}}),
                         [](const ::testing::TestParamInfo<FitCase>& shape) {
                             std::string name = shape.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(WindowFit, AClickIsTakenBackToTheFramesPixelsAndTheBarsShowNoFrame) {
    WindowFit exact = fitIntoWindow({440, 660}, {440, 660});
    // Pixel for pixel, as the window always counted: only y turns over.
    EXPECT_EQ(designPointAt(exact, {100, 600}), Vec2(100, 60));

    WindowFit landscape = fitIntoWindow({440, 660}, {1000, 600});
    // 400 / 440 of a pixel each way.
    Vec2 point = designPointAt(landscape, {300 + 100, 300});
    EXPECT_NEAR(point.x, 110, 1e-3);
    EXPECT_NEAR(point.y, 330, 1e-3);
    EXPECT_TRUE(showsFrame(landscape, {300, 0}));
    EXPECT_TRUE(showsFrame(landscape, {699, 599}));
    for (Vec2 bar : {Vec2{299, 300}, Vec2{700, 300}, Vec2{0, 0}, Vec2{999, 599}}) {
        EXPECT_FALSE(showsFrame(landscape, bar)) << bar.x << "," << bar.y;
    }
    // A finger dragged onto a bar stays at the frame's edge.
    EXPECT_EQ(designPointAt(landscape, {10, 300}), Vec2(0, 330));
    EXPECT_EQ(designPointAt(landscape, {990, -50}), Vec2(440, 660));
}

TEST(WindowFit, AWindowWithNoAreaLeavesTheFrameUnscaled) {
    // A minimised window reports no size; nothing divides by it.
    for (Size window : {Size{0, 0}, Size{0, 600}, Size{-5, 10}}) {
        WindowFit fit = fitIntoWindow({440, 660}, window);
        EXPECT_EQ(fit.scale, 1);
        EXPECT_EQ(fit.frame, Rect(0, 0, 440, 660));
        EXPECT_EQ(designPointAt(fit, {100, 600}), Vec2(100, 60));
    }
}
