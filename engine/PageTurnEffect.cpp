#include "engine/PageTurnEffect.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <utility>

namespace engine {

namespace {

// The fold runs slanted, so the page lifts from its lower right corner first.
constexpr float kSlant = 0.35f;
constexpr float kPi = std::numbers::pi_v<float>;
// How far the shadow reaches past the curl, in radii.
constexpr float kShadowReach = 1.2f;
constexpr float kShadowOpacity = 110.0f / 255;
// The back of the page is dimmer, as through paper.
constexpr float kBackShade = 0.78f;
// Steps of the curl's table, per pixel along the fold's normal.
constexpr int kStepsPerPixel = 4;

float easeInOut(float t) {
    return t * t * (3 - 2 * t);
}

// Both go back to where the frame was being drawn: the window, or the
// frame's own picture when the window shows it scaled.
void drawSceneInto(Renderer& renderer, SDL_Texture* target, Node& scene) {
    SDL_Texture* frame = SDL_GetRenderTarget(renderer.sdl());
    SDL_SetRenderTarget(renderer.sdl(), target);
    renderer.clear({0, 0, 0, 255});
    scene.visit(renderer, AffineTransform::identity(), 255);
    renderer.flush();
    SDL_SetRenderTarget(renderer.sdl(), frame);
}

bool readPixels(SDL_Renderer* renderer, SDL_Texture* target, std::uint32_t* pixels, int pitchBytes) {
    SDL_Texture* frame = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, pitchBytes) == 0;
    SDL_SetRenderTarget(renderer, frame);
    return read;
}

// Each colour of the pixel times level / 256, rounded down, opaque: red and
// blue in one product, as neither can carry into the other (level 0..256).
std::uint32_t shaded(std::uint32_t pixel, std::uint32_t level) {
    return 0xff000000u | ((((pixel & 0xff00ffu) * level) >> 8) & 0xff00ffu) |
           ((((pixel & 0xff00u) * level) >> 8) & 0xff00u);
}

// Where a point of the page lands past the fold, for distances d from the
// fold line (0 < d <= radius) a quarter of a pixel apart: on the front of the
// cylinder and on its back. A list for each, so a run of pixels looks up
// several at once.
struct CurlTable {
    // From the point shown back to the page's own point, along the normal.
    std::vector<float> frontOffset, backOffset;
    std::vector<std::uint32_t> frontShade, backShade; // 0..256
};

CurlTable curlTable(float radius) {
    const std::size_t steps = static_cast<std::size_t>(std::ceil(radius * kStepsPerPixel)) + 2;
    CurlTable table{std::vector<float>(steps), std::vector<float>(steps), std::vector<std::uint32_t>(steps),
                    std::vector<std::uint32_t>(steps)};
    for (std::size_t i = 0; i < steps; ++i) {
        float d = std::min(radius, (static_cast<float>(i) + 0.5f) / kStepsPerPixel);
        float angle = std::asin(std::clamp(d / radius, 0.0f, 1.0f));
        float lift = std::sin(angle);
        table.frontOffset[i] = radius * angle - d;
        table.backOffset[i] = radius * (kPi - angle) - d;
        table.frontShade[i] = static_cast<std::uint32_t>(std::lround(256 * (1 - 0.35f * lift)));
        table.backShade[i] = static_cast<std::uint32_t>(std::lround(256 * (kBackShade + 0.1f * lift)));
    }
    return table;
}

// The pixels x of a row, within [from, to), for which 0 <= slope * (x + 0.5)
// + start < limit, widened by a pixel at each end against rounding; empty
// (from == to) when there are none.
std::pair<int, int> pixelsWithin(float slope, float start, float limit, int from, int to) {
    float low = -std::numeric_limits<float>::infinity(), high = std::numeric_limits<float>::infinity();
    if (slope > 0) {
        low = -start / slope;
        high = (limit - start) / slope;
    } else if (slope < 0) {
        low = (limit - start) / slope;
        high = -start / slope;
    } else if (start < 0 || start >= limit) {
        return {from, from};
    }
    int first = std::max(from, static_cast<int>(std::max(-1e6f, std::floor(low - 0.5f))) - 1);
    int last = std::min(to, static_cast<int>(std::min(1e6f, std::ceil(high - 0.5f))) + 1);
    return first < last ? std::pair{first, last} : std::pair{from, from};
}

// The first pixel of a row whose distance from the fold is over `limit`.
int firstPixelBeyond(float limit, float rowStart, float normalX, int width) {
    float x = std::floor((limit - rowStart) / normalX - 0.5f) + 1;
    return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(width)));
}

} // namespace

