// The canvas puts pictures down as SDL's software renderer does: each case
// is drawn by both onto the same frame and every channel must agree to 1.

#include "engine/PixelCanvas.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Gives unique_ptr the matching SDL call, since a surface must go back through SDL_FreeSurface and
// not through delete. The pointer skips the deleter when it holds null.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The depth is fixed at 32 bits, which pixelAt relies on. The 16-bit frame in a later test is
// therefore created directly instead of here.
Surface makeSurface(int width, int height, std::uint32_t format) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

// The pitch counts bytes, so the step to row y is made on a byte pointer and only then is the row
// read as 32-bit pixels. The result is a reference, used for writing as well as reading. Nothing
// checks x and y, and the surface must have four bytes a pixel.
std::uint32_t& pixelAt(SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch)[x];
}

// A picture with the alphas pictures have: runs of clear and of opaque
// pixels (the edges and the middle of a sprite) between pixels of any alpha.
Surface picture(int width, int height, unsigned seed) {
    Surface surface = makeSurface(width, height, Texture::pixelFormat());
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t colour = random() & 0xffffffu;
            // Each band is five pixels wide and moves by one band a row. In row 0, columns 0 to 4
            // are clear, 5 to 9 opaque and 10 to 19 of any alpha; row 1 starts with the opaque
            // run. Clear and opaque pixels therefore meet mixed ones at many offsets within a
            // group of pixels.
            int band = (x / 5 + y) % 4;
            std::uint32_t alpha = band == 0 ? 0 : band == 1 ? 255 : random() % 256;
            // Clear pixels keep a random colour too, so a blend that let the colour of a pixel
            // with zero alpha through would show up as a difference.
            pixelAt(*surface, x, y) = alpha << 24 | colour;
        }
    }
    return surface;
}

// A frame already drawn on, its alpha anything (an offscreen frame keeps alpha).
Surface frame(int width, int height, std::uint32_t format) {
    Surface surface = makeSurface(width, height, format);
    // The seed is fixed, so two frames of the same size and format start out with the same pixels
    // and a failing case can be repeated.
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixelAt(*surface, x, y) = random();
        }
    }
    return surface;
}

// Converting to the format the surface already has yields a new surface with its own pixels, so
// drawing on one leaves the other alone. The const_cast is there because SDL's parameter is not
// const.
Surface copyOf(const SDL_Surface& surface) {
    return Surface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), surface.format->format, 0));
}

// A picture put down somewhere on a 90 x 70 frame, and how.
struct Case {
    std::string name;
    int pictureWidth = 40, pictureHeight = 30;
    SDL_Rect from{0, 0, 40, 30};         // within the picture
    int x = 10, y = 20;                  // where its top-left corner lands
    int shownWidth = 0, shownHeight = 0; // its size there; 0: the rectangle's own
    Color4B tint;
    PixelBlend blend = PixelBlend::Alpha;
    bool mirrorX = false, mirrorY = false;
    // Without a value both sides draw unclipped: the canvas gets a null pointer and SDL's clip
    // rectangle is not set.
    std::optional<SDL_Rect> clip;
    std::uint32_t frameFormat = Texture::pixelFormat();

    Case tinted(Color4B by) const {
        return with([&](Case& c) { c.tint = by; });
    }
    Case blended(PixelBlend how) const {
        return with([&](Case& c) { c.blend = how; });
    }
    Case at(int left, int top) const {
        return with([&](Case& c) { c.x = left, c.y = top; });
    }
    Case mirrored(bool across, bool upsideDown) const {
        return with([&](Case& c) { c.mirrorX = across, c.mirrorY = upsideDown; });
    }
    Case scaledTo(int w, int h) const {
        return with([&](Case& c) { c.shownWidth = w, c.shownHeight = h; });
    }
    // Width and height fall back separately to the size of the source rectangle. With the
    // defaults, sized(7, 9) lands as {10, 20, 7, 9}, while scaledTo(23, 41) gives {10, 20, 23,
    // 41}. Since 0 means unscaled, a case can't ask for an empty target this way.
    SDL_Rect onto() const {
        return {x, y, shownWidth ? shownWidth : from.w, shownHeight ? shownHeight : from.h};
    }
    Case clippedTo(SDL_Rect rect) const {
        return with([&](Case& c) { c.clip = rect; });
    }
    // The whole of a picture of this size.
    Case sized(int width, int height) const {
        // The source rectangle has to change along with the size: the default of 40 x 30 would
        // reach past a 7 x 9 picture, and the canvas refuses such a rectangle.
        return with([&](Case& c) {
            c.pictureWidth = width, c.pictureHeight = height, c.from = {0, 0, width, height};
        });
    }
    // The part is stored as given, so it must lie within the sheet. {13, 7, 21, 30} ends at column
    // 34 and row 37 of a 64 x 64 sheet, and unless scaledTo is used it lands at 21 x 30.
    Case ofSheet(int width, int height, SDL_Rect part) const {
        return with([&](Case& c) { c.pictureWidth = width, c.pictureHeight = height, c.from = part; });
    }
    // RGB888 has four bytes a pixel but no alpha mask, so pixelAt still works on it and
    // largestDifference leaves the top byte out.
    Case intoWindowPixels() const {
        return with([](Case& c) { c.frameFormat = SDL_PIXELFORMAT_RGB888; });
    }

