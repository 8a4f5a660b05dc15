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

namespace {

// A picture whose every pixel is its own, so a pixel taken from a neighbour shows.
std::vector<std::uint32_t> speckled(int width, int height, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (std::uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xff000000u | (seed >> 8);
    }
    return pixels;
}

std::uint64_t fingerprint(const std::vector<std::uint32_t>& pixels) { // FNV-1a over the bytes
    std::uint64_t hash = 1469598103934665603ull;
    for (std::uint32_t pixel : pixels) {
        for (int byte = 0; byte < 4; ++byte) {
            hash = (hash ^ ((pixel >> (8 * byte)) & 0xff)) * 1099511628211ull;
        }
    }
    return hash;
}

} // namespace

// The turn's frames pixel for pixel as the game has always shown them, taken
// from the frames the pixel-by-pixel curl made: a faster curl shows the same.
TEST(PageTurn, EveryPixelOfATurnIsTheOneItHasAlwaysBeen) {
    struct Moment {
        int width, height;
        float turned;
        std::uint64_t frame;
    };
    const Moment moments[] = {
        {440, 660, 0.02f, 0x75a70557c7dceb67ull}, {440, 660, 0.25f, 0x1ac6ab32714bc0e3ull},
        {440, 660, 0.50f, 0xc6081b7759ec739eull}, {440, 660, 0.75f, 0x1648c61de3dd6ec3ull},
        {440, 660, 0.98f, 0xa854cdda427cc7daull}, {120, 90, 0.02f, 0x48284a3b304bec8aull},
        {120, 90, 0.25f, 0xd5af342e70d8a68cull},  {120, 90, 0.50f, 0x5f1aae9bb5dbed7aull},
        {120, 90, 0.75f, 0x577c1dec39320d91ull},  {120, 90, 0.98f, 0x74a99981bddc318bull},
    };
    for (const Moment& m : moments) {
        const auto page = speckled(m.width, m.height, 1), beneath = speckled(m.width, m.height, 2);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(m.width * m.height), 0);
        composePageTurn(pageCurlAt(m.turned, m.width, m.height), page.data(), beneath.data(), m.width,
                        out.data(), m.width, m.width, m.height);
        EXPECT_EQ(fingerprint(out), m.frame) << m.width << " x " << m.height << ", " << m.turned << " turned";
        // Over the picture beneath itself, as a turn forwards makes it, the same frame.
        std::vector<std::uint32_t> inPlace = beneath;
        composePageTurn(pageCurlAt(m.turned, m.width, m.height), page.data(), inPlace.data(), m.width,
                        inPlace.data(), m.width, m.width, m.height);
        EXPECT_EQ(inPlace, out) << m.width << " x " << m.height << ", " << m.turned << " turned";
    }
}
