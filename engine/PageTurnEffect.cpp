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

std::uint32_t shaded(std::uint32_t pixel, int level) { // level 0..256
    std::uint32_t red = (((pixel >> 16) & 0xff) * static_cast<std::uint32_t>(level)) >> 8;
    std::uint32_t green = (((pixel >> 8) & 0xff) * static_cast<std::uint32_t>(level)) >> 8;
    std::uint32_t blue = ((pixel & 0xff) * static_cast<std::uint32_t>(level)) >> 8;
    return 0xff000000u | (red << 16) | (green << 8) | blue;
}

// Where a point of the page lands past the fold, for one distance d from the
// fold line (0 < d <= radius): on the front of the cylinder and on its back.
struct CurlStep {
    float frontOffset, backOffset; // from the point shown back to the page's own point, along the normal
    int frontShade, backShade;     // 0..256
};

std::vector<CurlStep> curlTable(float radius) {
    std::vector<CurlStep> table(static_cast<std::size_t>(std::ceil(radius * kStepsPerPixel)) + 2);
    for (std::size_t i = 0; i < table.size(); ++i) {
        float d = std::min(radius, (static_cast<float>(i) + 0.5f) / kStepsPerPixel);
        float angle = std::asin(std::clamp(d / radius, 0.0f, 1.0f));
        float lift = std::sin(angle);
        table[i] = {radius * angle - d, radius * (kPi - angle) - d,
                    static_cast<int>(std::lround(256 * (1 - 0.35f * lift))),
                    static_cast<int>(std::lround(256 * (kBackShade + 0.1f * lift)))};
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

bool composePageTurn(const PageCurl& curl, const std::uint32_t* page, const std::uint32_t* beneath,
                     int beneathPitch, std::uint32_t* out, int outPitch, int width, int height) {
    const float nx = curl.normalX, ny = curl.normalY, r = curl.radius;
    const std::vector<CurlStep> table = curlTable(r);
    // A point past the fold by more than the far corner of the page shows no
    // page folded back over it.
    float farthest = std::max({0.0f, static_cast<float>(width) * nx, static_cast<float>(height) * ny,
                               static_cast<float>(width) * nx + static_cast<float>(height) * ny}) -
                     curl.fold;
    const float flapFrom = std::min(0.0f, kPi * r - farthest);
    const float shadowTo = r * (1 + kShadowReach);
    const int shadowLevel = static_cast<int>(std::lround(256 * curl.shadow));
    const float h = static_cast<float>(height);

    auto pageAt = [&](float x, float rowFromTop, std::uint32_t& pixel) {
        int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(rowFromTop));
        if (column < 0 || row < 0 || column >= width || row >= height) {
            return false;
        }
        pixel = page[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(column)];
        return true;
    };

    for (int row = 0; row < height; ++row) {
        const std::uint32_t* pageRow = page + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        const std::uint32_t* beneathRow =
            beneath ? beneath + static_cast<std::ptrdiff_t>(row) * beneathPitch : nullptr;
        std::uint32_t* outRow = out + static_cast<std::ptrdiff_t>(row) * outPitch;
        const float yUp = h - static_cast<float>(row) - 0.5f;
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
        for (int x = flapTop; x < flapBottom; ++x) {
            // Flat, unless the page's far part lies folded back over it.
            float px = static_cast<float>(x) + 0.5f;
            float d = rowStart + px * nx;
            float back = kPi * r - 2 * d;
            std::uint32_t pixel;
            outRow[x] = pageAt(px + nx * back, static_cast<float>(row) + 0.5f - ny * back, pixel)
                            ? shaded(pixel, static_cast<int>(256 * kBackShade))
                            : pageRow[x];
        }
        for (int x = foldAt; x < curlEnd; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float d = rowStart + px * nx;
            const CurlStep& step =
                table[std::min(table.size() - 1, static_cast<std::size_t>(d * kStepsPerPixel))];
            std::uint32_t pixel;
            float rowFromTop = static_cast<float>(row) + 0.5f;
            if (pageAt(px + nx * step.backOffset, rowFromTop - ny * step.backOffset, pixel)) {
                outRow[x] = shaded(pixel, step.backShade);
            } else if (pageAt(px + nx * step.frontOffset, rowFromTop - ny * step.frontOffset, pixel)) {
                outRow[x] = shaded(pixel, step.frontShade);
            } else if (beneathRow) {
                outRow[x] = beneathRow[x];
            } else {
                return false;
            }
        }
        if (!beneathRow && curlEnd < width) {
            return false; // the shadow and what lies past it show the picture beneath
        }
        for (int x = curlEnd; x < shadowEnd; ++x) {
            float d = rowStart + (static_cast<float>(x) + 0.5f) * nx;
            int dark = static_cast<int>(static_cast<float>(shadowLevel) * (1 - (d - r) / (r * kShadowReach)));
            outRow[x] = shaded(beneathRow[x], 256 - std::clamp(dark, 0, 256));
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

SDL_Texture* PageTurnPictures::scene(SDL_Renderer* renderer, int width, int height) {
    useRenderer(renderer, width, height);
    return texture(scene_, SDL_TEXTUREACCESS_TARGET);
}

SDL_Texture* PageTurnPictures::frame(SDL_Renderer* renderer, int width, int height) {
    useRenderer(renderer, width, height);
    return texture(frame_, SDL_TEXTUREACCESS_STREAMING);
}

void drawPageTurn(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                  float progress, bool backwards) {
    Size view = renderer.viewSize();
    int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    SDL_Renderer* sdl = renderer.sdl();
    // Where the renderer writes the frame's pixels itself, each scene is drawn
    // into the frame and read from there (the turn's picture covers it after):
    // SDL would draw the scenes into its own pictures far slower. Elsewhere
    // the old scene is drawn into a target and read back first; then the new
    // one is drawn into the same target.
    const bool inTheFrame = renderer.drawsOwnPixels();
    SDL_Texture* live = inTheFrame ? nullptr : pictures.scene(sdl, w, h);
    SDL_Texture* frame = pictures.frame(sdl, w, h);
    auto justTheNewScene = [&] {
        renderer.clear({0, 0, 0, 255});
        incoming.visit(renderer, AffineTransform::identity(), 255);
        renderer.flush();
    };
    if ((!live && !inTheFrame) || !frame) {
        justTheNewScene();
        return;
    }
    bool drewOldScene = false;
    if (!pictures.stillDrawn()) {
        drawSceneInto(renderer, live, outgoing);
        if (!readPixels(sdl, live, pictures.stillPixels().data(), w * 4)) {
            justTheNewScene();
            return;
        }
        pictures.markStillDrawn();
        drewOldScene = true;
    }
    // Forwards the old scene is the page that turns away over the new one;
    // backwards the new scene is the page that turns back down over the old one.
    const PageCurl curl =
        pageCurlAt(easeInOut(std::clamp(backwards ? 1 - progress : progress, 0.0f, 1.0f)), w, h);
    void* pixels = nullptr;
    int pitch = 0;
    // At a turn's start the page still hides the whole new scene: the frame
    // is the page alone. The new scene's first drawing (the first use of its
    // pictures and texts) then waits for a frame that did not draw the old
    // one, unseen until the page shows some of it.
    bool pageAlone = false;
    if (!backwards) {
        if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) {
            justTheNewScene();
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
        justTheNewScene();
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
        justTheNewScene();
        return;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl, frame, nullptr, nullptr);
}

} // namespace engine