  private:
    // Works on a copy and returns it, so the modifiers chain from left to right and the case they
    // start from stays as it was. Where two of them set the same field, as sized and ofSheet do,
    // the later one wins.
    template <typename Change> Case with(Change change) const {
        Case changed = *this;
        change(changed);
        return changed;
    }
};

Case named(std::string name) {
    Case c;
    c.name = std::move(name);
    return c;
}

// Alpha leaves the switch and shares the last return, so the function gives a mode on every path.
SDL_BlendMode sdlBlendOf(PixelBlend blend) {
    switch (blend) {
    case PixelBlend::Replace:
        return SDL_BLENDMODE_NONE;
    case PixelBlend::Additive:
        return SDL_BLENDMODE_ADD;
    case PixelBlend::Alpha:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// The case as the game asked SDL to draw it before the canvas.
void drawBySdl(const Case& c, SDL_Surface& picture, SDL_Surface& onto) {
    // The software renderer draws straight into the pixels of the given surface, so no window is
    // needed and the result can be read from that surface afterwards.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(&onto);
    // A failed ASSERT leaves through a plain return, which is why this helper returns void. It
    // ends only the helper; the calling test goes on.
    ASSERT_TRUE(renderer) << SDL_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, &picture);
    ASSERT_TRUE(texture) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, sdlBlendOf(c.blend));
    // SDL takes the tint in two parts, the colour here and the opacity in the next call, whereas
    // the canvas gets all four channels in one PixelTint.
    SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(texture, c.tint.a);
    if (c.clip) {
        SDL_RenderSetClipRect(renderer, &*c.clip);
    }
    const SDL_Rect shown = c.onto();
    SDL_FRect target{static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
                     static_cast<float>(shown.h)};
    // The flip flags are bits, so mirroring both ways is the two of them joined. The joined value
    // is an int and has to be cast back to SDL's enum.
    int flip = (c.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (c.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, &c.from, &target, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // SDL may queue its drawing, so the flush makes sure the pixels have reached the surface
    // before the texture and renderer go. The texture goes first, because destroying a renderer
    // also frees its textures.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

// The largest difference of a channel; the window's format keeps no alpha.
int largestDifference(SDL_Surface& a, SDL_Surface& b, std::string& where) {
    // The format of the first surface decides for both, and so does its size in the loops below,
    // so the two must match in each.
    const bool withAlpha = a.format->Amask != 0;
    int largest = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8) {
                // Both channels become int before the subtraction. Left unsigned, 3 - 5 would wrap
                // round to a huge number instead of giving -2.
                int difference = std::abs(static_cast<int>((pixelAt(a, x, y) >> shift) & 0xff) -
                                          static_cast<int>((pixelAt(b, x, y) >> shift) & 0xff));
                // Only a strictly larger difference replaces the last one, so the text names the
                // first pixel where the largest difference occurs. It is left untouched when the
                // surfaces agree.
                if (difference > largest) {
                    largest = difference;
                    where = "at " + std::to_string(x) + ", " + std::to_string(y) + " shift " +
                            std::to_string(shift);
                }
            }
        }
    }
    return largest;
}

} // namespace

// Runs each of its tests once for each value of the parameter, which decides whether the widest
// vectors may be used. The switch is a free function and not part of a canvas, so it is set before
// the test body and put back after it.
class PixelCanvasModes : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override { allowWidestVectors(GetParam()); }
    // GoogleTest calls this after a failed assertion in the body as well, so later tests start
    // with the widest vectors allowed again.
    void TearDown() override { allowWidestVectors(true); }
};