PageCurl pageCurlAt(float turned, int width, int height) {
    float length = std::sqrt(1 + kSlant * kSlant);
    PageCurl curl;
    curl.normalX = 1 / length;
    curl.normalY = kSlant / length;
    curl.radius = static_cast<float>(width) * 0.12f;
    float start = (static_cast<float>(width) + kSlant * static_cast<float>(height)) / length;
    float end = -curl.radius * (1 + kPi / 2) - 2;
    curl.fold = start + (end - start) * turned;
    curl.shadow = kShadowOpacity * std::sin(turned * kPi);
    return curl;
}

namespace {

// A point of the page shown somewhere else than where it lies, worked out for
// a run of a row's pixels at a time: each pixel's index on the page (-1 off
// it) and how bright it shows. The loops carry no branch and no call, so the
// compiler does several pixels at once, with the very arithmetic of one.
struct ShownPixels {
    std::vector<std::int32_t> index;
    std::vector<std::uint32_t> level;
};

// The curl's table looked up for a run of pixels past the fold, each by its
// distance from the fold.
struct CurveRun {
    std::vector<std::int32_t> step;
    std::vector<float> back, front;
    std::vector<std::uint32_t> backShade, frontShade;
};

// The index of the page's pixel under a point (x right, y down, in pixels),
// or -1 off the page. Clamped before it is truncated: the same pixel as the
// point's floor on the page, and no conversion out of range.
inline std::int32_t pagePixelAt(float x, float y, int width, int height) {
    const bool onThePage =
        (x >= 0) & (x < static_cast<float>(width)) & (y >= 0) & (y < static_cast<float>(height));
    const auto column = static_cast<std::int32_t>(std::min(std::max(x, 0.0f), static_cast<float>(width - 1)));
    const auto row = static_cast<std::int32_t>(std::min(std::max(y, 0.0f), static_cast<float>(height - 1)));
    return onThePage ? row * width + column : -1;
}

// The run's pixels that came out on the page: shaded, others from `elsewhere`.
void putShown(const ShownPixels& shown, const std::uint32_t* page, const std::uint32_t* elsewhere,
              std::uint32_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const std::int32_t at = shown.index[static_cast<std::size_t>(i)];
        const std::uint32_t onPage = shaded(page[std::max(at, 0)], shown.level[static_cast<std::size_t>(i)]);
        const auto offThePage = static_cast<std::uint32_t>(at >> 31); // all ones, or none
        out[i] = (onPage & ~offThePage) | (elsewhere[i] & offThePage);
    }
}

} // namespace

