#include "engine/PageTurnEffect.h"

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr int kColumns = 48;
constexpr int kRows = 24;
// The fold runs slanted, so the page lifts from its lower right corner first.
constexpr float kSlant = 0.35f;

// Then back to where the frame was being drawn: the window, or the frame's
// own picture when the window shows it scaled.
void drawSceneInto(Renderer& renderer, SDL_Texture* target, Node& scene) {
    SDL_Texture* frame = SDL_GetRenderTarget(renderer.sdl());
    SDL_SetRenderTarget(renderer.sdl(), target);
    renderer.clear({0, 0, 0, 255});
    scene.visit(renderer, AffineTransform::identity(), 255);
    SDL_SetRenderTarget(renderer.sdl(), frame);
}

struct PageVertex {
    SDL_Vertex vertex;
    float lift;  // height above the table, for drawing order and shade
    bool curled; // past the fold line
};

// The flat part of the page: what lies before the fold line, copied row by
// row (rows of the same length together) as it lies, the fastest copy there is.
void drawFlatPart(SDL_Renderer* renderer, SDL_Texture* page, Size view, Vec2 normal, float fold) {
    int width = static_cast<int>(view.width), height = static_cast<int>(view.height);
    auto rowLength = [&](int row) {
        float y = view.height - static_cast<float>(row) - 0.5f; // the row's centre, y up
        float x = (fold - y * normal.y) / normal.x;
        return std::clamp(static_cast<int>(std::lround(x)), 0, width);
    };
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(page, 255, 255, 255);
    for (int row = 0; row < height;) {
        int length = rowLength(row);
        int rows = 1;
        while (row + rows < height && rowLength(row + rows) == length) {
            ++rows;
        }
        if (length > 0) {
            SDL_Rect band{0, row, length, rows};
            SDL_RenderCopy(renderer, page, &band, &band);
        }
        row += rows;
    }
}

