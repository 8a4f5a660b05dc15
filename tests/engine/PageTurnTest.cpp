// The page turn's frames, put together pixel by pixel: the whole page before
// the turn, the whole picture beneath after it, and in between the page on
// the left, the picture beneath on the right, the curl between them.

#include "engine/PageTurnEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 44, kHeight = 66;
constexpr std::uint32_t kPage = 0xff2080c0, kBeneath = 0xff40c040;

std::vector<std::uint32_t> turnedFrame(float turned, int outPitch = kWidth) {
    std::vector<std::uint32_t> page(kWidth * kHeight, kPage), beneath(kWidth * kHeight, kBeneath);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outPitch * kHeight), 0);
    composePageTurn(pageCurlAt(turned, kWidth, kHeight), page.data(), beneath.data(), kWidth, out.data(),
                    outPitch, kWidth, kHeight);
    return out;
}

std::uint32_t at(const std::vector<std::uint32_t>& frame, int x, int y, int pitch = kWidth) {
    return frame[static_cast<std::size_t>(y * pitch + x)];
}

int count(const std::vector<std::uint32_t>& frame, std::uint32_t pixel) {
    return static_cast<int>(std::count(frame.begin(), frame.end(), pixel));
}

} // namespace

TEST(PageTurn, BeforeTheTurnThePageIsWholeAndAfterItThePictureBeneath) {
    EXPECT_EQ(count(turnedFrame(0), kPage), kWidth * kHeight);
    EXPECT_EQ(count(turnedFrame(1), kBeneath), kWidth * kHeight);
}

TEST(PageTurn, HalfWayThePageLiesLeftTheCurlBetweenAndThePictureBeneathRight) {
    // Rows of the output wider than the frame are left alone past its width.
    const int pitch = kWidth + 5;
    auto frame = turnedFrame(0.5f, pitch);
    EXPECT_EQ(at(frame, 0, 0, pitch), kPage) << "top left, well before the fold";
    EXPECT_EQ(at(frame, kWidth - 1, kHeight - 1, pitch), kBeneath) << "bottom right, turned away";
    int curled = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t pixel = at(frame, x, y, pitch);
            EXPECT_EQ(pixel >> 24, 0xffu) << x << ", " << y << ": every pixel opaque";
            curled += pixel != kPage && pixel != kBeneath ? 1 : 0;
        }
        EXPECT_EQ(at(frame, kWidth + 2, y, pitch), 0u);
    }
    EXPECT_GT(curled, kHeight) << "the curl, shaded, and its shadow";
    // The curl and its shadow only darken what they show.
    auto noBrighterThan = [](std::uint32_t pixel, std::uint32_t source) {
        for (int shift : {0, 8, 16}) {
            if (((pixel >> shift) & 0xff) > ((source >> shift) & 0xff)) {
                return false;
            }
        }
        return true;
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint32_t pixel = at(frame, x, y, pitch);
            EXPECT_TRUE(noBrighterThan(pixel, kPage) || noBrighterThan(pixel, kBeneath)) << x << ", " << y;
        }
    }
}

TEST(PageTurn, TheOutputMayBeThePictureBeneathItself) {
    std::vector<std::uint32_t> page(kWidth * kHeight, kPage), frame(kWidth * kHeight, kBeneath);
    composePageTurn(pageCurlAt(0.5f, kWidth, kHeight), page.data(), frame.data(), kWidth, frame.data(),
                    kWidth, kWidth, kHeight);
    EXPECT_EQ(frame, turnedFrame(0.5f));
}

// While the page still hides everything beneath it, the frame is made from
// the page alone, the same frame; once anything beneath shows, the page
// alone does not do.
TEST(PageTurn, AFrameThatShowsNothingBeneathThePageIsMadeWithoutIt) {
    const std::vector<std::uint32_t> page(kWidth * kHeight, kPage);
    const std::vector<std::uint32_t> beneath(kWidth * kHeight, kBeneath);
    struct Moment {
        float turned;
        bool pageAlone;
    };
    // A 0.5 s turn's first frame at 60 frames a second is 1/30 of the way, eased.
    const float firstFrame = 3 * (1.0f / 30) * (1.0f / 30) - 2 * (1.0f / 30) * (1.0f / 30) * (1.0f / 30);
    for (Moment moment : {Moment{0, true}, Moment{firstFrame, true}, Moment{0.3f, false}, Moment{1, false}}) {
        const PageCurl curl = pageCurlAt(moment.turned, kWidth, kHeight);
        std::vector<std::uint32_t> alone(kWidth * kHeight, 0), whole(kWidth * kHeight, 0);
        composePageTurn(curl, page.data(), beneath.data(), kWidth, whole.data(), kWidth, kWidth, kHeight);
        bool made = composePageTurn(curl, page.data(), nullptr, 0, alone.data(), kWidth, kWidth, kHeight);
        EXPECT_EQ(made, moment.pageAlone) << moment.turned;
        if (made) {
            EXPECT_EQ(alone, whole) << moment.turned;
        } else {
            EXPECT_GT(count(whole, kBeneath), 0) << moment.turned;
        }
    }
}