bool composePageTurn(const PageCurl& curl, const std::uint32_t* page, const std::uint32_t* beneath,
                     int beneathPitch, std::uint32_t* out, int outPitch, int width, int height) {
    const float nx = curl.normalX, ny = curl.normalY, r = curl.radius;
    const CurlTable table = curlTable(r);
    // A point past the fold by more than the far corner of the page shows no
    // page folded back over it.
    float farthest = std::max({0.0f, static_cast<float>(width) * nx, static_cast<float>(height) * ny,
                               static_cast<float>(width) * nx + static_cast<float>(height) * ny}) -
                     curl.fold;
    const float flapFrom = std::min(0.0f, kPi * r - farthest);
    const float shadowTo = r * (1 + kShadowReach);
    const int shadowLevel = static_cast<int>(std::lround(256 * curl.shadow));
    const float h = static_cast<float>(height);
    const float halfTurn = kPi * r;
    const float shadowDepth = r * kShadowReach;
    const auto flapShade = static_cast<std::uint32_t>(256 * kBackShade);
    const auto lastStep = static_cast<float>(table.backOffset.size() - 1);
    const auto runLength = static_cast<std::size_t>(width);
    ShownPixels shown{std::vector<std::int32_t>(runLength), std::vector<std::uint32_t>(runLength)};
    CurveRun curve{std::vector<std::int32_t>(runLength), std::vector<float>(runLength),
                   std::vector<float>(runLength), std::vector<std::uint32_t>(runLength),
                   std::vector<std::uint32_t>(runLength)};

    for (int row = 0; row < height; ++row) {
        const std::uint32_t* pageRow = page + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        const std::uint32_t* beneathRow =
            beneath ? beneath + static_cast<std::ptrdiff_t>(row) * beneathPitch : nullptr;
        std::uint32_t* outRow = out + static_cast<std::ptrdiff_t>(row) * outPitch;
        const float yUp = h - static_cast<float>(row) - 0.5f;
        const float rowFromTop = static_cast<float>(row) + 0.5f;
        const float rowStart = yUp * ny - curl.fold; // the distance at x = 0 (pixel edges)
        const int flatEnd = firstPixelBeyond(flapFrom, rowStart, nx, width);
        const int foldAt = firstPixelBeyond(0, rowStart, nx, width);
        const int curlEnd = firstPixelBeyond(r, rowStart, nx, width);
        const int shadowEnd = firstPixelBeyond(shadowTo, rowStart, nx, width);

        // Before the fold the page lies flat, and its far part folded back
        // lies over it only where that part lands inside the page.
        const float back0 = kPi * r - 2 * rowStart; // the fold-back at x = 0, less 2 nx x
        auto [flapFirst, flapLast] =
            pixelsWithin(1 - 2 * nx * nx, nx * back0, static_cast<float>(width), flatEnd, foldAt);
        auto [flapTop, flapBottom] = pixelsWithin(2 * nx * ny, static_cast<float>(row) + 0.5f - ny * back0,
                                                  static_cast<float>(height), flapFirst, flapLast);
        if (flapTop == flapBottom) {
            flapTop = flapBottom = foldAt;
        }
        std::memcpy(outRow, pageRow, static_cast<std::size_t>(flapTop) * sizeof(std::uint32_t));
        std::memcpy(outRow + flapBottom, pageRow + flapBottom,
                    static_cast<std::size_t>(foldAt - flapBottom) * sizeof(std::uint32_t));
        // Flat, unless the page's far part lies folded back over it.
        for (int i = 0, count = flapBottom - flapTop; i < count; ++i) {
            float px = static_cast<float>(flapTop + i) + 0.5f;
            float d = rowStart + px * nx;
            float back = halfTurn - 2 * d;
            shown.index[static_cast<std::size_t>(i)] =
                pagePixelAt(px + nx * back, rowFromTop - ny * back, width, height);
            shown.level[static_cast<std::size_t>(i)] = flapShade;
        }
        putShown(shown, page, pageRow + flapTop, outRow + flapTop, flapBottom - flapTop);

        // Past the fold the page wraps around the cylinder: its back shows
        // where the back lands on the page, else its front, else what is beneath.
        const int curled = curlEnd - foldAt;
        for (int i = 0; i < curled; ++i) {
            float d = rowStart + (static_cast<float>(foldAt + i) + 0.5f) * nx;
            curve.step[static_cast<std::size_t>(i)] =
                static_cast<std::int32_t>(std::min(std::max(d * kStepsPerPixel, 0.0f), lastStep));
        }
        for (int i = 0; i < curled; ++i) {
            const auto step = static_cast<std::size_t>(curve.step[static_cast<std::size_t>(i)]);
            curve.back[static_cast<std::size_t>(i)] = table.backOffset[step];
            curve.front[static_cast<std::size_t>(i)] = table.frontOffset[step];
            curve.backShade[static_cast<std::size_t>(i)] = table.backShade[step];
            curve.frontShade[static_cast<std::size_t>(i)] = table.frontShade[step];
        }
        for (int i = 0; i < curled; ++i) {
            const auto at = static_cast<std::size_t>(i);
            float px = static_cast<float>(foldAt + i) + 0.5f;
            const float back = curve.back[at], front = curve.front[at];
            std::int32_t onBack = pagePixelAt(px + nx * back, rowFromTop - ny * back, width, height);
            std::int32_t onFront = pagePixelAt(px + nx * front, rowFromTop - ny * front, width, height);
            // The front where the back is off the page: chosen by a mask of
            // all ones or none, as a choice by branch keeps the loop to one pixel at a time.
            const auto onlyFront = static_cast<std::uint32_t>(onBack >> 31);
            shown.index[at] = static_cast<std::int32_t>((static_cast<std::uint32_t>(onBack) & ~onlyFront) |
                                                        (static_cast<std::uint32_t>(onFront) & onlyFront));
            shown.level[at] = (curve.backShade[at] & ~onlyFront) | (curve.frontShade[at] & onlyFront);
        }
        if (!beneathRow) {
            // Made of the page alone only while the page covers every pixel.
            const auto shownFrom = shown.index.begin();
            if (curlEnd < width || std::find(shownFrom, shownFrom + curled, -1) != shownFrom + curled) {
                return false;
            }
            putShown(shown, page, pageRow + foldAt, outRow + foldAt, curled);
            continue;
        }
        putShown(shown, page, beneathRow + foldAt, outRow + foldAt, curled);

        // The curl's shadow darkens what is beneath, less and less away from it.
        for (int x = curlEnd; x < shadowEnd; ++x) {
            float d = rowStart + (static_cast<float>(x) + 0.5f) * nx;
            int dark = static_cast<int>(static_cast<float>(shadowLevel) * (1 - (d - r) / shadowDepth));
            outRow[x] = shaded(beneathRow[x], static_cast<std::uint32_t>(256 - std::clamp(dark, 0, 256)));
        }
        if (beneathRow != outRow && shadowEnd < width) {
            std::memcpy(outRow + shadowEnd, beneathRow + shadowEnd,
                        static_cast<std::size_t>(width - shadowEnd) * sizeof(std::uint32_t));
        }
    }
    return true;
}