float easeInOut(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

PageTurnPictures::~PageTurnPictures() {
    release();
}

void PageTurnPictures::release() {
    if (page_) {
        SDL_DestroyTexture(page_);
    }
    if (still_) {
        SDL_DestroyTexture(still_);
    }
    page_ = still_ = nullptr;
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

SDL_Texture* PageTurnPictures::target(SDL_Texture*& slot) {
    if (!slot) {
        slot = SDL_CreateTexture(owner_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    }
    return slot;
}

SDL_Texture* PageTurnPictures::page(SDL_Renderer* renderer, int width, int height) {
    useRenderer(renderer, width, height);
    return target(page_);
}

SDL_Texture* PageTurnPictures::still(SDL_Renderer* renderer, int width, int height) {
    useRenderer(renderer, width, height);
    return target(still_);
}

void drawPageTurn(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                  float progress, bool backwards) {
    Size view = renderer.viewSize();
    int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    SDL_Renderer* sdl = renderer.sdl();
    // Forwards the old scene is the page that turns away; backwards the new
    // scene is the page that turns back down over the old one.
    SDL_Texture* still = pictures.still(sdl, w, h);
    SDL_Texture* page = backwards ? pictures.page(sdl, w, h) : still;
    if (!still || !page) {
        incoming.visit(renderer, AffineTransform::identity(), 255);
        return;
    }
    if (!pictures.stillDrawn()) {
        drawSceneInto(renderer, still, outgoing);
        pictures.markStillDrawn();
    }
    renderer.clear({0, 0, 0, 255});
    if (backwards) {
        drawSceneInto(renderer, page, incoming);
        SDL_SetTextureBlendMode(still, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, still, nullptr, nullptr);
    } else {
        incoming.visit(renderer, AffineTransform::identity(), 255);
    }

    float turned = easeInOut(std::clamp(backwards ? 1 - progress : progress, 0.0f, 1.0f));
    float length = std::sqrt(1 + kSlant * kSlant);
    Vec2 normal{1 / length, kSlant / length};
    float radius = view.width * 0.12f;
    float start = (view.width + kSlant * view.height) / length;
    float end = -radius * (1 + static_cast<float>(std::numbers::pi) / 2) - 2;
    float fold = start + (end - start) * turned;

    // Shadow the curl casts on the revealed scene.
    auto screen = [&](Vec2 p) { return SDL_FPoint{p.x, view.height - p.y}; };
    {
        Vec2 along{-normal.y, normal.x};
        float reach = view.width + view.height;
        Vec2 a = normal * (fold + radius), b = normal * (fold + radius * 2.2f);
        SDL_Color dark{0, 0, 0, static_cast<Uint8>(110 * std::sin(turned * std::numbers::pi))},
            clear{0, 0, 0, 0};
        SDL_Vertex band[6] = {
            {screen(a - along * reach), dark, {}},  {screen(b - along * reach), clear, {}},
            {screen(b + along * reach), clear, {}}, {screen(a - along * reach), dark, {}},
            {screen(b + along * reach), clear, {}}, {screen(a + along * reach), dark, {}},
        };
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, nullptr, band, 6, nullptr, 0);
    }

    // The page as a grid; every point past the fold wraps around a cylinder.
    std::vector<PageVertex> grid;
    grid.reserve((kColumns + 1) * (kRows + 1));
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            float u = static_cast<float>(column) / kColumns, v = static_cast<float>(row) / kRows;
            Vec2 p{u * view.width, (1 - v) * view.height};
            float past = p.x * normal.x + p.y * normal.y - fold;
            float lift = 0;
            float shade = 1;
            bool back = false;
            bool curled = past > 0;
            if (curled) {
                float angle = past / radius;
                Vec2 base = p - normal * past;
                if (angle < static_cast<float>(std::numbers::pi)) {
                    p = base + normal * (radius * std::sin(angle));
                    lift = radius * (1 - std::cos(angle));
                    back = angle > static_cast<float>(std::numbers::pi) / 2;
                    shade = back ? 0.78f + 0.1f * std::sin(angle) : 1 - 0.35f * std::sin(angle);
                } else {
                    p = base - normal * (past - radius * static_cast<float>(std::numbers::pi));
                    lift = 2 * radius;
                    back = true;
                    shade = 0.78f;
                }
            }
            auto level = static_cast<Uint8>(std::clamp(shade * 255, 0.0f, 255.0f));
            // The back of the page shows its picture mirrored and dimmer, as through paper.
            SDL_Color colour{level, level, level, 255};
            grid.push_back({SDL_Vertex{screen(p), colour, SDL_FPoint{u, v}}, lift, curled});
        }
    }

    struct Triangle {
        SDL_Vertex corners[3];
        float lift;
    };
    std::vector<Triangle> triangles;
    triangles.reserve(kColumns * kRows * 2);
    auto at = [&](int column, int row) -> const PageVertex& {
        return grid[static_cast<std::size_t>(row * (kColumns + 1) + column)];
    };
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const PageVertex& a = at(column, row);
            const PageVertex& b = at(column + 1, row);
            const PageVertex& c = at(column, row + 1);
            const PageVertex& d = at(column + 1, row + 1);
            if (!a.curled && !b.curled && !c.curled && !d.curled) {
                continue; // lies flat: drawn with the flat part
            }
            triangles.push_back({{a.vertex, b.vertex, d.vertex}, (a.lift + b.lift + d.lift) / 3});
            triangles.push_back({{a.vertex, d.vertex, c.vertex}, (a.lift + d.lift + c.lift) / 3});
        }
    }
    // Lower parts of the page first, so the curl is drawn over the flat part.
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& x, const Triangle& y) { return x.lift < y.lift; });
    drawFlatPart(sdl, page, view, normal, fold);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.size() * 3);
    for (const Triangle& tri : triangles) {
        vertices.insert(vertices.end(), tri.corners, tri.corners + 3);
    }
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl, page, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

} // namespace engine