// Each case draws one picture twice over the same background, by SDL into a copy and by the canvas
// into the frame itself, and then compares the two frames channel by channel.
TEST_P(PixelCanvasModes, PutsPicturesDownAsSdlDoesInEveryMode) {
    const Color4B faded{255, 255, 255, 128}, coloured{90, 200, 255, 255}, both{90, 200, 30, 77};
    // Covers columns 17 to 35 and rows 25 to 35. A default picture lands on columns 10 to 49 and
    // rows 20 to 49, so this clip cuts it on all four sides.
    const SDL_Rect window{17, 25, 19, 11};
    const Case cases[] = {
        named("opaque copy").blended(PixelBlend::Replace),
        named("opaque copy, tinted").blended(PixelBlend::Replace).tinted({200, 120, 60, 255}),
        named("blended"),
        named("blended, half opacity").tinted(faded),
        named("blended, coloured").tinted(coloured),
        named("blended, coloured and faded").tinted(both),
        named("additive").blended(PixelBlend::Additive),
        named("additive, tinted").blended(PixelBlend::Additive).tinted({255, 180, 40, 150}),
        named("mirrored across").mirrored(true, false),
        named("mirrored upside down").mirrored(false, true),
        named("mirrored both ways, faded").mirrored(true, true).tinted(faded),
        named("a rectangle of a sheet").ofSheet(64, 64, {13, 7, 21, 30}).at(33, 5),
        named("a mirrored rectangle of a sheet")
            .ofSheet(64, 64, {13, 7, 21, 30})
            .at(33, 5)
            .mirrored(true, true),
        named("clipped").clippedTo(window),
        named("clipped and mirrored").clippedTo(window).mirrored(true, false),
        named("clipped away").clippedTo({0, 0, 5, 5}),
        named("off the left and top").at(-13, -9),
        named("off the right and bottom, mirrored").at(75, 55).mirrored(true, false),
        named("wholly off the frame").at(200, 20),
        named("one pixel").sized(1, 1).at(3, 4).tinted({255, 255, 255, 100}),
        named("odd width, a tail of three").sized(7, 9),
        named("odd width, a tinted tail").sized(13, 5).tinted(coloured),
        named("odd width, an additive tail").sized(13, 5).blended(PixelBlend::Additive),
        named("odd width, an opaque tinted tail")
            .sized(11, 5)
            .blended(PixelBlend::Replace)
            .tinted({10, 20, 30, 255}),
        named("scaled down, as a particle").sized(32, 32).scaledTo(11, 11).tinted({255, 255, 255, 180}),
        named("scaled down, additive")
            .sized(32, 32)
            .scaledTo(7, 9)
            .blended(PixelBlend::Additive)
            .tinted(both),
        named("scaled up, coloured").sized(9, 7).scaledTo(37, 23).tinted(coloured),
        named("scaled, untinted").scaledTo(23, 41),
        named("scaled, opaque").scaledTo(23, 41).blended(PixelBlend::Replace),
        named("scaled past the frame's edge").scaledTo(50, 35).at(60, 50),
        named("scaled past the frame's edge, faded").scaledTo(50, 35).at(-20, -5).tinted(faded),
        named("into the window's pixels").intoWindowPixels(),
        named("into the window's pixels, coloured and faded").intoWindowPixels().tinted(both),
    };
    // Each case gets the next seed and so a picture of its own. Inserting a case in the middle of
    // the list changes the pictures of the cases after it.
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source = picture(c.pictureWidth, c.pictureHeight, seed++);
        Surface ours = frame(90, 70, c.frameFormat);
        // The copy has to be made before either side draws, as both must start from the same
        // background.
        Surface sdls = copyOf(*ours);
        drawBySdl(c, *source, *sdls);

        PixelCanvas canvas;
        canvas.setTarget(ours.get());
        ASSERT_EQ(canvas.target(), ours.get());
        // True is expected even where no pixel changes, as for the picture clipped away or wholly
        // off the frame. The result tells that the canvas dealt with the picture, not that
        // something became visible.
        EXPECT_TRUE(canvas.copy(*source, c.from, c.onto(), c.clip ? &*c.clip : nullptr,
                                PixelTint{c.tint.r, c.tint.g, c.tint.b, c.tint.a}, c.mirrorX, c.mirrorY,
                                c.blend));
        std::string where;
        EXPECT_LE(largestDifference(*ours, *sdls, where), 1) << where;
    }
}

