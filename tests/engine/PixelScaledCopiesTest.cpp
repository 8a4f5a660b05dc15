// The particles' pictures kept at the sizes they are drawn at: each size made
// once and shared, the very pixels the canvas scales, within a bound on memory.

#include "engine/PixelScaledCopies.h"
#include "engine/PixelCanvas.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// A picture whose every pixel differs from its neighbours, so a wrong
// column or row shows.
Ptr<Texture> numberedPicture(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Texture::pixelFormat());
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            row[x] = 0x80000000u | static_cast<std::uint32_t>(y << 12 | x);
        }
    }
    return Texture::createFromSurface(surface, "numbered");
}

std::vector<std::uint32_t> scaledByTheCanvas(Texture& texture, const SDL_Rect& from, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    EXPECT_TRUE(PixelCanvas::scale(*texture.surface(), from, width, height, pixels.data()));
    return pixels;
}

bool holds(const std::uint32_t* kept, const std::vector<std::uint32_t>& pixels) {
    return kept && std::equal(pixels.begin(), pixels.end(), kept);
}

} // namespace

TEST(PixelScaledCopies, MakesEachSizeOnceAsTheCanvasScalesItAndSharesIt) {
    Ptr<Texture> candy = numberedPicture(160, 160);
    const SDL_Rect whole{0, 0, 160, 160}, part{20, 30, 50, 40};
    PixelScaledCopies copies;
    const std::uint32_t* first = copies.find(*candy, whole, 17, 18);
    EXPECT_TRUE(holds(first, scaledByTheCanvas(*candy, whole, 17, 18)));
    EXPECT_EQ(copies.find(*candy, whole, 17, 18), first);
    EXPECT_EQ(copies.copyCount(), 1u);
    // Another rectangle of the same picture is another picture.
    EXPECT_TRUE(holds(copies.find(*candy, part, 17, 18), scaledByTheCanvas(*candy, part, 17, 18)));
    EXPECT_EQ(copies.copyCount(), 2u);
    EXPECT_EQ(copies.bytes(), 2u * 17 * 18 * 4);
}

TEST(PixelScaledCopies, KeepsNothingItCannotMakeAndNoLargeSize) {
    Ptr<Texture> candy = numberedPicture(40, 40);
    PixelScaledCopies copies;
    const int tooLarge = PixelScaledCopies::kLargestSide + 1;
    EXPECT_EQ(copies.find(*candy, {0, 0, 40, 40}, tooLarge, 10), nullptr);
    EXPECT_EQ(copies.find(*candy, {0, 0, 40, 40}, 10, 0), nullptr);
    const int owners = candy->referenceCount();
    EXPECT_EQ(copies.find(*candy, {30, 30, 20, 20}, 10, 10), nullptr); // past the picture
    EXPECT_EQ(copies.copyCount(), 0u);
    EXPECT_EQ(copies.bytes(), 0u);
    EXPECT_EQ(candy->referenceCount(), owners); // nothing kept, nothing held
}

TEST(PixelScaledCopies, StaysWithinItsBudgetGivingBackTheCopiesUsedLongestAgo) {
    Ptr<Texture> pictures[] = {numberedPicture(160, 160), numberedPicture(120, 90)};
    const SDL_Rect wholes[] = {{0, 0, 160, 160}, {0, 0, 120, 90}};
    PixelScaledCopies copies;
    // Every size of both pictures, more than the budget holds.
    for (int side = 1; side <= PixelScaledCopies::kLargestSide; ++side) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(copies.find(*pictures[i], wholes[i], side, side), nullptr);
            ASSERT_NE(copies.find(*pictures[i], wholes[i], side, side + (side < 64 ? 1 : -1)), nullptr);
            ASSERT_LE(copies.bytes(), PixelScaledCopies::kBudgetBytes);
        }
    }
    EXPECT_GT(copies.bytes(), PixelScaledCopies::kBudgetBytes / 2);
    // The smallest went first; made again, it is the same.
    const std::size_t before = copies.copyCount();
    EXPECT_TRUE(
        holds(copies.find(*pictures[0], wholes[0], 2, 2), scaledByTheCanvas(*pictures[0], wholes[0], 2, 2)));
    EXPECT_LE(copies.copyCount(), before + 1);
    EXPECT_LE(copies.bytes(), PixelScaledCopies::kBudgetBytes);
}

TEST(PixelScaledCopies, HoldsAPictureWhileItKeepsCopiesOfIt) {
    Ptr<Texture> candy = numberedPicture(32, 32);
    const int owners = candy->referenceCount();
    PixelScaledCopies copies;
    ASSERT_NE(copies.find(*candy, {0, 0, 32, 32}, 8, 8), nullptr);
    EXPECT_EQ(candy->referenceCount(), owners + 1);
    copies.clear();
    EXPECT_EQ(candy->referenceCount(), owners);
    EXPECT_EQ(copies.bytes(), 0u);
}