PageTurnPictures::~PageTurnPictures() {
    release();
}

void PageTurnPictures::release() {
    for (SDL_Texture* texture : {scene_, frame_}) {
        if (texture) {
            SDL_DestroyTexture(texture);
        }
    }
    scene_ = frame_ = nullptr;
    stillPixels_ = {};
    livePixels_ = {};
    stillDrawn_ = false;
}

void PageTurnPictures::useRenderer(SDL_Renderer* renderer, int width, int height) {
    if (renderer != owner_ || width != width_ || height != height_) {
        release();
        owner_ = renderer;
        width_ = width;
        height_ = height;
    }
}

// Made when first needed: a turn forwards never needs the new scene's pixels apart.
std::vector<std::uint32_t>& PageTurnPictures::sized(std::vector<std::uint32_t>& pixels) const {
    pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    return pixels;
}

std::vector<std::uint32_t>& PageTurnPictures::stillPixels() {
    return sized(stillPixels_);
}

std::vector<std::uint32_t>& PageTurnPictures::livePixels() {
    return sized(livePixels_);
}

SDL_Texture* PageTurnPictures::texture(SDL_Texture*& slot, int access) {
    if (!slot) {
        slot = SDL_CreateTexture(owner_, SDL_PIXELFORMAT_ARGB8888, access, width_, height_);
    }
    return slot;
}

SDL_Texture* PageTurnPictures::scene() {
    return texture(scene_, SDL_TEXTUREACCESS_TARGET);
}

SDL_Texture* PageTurnPictures::frame() {
    return texture(frame_, SDL_TEXTUREACCESS_STREAMING);
}