// With the widest vectors the processor has, and as on one without AVX2.
INSTANTIATE_TEST_SUITE_P(PixelCanvas, PixelCanvasModes, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& each) {
                             // GoogleTest appends these names to the test names, so they must
                             // differ from each other and hold no spaces. The instantiation also
                             // covers the TEST_P bodies further down, because tests and parameters
                             // are joined when GoogleTest starts up.
                             return each.param ? "WidestVectors" : "FourPixelsAtATime";
                         });

// A picture scaled once and put down from that copy (how particles are
// drawn) gives the very pixels of the picture scaled as it is put down: the
// same columns and rows, and the same sums inside the frame and past its edge.
TEST_P(PixelCanvasModes, PutsDownAKeptScaledCopyExactlyAsTheScaledPicture) {
    const Color4B faded{255, 255, 255, 128}, coloured{90, 200, 30, 77};
    // None of these cases is mirrored, since copyScaled takes no mirror flags. Some reach past the
    // frame: 30 x 25 at 75, 55 ends at column 105 and row 80 of a 90 x 70 frame.
    const Case cases[] = {
        named("scaled down, untinted, inside the frame").sized(160, 160).scaledTo(23, 23),
        named("scaled down, faded").sized(160, 160).scaledTo(11, 12).tinted(faded),
        named("scaled down, additive and coloured")
            .sized(32, 32)
            .scaledTo(7, 9)
            .blended(PixelBlend::Additive)
            .tinted(coloured),
        named("scaled up").sized(9, 7).scaledTo(37, 23).tinted(coloured),
        named("one pixel").scaledTo(1, 1).at(3, 4),
        named("a rectangle of a sheet").ofSheet(64, 64, {13, 7, 21, 30}).scaledTo(10, 14).at(33, 5),
        named("past the left and top, untinted").scaledTo(30, 25).at(-7, -4),
        named("past the right and bottom, faded").scaledTo(30, 25).at(75, 55).tinted(faded),
        named("clipped").scaledTo(30, 25).clippedTo({17, 25, 19, 11}),
        named("into the window's pixels").scaledTo(19, 13).intoWindowPixels().tinted(coloured),
    };
    unsigned seed = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source = picture(c.pictureWidth, c.pictureHeight, seed++);
        Surface direct = frame(90, 70, c.frameFormat);
        Surface fromCopy = copyOf(*direct);
        const SDL_Rect onto = c.onto();
        const SDL_Rect* clip = c.clip ? &*c.clip : nullptr;
        const PixelTint tint{c.tint.r, c.tint.g, c.tint.b, c.tint.a};

        PixelCanvas canvas;
        canvas.setTarget(direct.get());
        ASSERT_TRUE(canvas.copy(*source, c.from, onto, clip, tint, false, false, c.blend));
        // The copy has no padding between its rows: a 23 x 23 target needs 529 pixels. It holds
        // the whole target size even where a clip or the frame's edge will hide part of it.
        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(onto.w * onto.h));
        // Scaling knows nothing of clip, tint or blend. Those come in only when the copy is put
        // down, so one copy can serve different positions and tints.
        ASSERT_TRUE(PixelCanvas::scale(*source, c.from, onto.w, onto.h, scaled.data()));
        canvas.setTarget(fromCopy.get());
        // The same canvas now points at the second frame, which still has the untouched
        // background, so the two results differ only in the path taken.
        canvas.copyScaled(scaled.data(), onto, clip, tint, c.blend);
        std::string where;
        // No tolerance here, unlike the comparison with SDL: both paths are the canvas's own and
        // must agree in every compared bit.
        EXPECT_EQ(largestDifference(*fromCopy, *direct, where), 0) << where;
    }
}

TEST(PixelCanvas, ScalesNoPictureItCannotRead) {
    Surface source = picture(8, 8, 3);
    // Room for a 4 x 4 result, filled with a marker so that a refused call that still wrote
    // something would be noticed.
    std::vector<std::uint32_t> pixels(16, 0x12345678u);
    // The rectangle starts at 4 and is 8 wide, so it would end at 12 in a picture of 8.
    EXPECT_FALSE(PixelCanvas::scale(*source, SDL_Rect{4, 4, 8, 8}, 4, 4, pixels.data()));
    EXPECT_FALSE(PixelCanvas::scale(*source, SDL_Rect{0, 0, 8, 8}, 0, 4, pixels.data()));
    // Also 32 bits a pixel, but with its channels in another order, so checking the depth alone
    // would not turn it away.
    Surface otherFormat = makeSurface(8, 8, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(PixelCanvas::scale(*otherFormat, SDL_Rect{0, 0, 8, 8}, 4, 4, pixels.data()));
    // One look after the three calls is enough, because none of them may write to the buffer.
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0x12345678u; }));
}

