// Particles drawn from the copies their system keeps at each size look as
// they do scaled from the whole picture: to the last bit, inside the frame
// (where a scaled picture blends with exact sums), past its edges (where it
// blends plainly), tinted or not, blended or added, the first time a size is
// drawn and every time after.

#include "EngineFixture.h"

#include "engine/ParticleCopies.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/View.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

using namespace engine;

namespace {

// A picture with clear, opaque and half-clear pixels, as a candy has.
Ptr<Texture> candyLike(int size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, Texture::pixelFormat());
    std::mt19937 random(3);
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            const int band = (x / 3 + y) % 4;
            const std::uint32_t alpha = band == 0 ? 0 : band == 1 ? 255 : random() % 256;
            row[x] = alpha << 24 | (random() & 0xffffffu);
        }
    }
    return Texture::createFromSurface(surface, "candy-like");
}

// Upright particles of every size from 1 to 44 pixels, some across the
// frame's edges, in several tints.
std::vector<TintedQuad> particles() {
    const Color4B tints[] = {
        {255, 255, 255, 255}, {255, 255, 255, 90}, {250, 200, 60, 255}, {120, 220, 255, 170}};
    std::vector<TintedQuad> quads;
    for (int i = 0; i < 88; ++i) {
        const float size = 1.0f + static_cast<float>(i % 44) + (i % 3) * 0.35f;
        const float x = i % 11 == 0 ? -size / 2 : 20.0f + static_cast<float>(i * 37 % 380) + 0.3f * (i % 4);
        const float y =
            i % 13 == 0 ? 660 - size / 3 : 30.0f + static_cast<float>(i * 53 % 580) + 0.6f * (i % 5);
        quads.push_back({{{x, y}, {x + size, y}, {x, y + size}, {x + size, y + size}}, tints[i % 4]});
    }
    return quads;
}

class ParticleCopiesTest : public EngineTest {
  protected:
    // The frame after the particles were drawn onto the same busy background.
    std::vector<std::uint32_t> drawn(Texture& picture, BlendMode blend, ParticleCopies* copies) {
        Renderer& renderer = director().getView()->renderer();
        renderer.clear({0, 0, 0, 255});
        renderer.flush();
        SDL_Surface* frame = static_cast<OffscreenView*>(director().getView())->surface();
        std::mt19937 random(9);
        for (int y = 0; y < frame->h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
            for (int x = 0; x < frame->w; ++x) {
                row[x] = random();
            }
        }
        const Rect whole(0, 0, static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        renderer.drawTexturedQuads(picture, whole, particles(), blend, copies);
        renderer.flush();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame->w * frame->h));
        for (int y = 0; y < frame->h; ++y) {
            std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * frame->w,
                        static_cast<Uint8*>(frame->pixels) + y * frame->pitch,
                        static_cast<std::size_t>(frame->w) * 4);
        }
        return pixels;
    }
};

} // namespace

TEST_F(ParticleCopiesTest, DrawTheSamePixelsAsScalingTheWholePicture) {
    Ptr<Texture> picture = candyLike(40);
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        ParticleCopies copies;
        const std::vector<std::uint32_t> scaled = drawn(*picture, blend, nullptr);
        EXPECT_EQ(drawn(*picture, blend, &copies), scaled) << "sizes drawn the first time";
        EXPECT_EQ(drawn(*picture, blend, &copies), scaled) << "sizes drawn from their copies";
    }
}

TEST(ParticleCopies, KeepOneCopyASizeUpToTheirLimitAndForgetThemForAnotherPicture) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, Texture::pixelFormat());
    ASSERT_NE(source, nullptr);
    const SDL_Rect whole{0, 0, 32, 32}, part{0, 0, 16, 16};
    ParticleCopies copies;
    const SDL_Surface* first = copies.at(*source, whole, 10, 11);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 10);
    EXPECT_EQ(first->h, 11);
    EXPECT_EQ(copies.at(*source, whole, 10, 11), first);
    EXPECT_EQ(copies.at(*source, whole, 0, 5), nullptr);
    for (int size = 1; copies.at(*source, whole, size, 1); ++size) {
        ASSERT_LE(size, static_cast<int>(ParticleCopies::kMostSizes)) << "no limit to the sizes kept";
    }
    // Another rectangle of the picture: the copies of the old one are gone.
    const SDL_Surface* ofPart = copies.at(*source, part, 10, 11);
    ASSERT_NE(ofPart, nullptr);
    EXPECT_NE(copies.at(*source, part, 12, 12), nullptr);
    SDL_FreeSurface(source);
}
