#include "engine/Label.h"

#include "engine/FileUtils.h"
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace engine {

namespace {

struct FontKey {
    std::string path;
    int size;
    // Spelled out: the browser toolchain's std::string has no <=>.
    bool operator<(const FontKey& other) const {
        return std::tie(path, size) < std::tie(other.path, other.size);
    }
};

std::map<FontKey, TTF_Font*>& fontCache() {
    static std::map<FontKey, TTF_Font*> cache;
    return cache;
}

TTF_Font* openFont(const std::string& name, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return nullptr;
    }
    static std::set<std::string> reported;
    std::string path = files().fullPathForFilename(name);
    if (path.empty()) {
        if (reported.insert(name).second) {
            std::fprintf(stderr, "font %s: not found; its labels show nothing\n", name.c_str());
        }
        return nullptr;
    }
    FontKey key{path, size};
    auto& cache = fontCache();
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && reported.insert(name).second) {
        std::fprintf(stderr, "font %s: %s\n", name.c_str(), TTF_GetError());
    }
    cache[key] = font;
    return font;
}

SDL_Surface* blankSurface(int w, int h) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    }
    return surface;
}

// Copies `source` onto `target` at (x, y) with alpha blending, keeping the
// target's transparency where nothing is drawn.
void blendOnto(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    if (!source || !target) {
        return;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_Rect where{x, y, source->w, source->h};
    SDL_BlitSurface(source, nullptr, target, &where);
}

SDL_Surface* renderText(TTF_Font* font, const std::string& text, SDL_Color color, int wrapWidth,
                        TextHAlignment align) {
    int wrapped = align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                  : align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT;
    TTF_SetFontWrappedAlign(font, wrapped);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color,
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// What a label draws, apart from the font and its size.
struct TextLook {
    const std::string& text;
    Color4B color;
    Color4B outlineColor;
    int outlineWidth;
    std::optional<Color4B> shadowColor;
    Size shadowOffset;
    int wrapWidth;
    TextHAlignment align;
};

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// The text with its outline and shadow; null when there is nothing to draw.
SDL_Surface* renderLook(TTF_Font* font, const TextLook& look) {
    if (look.text.empty()) {
        return nullptr;
    }
    SDL_Surface* body = renderText(font, look.text, sdlColor(look.color), look.wrapWidth, look.align);
    if (body && look.outlineWidth > 0) {
        TTF_SetFontOutline(font, look.outlineWidth);
        SDL_Surface* outline =
            renderText(font, look.text, sdlColor(look.outlineColor), look.wrapWidth, look.align);
        TTF_SetFontOutline(font, 0);
        if (outline) {
            blendOnto(body, outline, look.outlineWidth, look.outlineWidth);
            SDL_FreeSurface(body);
            body = outline;
        }
    }
    if (body && look.shadowColor) {
        int dx = static_cast<int>(std::lround(look.shadowOffset.width));
        int dy = static_cast<int>(std::lround(-look.shadowOffset.height)); // y up in the game, down in pixels
        SDL_Surface* shade =
            renderText(font, look.text, sdlColor(*look.shadowColor), look.wrapWidth, look.align);
        SDL_Surface* both = blankSurface(body->w + std::abs(dx), body->h + std::abs(dy));
        if (shade && both) {
            blendOnto(shade, both, std::max(0, dx), std::max(0, dy));
            blendOnto(body, both, std::max(0, -dx), std::max(0, -dy));
            SDL_FreeSurface(body);
            body = both;
            both = nullptr;
        }
        SDL_FreeSurface(shade);
        SDL_FreeSurface(both);
    }
    return body;
}

// The smallest rectangle around every pixel that is not fully transparent,
// in node coordinates (y up from the bottom of the surface).
Rect inkBoxOf(SDL_Surface* surface) {
    if (!surface || SDL_MUSTLOCK(surface)) {
        return {};
    }
    int minX = surface->w, minY = surface->h, maxX = -1, maxY = -1;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[4 * x + 3] != 0) { // RGBA32 keeps alpha in the fourth byte
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {};
    }
    return Rect(static_cast<float>(minX), static_cast<float>(surface->h - 1 - maxY),
                static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
}

} // namespace

void closeAllFonts() {
    for (auto& [key, font] : fontCache()) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    fontCache().clear();
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Ptr<Label> label(new Label());
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->render();
    return label;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setTextColor(Color4B color) {
    if (!(color == textColor_)) {
        textColor_ = color;
        render();
    }
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    render();
}

void Label::enableShadow(Color4B color, Size offset, int) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadow_ = true;
    render();
}

void Label::setDimensions(float width, float height) {
    if (!(dimensions_ == Size(width, height))) {
        dimensions_ = {width, height};
        render();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != hAlignment_) {
        hAlignment_ = alignment;
        render();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != vAlignment_) {
        vAlignment_ = alignment;
        render();
    }
}

void Label::render() {
    ++renderCount_;
    int size = std::max(1, static_cast<int>(std::lround(fontSize_)));
    TTF_Font* font = openFont(fontFile_, size);
    fontFound_ = font != nullptr;
    TextLook look{text_,
                  textColor_,
                  outlineColor_,
                  outlineWidth_,
                  shadow_ ? std::optional<Color4B>(shadowColor_) : std::nullopt,
                  shadowOffset_,
                  static_cast<int>(dimensions_.width),
                  hAlignment_};
    SDL_Surface* body = font ? renderLook(font, look) : nullptr;
    // Too wide for its space: try the size that the overflow suggests, then
    // smaller ones, since glyph widths do not scale exactly with the size.
    const bool fitsAnyWidth = maxWidth_ <= 0 || dimensions_.width > 0;
    while (body && !fitsAnyWidth && static_cast<float>(body->w) > maxWidth_ && size > 1) {
        int suggested =
            static_cast<int>(std::floor(static_cast<float>(size) * maxWidth_ / static_cast<float>(body->w)));
        size = std::max(1, std::min(size - 1, suggested));
        SDL_FreeSurface(body);
        font = openFont(fontFile_, size);
        body = font ? renderLook(font, look) : nullptr;
    }
    renderedFontSize_ = size;

    int textW = body ? body->w : 0;
    int textH = body ? body->h : 0;
    int boxW = dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width)) : textW;
    int boxH = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textH;
    if (!body && boxW == 0 && boxH == 0) {
        setContentSize({0, 0});
        inkBox_ = {};
        texture_.reset();
        return;
    }
    SDL_Surface* box = blankSurface(boxW, boxH);
    if (body && box) {
        int x = hAlignment_ == TextHAlignment::Center  ? (boxW - textW) / 2
                : hAlignment_ == TextHAlignment::Right ? boxW - textW
                                                       : 0;
        int y = vAlignment_ == TextVAlignment::Center   ? (boxH - textH) / 2
                : vAlignment_ == TextVAlignment::Bottom ? boxH - textH
                                                        : 0;
        SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_NONE);
        SDL_Rect where{x, y, textW, textH};
        SDL_BlitSurface(body, nullptr, box, &where);
    }
    SDL_FreeSurface(body);
    inkBox_ = inkBoxOf(box);
    if (!texture_) {
        texture_ = Texture::createFromSurface(box, {});
    } else {
        texture_->replaceSurface(box);
    }
    setContentSize({static_cast<float>(boxW), static_cast<float>(boxH)});
}

void Label::setMaxWidth(float width) {
    width = std::max(0.0f, width);
    if (width != maxWidth_) {
        maxWidth_ = width;
        render();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!texture_) {
        return;
    }
    Color3B tint = getColor();
    Rect whole(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    renderer.drawContent(world, getContentSize(), *texture_, whole, {tint.r, tint.g, tint.b, opacity});
}

} // namespace engine