TEST(PixelCanvas, LeavesToSdlWhatItCannotReadAndDrawsIntoNothingItCannotReach) {
    Surface source = picture(8, 8, 3);
    Surface onto = frame(16, 16, Texture::pixelFormat());
    // Kept to show that a refused copy leaves the frame as it was, with no part of the picture
    // drawn before the refusal.
    Surface before = copyOf(*onto);
    PixelCanvas canvas;
    canvas.setTarget(onto.get());
    // A rectangle reaching past the picture is not read beyond its pixels.
    EXPECT_FALSE(canvas.copy(*source, SDL_Rect{4, 4, 8, 8}, SDL_Rect{0, 0, 8, 8}, nullptr, {}, false, false,
                             PixelBlend::Alpha));
    Surface otherFormat = makeSurface(8, 8, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(canvas.copy(*otherFormat, SDL_Rect{0, 0, 8, 8}, SDL_Rect{0, 0, 8, 8}, nullptr, {}, false,
                             false, PixelBlend::Alpha));
    // SDL scales a mirrored picture on its own before it turns it round.
    EXPECT_FALSE(canvas.copy(*source, SDL_Rect{0, 0, 8, 8}, SDL_Rect{0, 0, 12, 12}, nullptr, {}, true, false,
                             PixelBlend::Alpha));
    std::string where;
    EXPECT_EQ(largestDifference(*onto, *before, where), 0) << where;

    // A frame of 16-bit pixels is not one to write into.
    Surface sixteenBits(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565));
    canvas.setTarget(sixteenBits.get());
    // Setting an unsuitable frame clears the target instead of keeping the earlier one. Otherwise
    // the next copy would still draw into the 16 x 16 frame.
    EXPECT_EQ(canvas.target(), nullptr);
    EXPECT_FALSE(canvas.copy(*source, SDL_Rect{0, 0, 8, 8}, SDL_Rect{0, 0, 8, 8}, nullptr, {}, false, false,
                             PixelBlend::Alpha));
}

// Turned pictures (the flame's particles) are two triangles each, which the
// canvas fills as SDL's software renderer does, to the last bit.
struct TurnedCase {
    std::string name;
    // The corners of a square of 24 lie about 17 pixels from its centre, so at 45, 35 the default
    // square stays inside the 90 x 70 frame at any angle.
    float centreX = 45, centreY = 35, size = 24, degrees = 20;
    Color4B tint{255, 160, 60, 200};
    PixelBlend blend = PixelBlend::Additive;
    std::optional<SDL_Rect> clip;
    std::uint32_t frameFormat = Texture::pixelFormat();
};

// The corners bottom-left, bottom-right, top-left, top-right of a square
// turned about its centre, in frame pixels (y down), as the renderer sends them.
std::array<SDL_Vertex, 4> turnedSquare(const TurnedCase& c) {
    const float half = c.size / 2, radians = c.degrees * 3.14159265f / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // Turns a corner given with y up, and the minus before the second sum brings it into the
    // frame's y down. Positive degrees turn clockwise on screen: at 90 the default square's
    // bottom-left corner moves from 33, 47 to 33, 23.
    auto corner = [&](float x, float y, float u, float v) {
        return SDL_Vertex{{c.centreX + x * cosine + y * sine, c.centreY - (-x * sine + y * cosine)},
                          {c.tint.r, c.tint.g, c.tint.b, c.tint.a},
                          {u, v}};
    };
    // The picture's v runs downwards, so the bottom corners get 1 and the top ones 0. The
    // triangles built from this array rely on the order of its corners.
    return {corner(-half, -half, 0, 1), corner(half, -half, 1, 1), corner(-half, half, 0, 0),
            corner(half, half, 1, 0)};
}

