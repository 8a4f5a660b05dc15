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

// Two offscreen pictures of the scenes, kept while the renderer stays the same.
struct SceneTargets {
    SDL_Renderer* owner = nullptr;
    int width = 0, height = 0;
    SDL_Texture* page = nullptr;
    SDL_Texture* beneath = nullptr;

    void prepare(SDL_Renderer* renderer, int w, int h) {
        if (owner == renderer && width == w && height == h && page && beneath) {
            return;
        }
        release();
        owner = renderer;
        width = w;
        height = h;
        page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        beneath = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(beneath, SDL_BLENDMODE_BLEND);
    }
    void release() {
        if (page) {
            SDL_DestroyTexture(page);
        }
        if (beneath) {
            SDL_DestroyTexture(beneath);
        }
        page = beneath = nullptr;
        owner = nullptr;
    }
};

SceneTargets& targets() {
    static SceneTargets instance;
    return instance;
}

void drawSceneInto(Renderer& renderer, SDL_Texture* target, Node& scene) {
    SDL_SetRenderTarget(renderer.sdl(), target);
    renderer.clear({0, 0, 0, 255});
    scene.visit(renderer, AffineTransform::identity(), 255);
    SDL_SetRenderTarget(renderer.sdl(), nullptr);
}

struct PageVertex {
    SDL_Vertex vertex;
    float lift;  // height above the table, for drawing order and shade
    bool curled; // past the fold line
};

// The flat part of the page: the rectangle cut by the fold line, drawn as a
// fan of triangles (a grid of axis-aligned quads shows seams in software).
std::vector<SDL_Vertex> flatPart(Size view, Vec2 normal, float fold) {
    const Vec2 corners[4] = {{0, 0}, {view.width, 0}, {view.width, view.height}, {0, view.height}};
    std::vector<Vec2> kept;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % 4];
        float da = a.x * normal.x + a.y * normal.y - fold, db = b.x * normal.x + b.y * normal.y - fold;
        if (da <= 0) {
            kept.push_back(a);
        }
        if ((da < 0) != (db < 0) && da != db) {
            kept.push_back(a + (b - a) * (da / (da - db)));
        }
    }
    std::vector<SDL_Vertex> triangles;
    auto vertex = [&](Vec2 p) {
        return SDL_Vertex{SDL_FPoint{p.x, view.height - p.y}, SDL_Color{255, 255, 255, 255},
                          SDL_FPoint{p.x / view.width, 1 - p.y / view.height}};
    };
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        triangles.push_back(vertex(kept[0]));
        triangles.push_back(vertex(kept[i]));
        triangles.push_back(vertex(kept[i + 1]));
    }
    return triangles;
}

float easeInOut(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

void drawPageTurn(Renderer& renderer, Node& outgoing, Node& incoming, float progress, bool backwards) {
    Size view = renderer.viewSize();
    int w = static_cast<int>(view.width), h = static_cast<int>(view.height);
    SceneTargets& t = targets();
    t.prepare(renderer.sdl(), w, h);
    if (!t.page || !t.beneath) {
        incoming.visit(renderer, AffineTransform::identity(), 255);
        return;
    }
    // Forwards the old scene is the page that turns away; backwards the new
    // scene is the page that turns back down.
    Node& page = backwards ? incoming : outgoing;
    Node& beneath = backwards ? outgoing : incoming;
    drawSceneInto(renderer, t.page, page);
    drawSceneInto(renderer, t.beneath, beneath);
    renderer.clear({0, 0, 0, 255});
    SDL_RenderCopy(renderer.sdl(), t.beneath, nullptr, nullptr);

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
        SDL_SetRenderDrawBlendMode(renderer.sdl(), SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer.sdl(), nullptr, band, 6, nullptr, 0);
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
    std::vector<SDL_Vertex> vertices = flatPart(view, normal, fold);
    vertices.reserve(vertices.size() + triangles.size() * 3);
    for (const Triangle& tri : triangles) {
        vertices.insert(vertices.end(), tri.corners, tri.corners + 3);
    }
    SDL_SetTextureBlendMode(t.page, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer.sdl(), t.page, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                       0);
    SDL_SetTextureBlendMode(t.page, SDL_BLENDMODE_BLEND);
}

} // namespace engine