namespace {

void drawSceneAlone(Renderer& renderer, Node& scene) {
    renderer.clear({0, 0, 0, 255});
    scene.visit(renderer, AffineTransform::identity(), 255);
    renderer.flush();
}

// The frame's own pixels after a scene was drawn into them, with everything
// SDL was asked to draw there; null when the renderer cannot reach them.
SDL_Surface* drawnFramePixels(Renderer& renderer) {
    SDL_RenderFlush(renderer.sdl());
    return renderer.ownPixels();
}

std::uint32_t* rowsOf(SDL_Surface& pixels) {
    return static_cast<std::uint32_t*>(pixels.pixels);
}

// Where the renderer writes the frame's pixels itself: each scene is drawn
// into the frame, and the turn is put together there over it, in place
// (SDL would draw the scenes into pictures of its own far slower).
void drawTurnInTheFrame(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                        float turned, bool backwards) {
    Size view = renderer.viewSize();
    const int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    const PageCurl curl = pageCurlAt(turned, w, h);
    if (!pictures.stillDrawn()) {
        drawSceneAlone(renderer, outgoing);
        if (!readPixels(renderer.sdl(), nullptr, pictures.stillPixels().data(), w * 4)) {
            drawSceneAlone(renderer, incoming);
            return;
        }
        pictures.markStillDrawn();
        // At a turn's start the page still hides the whole new scene: the
        // frame is the page alone. The new scene's first drawing (the first
        // use of its pictures and texts) then waits for a frame that did not
        // draw the old one, unseen until the page shows some of it.
        SDL_Surface* frame = drawnFramePixels(renderer);
        if (!backwards && frame &&
            composePageTurn(curl, pictures.stillPixels().data(), nullptr, 0, rowsOf(*frame), frame->pitch / 4,
                            w, h)) {
            return;
        }
    }
    drawSceneAlone(renderer, incoming);
    SDL_Surface* frame = drawnFramePixels(renderer);
    if (!frame) {
        return; // the new scene alone, as SDL drew it
    }
    std::uint32_t* out = rowsOf(*frame);
    const int pitch = frame->pitch / 4;
    if (backwards) {
        // Forwards the old scene is the page that turns away over the new one;
        // backwards the new scene is the page that turns back down over the
        // old one, and is read from a copy while the frame is made over it.
        std::uint32_t* page = pictures.livePixels().data();
        for (int row = 0; row < h; ++row) {
            std::memcpy(page + static_cast<std::ptrdiff_t>(row) * w,
                        out + static_cast<std::ptrdiff_t>(row) * pitch,
                        static_cast<std::size_t>(w) * sizeof(std::uint32_t));
        }
        composePageTurn(curl, page, pictures.stillPixels().data(), w, out, pitch, w, h);
    } else {
        composePageTurn(curl, pictures.stillPixels().data(), out, pitch, out, pitch, w, h);
    }
}

// Elsewhere the old scene is drawn into a target and read back first; then
// the new one is drawn into the same target each frame, read back, and the
// frame put together on the processor is copied to the window whole.
void drawTurnThroughTargets(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                            float turned, bool backwards) {
    Size view = renderer.viewSize();
    const int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    SDL_Renderer* sdl = renderer.sdl();
    SDL_Texture* live = pictures.scene();
    SDL_Texture* frame = pictures.frame();
    if (!live || !frame) {
        drawSceneAlone(renderer, incoming);
        return;
    }
    bool drewOldScene = false;
    if (!pictures.stillDrawn()) {
        drawSceneInto(renderer, live, outgoing);
        if (!readPixels(sdl, live, pictures.stillPixels().data(), w * 4)) {
            drawSceneAlone(renderer, incoming);
            return;
        }
        pictures.markStillDrawn();
        drewOldScene = true;
    }
    const PageCurl curl = pageCurlAt(turned, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    // As in the frame: the page alone while it hides the whole new scene.
    bool pageAlone = false;
    if (!backwards) {
        if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) {
            drawSceneAlone(renderer, incoming);
            return;
        }
        pageAlone = composePageTurn(curl, pictures.stillPixels().data(), nullptr, 0,
                                    static_cast<std::uint32_t*>(pixels), pitch / 4, w, h);
        SDL_UnlockTexture(frame);
    }
    if (pageAlone && drewOldScene) {
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, frame, nullptr, nullptr);
        return;
    }
    drawSceneInto(renderer, live, incoming);
    if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) {
        drawSceneAlone(renderer, incoming);
        return;
    }
    auto* out = static_cast<std::uint32_t*>(pixels);
    const int outPitch = pitch / 4;
    bool read = true;
    if (backwards) {
        read = readPixels(sdl, live, pictures.livePixels().data(), w * 4);
        if (read) {
            composePageTurn(curl, pictures.livePixels().data(), pictures.stillPixels().data(), w, out,
                            outPitch, w, h);
        }
    } else if (pageAlone) {
        // A texture locked again need not hold what it was given before.
        composePageTurn(curl, pictures.stillPixels().data(), nullptr, 0, out, outPitch, w, h);
    } else {
        read = readPixels(sdl, live, out, pitch);
        if (read) {
            composePageTurn(curl, pictures.stillPixels().data(), out, outPitch, out, outPitch, w, h);
        }
    }
    SDL_UnlockTexture(frame);
    if (!read) {
        drawSceneAlone(renderer, incoming);
        return;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, frame, nullptr, nullptr);
}

} // namespace

void drawPageTurn(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                  float progress, bool backwards) {
    const float turned = easeInOut(std::clamp(backwards ? 1 - progress : progress, 0.0f, 1.0f));
    Size view = renderer.viewSize();
    pictures.useRenderer(renderer.sdl(), static_cast<int>(view.width), static_cast<int>(view.height));
    if (renderer.drawsOwnPixels()) {
        drawTurnInTheFrame(renderer, pictures, outgoing, incoming, turned, backwards);
    } else {
        drawTurnThroughTargets(renderer, pictures, outgoing, incoming, turned, backwards);
    }
}

} // namespace engine