TEST_P(PixelCanvasModes, FillsTurnedPicturesAsSdlsTrianglesDo) {
    const SDL_Rect window{30, 20, 25, 17};
    auto turned = [](std::string name, auto change) {
        TurnedCase c;
        c.name = std::move(name);
        change(c);
        return c;
    };
    std::vector<TurnedCase> cases = {
        turned("added, turned a little", [](TurnedCase&) {}),
        turned("added, turned the other way", [](TurnedCase& c) { c.degrees = -17; }),
        turned("blended", [](TurnedCase& c) { c.degrees = 33, c.blend = PixelBlend::Alpha; }),
        turned("blended, untinted",
               [](TurnedCase& c) {
                   c.degrees = 71, c.tint = {255, 255, 255, 255}, c.blend = PixelBlend::Alpha;
               }),
        turned(
            "between pixels",
            [](TurnedCase& c) { c.centreX = 40.37f, c.centreY = 31.81f, c.size = 19.6f, c.degrees = 8.5f; }),
        turned("tiny", [](TurnedCase& c) { c.size = 2.7f, c.degrees = 40; }),
        turned("larger than its picture",
               [](TurnedCase& c) { c.size = 61, c.degrees = 12, c.blend = PixelBlend::Alpha; }),
        turned("off the left and top", [](TurnedCase& c) { c.centreX = 3, c.centreY = 2, c.degrees = 25; }),
        turned("off the right and bottom",
               [](TurnedCase& c) { c.centreX = 88, c.centreY = 69, c.degrees = -25; }),
        turned("clipped", [&](TurnedCase& c) { c.degrees = 15, c.clip = window; }),
        turned("clipped, blended",
               [&](TurnedCase& c) { c.degrees = 50, c.blend = PixelBlend::Alpha, c.clip = window; }),
        turned("into the window's pixels", [](TurnedCase& c) { c.frameFormat = SDL_PIXELFORMAT_RGB888; }),
        turned("into the window's pixels, blended",
               [](TurnedCase& c) {
                   c.degrees = -9, c.blend = PixelBlend::Alpha, c.frameFormat = SDL_PIXELFORMAT_RGB888;
               }),
    };
    // And many flame-like particles anywhere, at any size and turn.
    std::mt19937 random(11);
    // The centres reach past the 90 x 70 frame, so some squares cross its edges and some may miss
    // it altogether. The generator's numbers are the same everywhere, but the distributions may
    // turn them into other values with another standard library.
    std::uniform_real_distribution<float> along(-10, 100), size(0, 40), turn(-30, 30);
    for (int i = 0; i < 200; ++i) {
        TurnedCase c;
        c.name = "particle " + std::to_string(i);
        c.centreX = along(random), c.centreY = along(random), c.size = size(random), c.degrees = turn(random);
        c.tint = {255, static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256),
                  static_cast<std::uint8_t>(random() % 256)};
        // Of the 200 particles, 67 are blended and 133 added.
        c.blend = i % 3 == 0 ? PixelBlend::Alpha : PixelBlend::Additive;
        cases.push_back(c);
    }
    unsigned seed = 1;
    for (const TurnedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source = picture(32, 32, seed++);
        Surface ours = frame(90, 70, c.frameFormat);
        Surface sdls = copyOf(*ours);
        const std::array<SDL_Vertex, 4> square = turnedSquare(c);
        // Both triangles contain corners 0 and 3, the diagonal from bottom-left to top-right.
        // Pixels along it test the fill rule: one that is missed or drawn twice, where SDL draws
        // it once, changes the frame.
        const SDL_Vertex triangles[6] = {square[0], square[1], square[3], square[0], square[3], square[2]};

        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls.get());
        ASSERT_TRUE(renderer) << SDL_GetError();
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source.get());
        ASSERT_TRUE(texture) << SDL_GetError();
        SDL_SetTextureBlendMode(texture, sdlBlendOf(c.blend));
        if (c.clip) {
            SDL_RenderSetClipRect(renderer, &*c.clip);
        }
        // Without an index list the six vertices are taken in threes, in order. The tint travels
        // in the vertex colours here, so no colour or alpha modulation is set on the texture.
        SDL_RenderGeometry(renderer, texture, triangles, 6, nullptr, 0);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);

        PixelCanvas canvas;
        canvas.setTarget(ours.get());
        TriangleCorner corners[6];
        for (int i = 0; i < 6; ++i) {
            const SDL_Vertex& v = triangles[i];
            // The vertex colour is dropped, because all corners of a square share one tint and the
            // canvas takes it once for the pair.
            corners[i] = {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y};
        }
        const TriangleCorner first[3] = {corners[0], corners[1], corners[2]};
        const TriangleCorner second[3] = {corners[3], corners[4], corners[5]};
        EXPECT_TRUE(canvas.drawTrianglePair(*source, first, second, c.clip ? &*c.clip : nullptr,
                                            PixelTint{c.tint.r, c.tint.g, c.tint.b, c.tint.a}, c.blend));
        std::string where;
        // Nothing may differ here, and the first particle that does ends the test, so one wrong
        // rule doesn't report hundreds of failures.
        ASSERT_EQ(largestDifference(*ours, *sdls, where), 0) << where;
    }
}
