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

// An outlined font is a font of its own: switching one font's outline on and
// off empties its glyph cache every time.
struct FontKey {
    std::string path;
    int size;
    int outline;
    bool operator<(const FontKey& other) const {
        // The numbers first: the paths of one game's fonts share a long start.
        return std::tie(size, outline, path) < std::tie(other.size, other.outline, other.path);
    }
};

std::map<FontKey, TTF_Font*>& fontCache() {
    static std::map<FontKey, TTF_Font*> cache;
    return cache;
}

// Where a font's name leads through the search paths. Every label asks for
// its font at each change; looking the file up on disk each time was most of
// the cost of building the map's hundred buttons. Only found fonts are kept,
// and only until the search paths change.
const std::string& fontPath(const std::string& name) {
    static std::map<std::string, std::string> found;
    static std::uint64_t generation = 0;
    if (generation != files().searchPathsGeneration()) {
        found.clear();
        generation = files().searchPathsGeneration();
    }
    if (auto known = found.find(name); known != found.end()) {
        return known->second;
    }
    std::string path = files().fullPathForFilename(name);
    if (path.empty()) {
        static const std::string none;
        return none;
    }
    return found.emplace(name, std::move(path)).first->second;
}

TTF_Font* openFont(const std::string& name, int size, int outline = 0) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return nullptr;
    }
    static std::set<std::string> reported;
    const std::string& path = fontPath(name);
    if (path.empty()) {
        if (reported.insert(name).second) {
            std::fprintf(stderr, "font %s: not found; its labels show nothing\n", name.c_str());
        }
        return nullptr;
    }
    FontKey key{path, size, outline};
    auto& cache = fontCache();
    if (auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font && reported.insert(name).second) {
        std::fprintf(stderr, "font %s: %s\n", name.c_str(), TTF_GetError());
    }
    if (font && outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    cache[key] = font;
    return font;
}

SDL_Surface* blankSurface(int w, int h) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, Texture::pixelFormat());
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
    if (surface->format->format == Texture::pixelFormat()) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Texture::pixelFormat(), 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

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

namespace {

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

// The text with its outline and shadow; null when there is nothing to draw.
// `outlined` is the same font with the look's outline (unused without one).
SDL_Surface* renderLook(TTF_Font* font, TTF_Font* outlined, const TextLook& look) {
    if (look.text.empty()) {
        return nullptr;
    }
    SDL_Surface* body = renderText(font, look.text, sdlColor(look.color), look.wrapWidth, look.align);
    if (body && look.outlineWidth > 0 && outlined) {
        SDL_Surface* outline =
            renderText(outlined, look.text, sdlColor(look.outlineColor), look.wrapWidth, look.align);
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
    const Uint32 alpha = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != 0) {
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

// The size renderLook gives, found without drawing; none when only drawing
// tells (text broken into lines). `font` has the look's outline, if any.
std::optional<SDL_Point> measureLook(TTF_Font* font, const TextLook& look) {
    if (look.text.empty()) {
        return SDL_Point{0, 0};
    }
    if (look.wrapWidth > 0 || look.text.find('\n') != std::string::npos) {
        return std::nullopt;
    }
    // The outlined text is the larger one and the body is drawn onto it.
    SDL_Point size{0, 0};
    bool measured = TTF_SizeUTF8(font, look.text.c_str(), &size.x, &size.y) == 0;
    // A line of text is at least a line high, as the renderer draws it.
    size.y = std::max(size.y, TTF_FontLineSkip(font));
    if (!measured || size.x == 0) {
        return std::nullopt;
    }
    if (look.shadowColor) {
        size.x += static_cast<int>(std::abs(std::lround(look.shadowOffset.width)));
        size.y += static_cast<int>(std::abs(std::lround(look.shadowOffset.height)));
    }
    return size;
}

// Texts already drawn, shared by every label that shows the same text in the
// same look: a screen built again (the map after each level) draws none anew.
class RenderedTexts {
  public:
    struct Entry {
        Ptr<Texture> texture;
        Rect ink;
    };
    const Entry* find(const std::string& key) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            return nullptr;
        }
        found->second.lastUse = ++uses_;
        return &found->second.entry;
    }
    void add(const std::string& key, Entry entry) {
        std::size_t bytes = entry.texture ? static_cast<std::size_t>(entry.texture->width()) *
                                                static_cast<std::size_t>(entry.texture->height()) * 4
                                          : 0;
        bytes_ += bytes;
        entries_[key] = Kept{std::move(entry), bytes, ++uses_};
        while (bytes_ > kBudget && entries_.size() > 1) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->second.lastUse < oldest->second.lastUse) {
                    oldest = it;
                }
            }
            bytes_ -= oldest->second.bytes;
            entries_.erase(oldest);
        }
    }
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }

  private:
    // Enough for every text of a few screens; labels still showing an
    // evicted text keep its picture themselves.
    static constexpr std::size_t kBudget = 8u << 20;
    struct Kept {
        Entry entry;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    std::map<std::string, Kept> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

RenderedTexts& renderedTexts() {
    static RenderedTexts instance;
    return instance;
}

} // namespace

void closeAllFonts() {
    for (auto& [key, font] : fontCache()) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    fontCache().clear();
    renderedTexts().clear();
}

const std::string& builtInFontFile() {
    static const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return file;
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
    label->relayout();
    return label;
}

void Label::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void Label::setTextColor(Color4B color) {
    if (!(color == textColor_)) {
        textColor_ = color;
        relayout();
    }
}

void Label::enableOutline(Color4B color, int width) {
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    relayout();
}

void Label::enableShadow(Color4B color, Size offset, int) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadow_ = true;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (!(dimensions_ == Size(width, height))) {
        dimensions_ = {width, height};
        relayout();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != hAlignment_) {
        hAlignment_ = alignment;
        relayout();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != vAlignment_) {
        vAlignment_ = alignment;
        relayout();
    }
}

TextLook Label::look() const {
    return TextLook{text_,
                    textColor_,
                    outlineColor_,
                    outlineWidth_,
                    shadow_ ? std::optional<Color4B>(shadowColor_) : std::nullopt,
                    shadowOffset_,
                    static_cast<int>(dimensions_.width),
                    hAlignment_};
}

void Label::relayout() {
    // Its text or look changed (whether its size did or not).
    markFrameChanged();
    int size = std::max(1, static_cast<int>(std::lround(fontSize_)));
    TTF_Font* font = openFont(fontFile_, size, outlineWidth_);
    fontFound_ = font != nullptr;
    const TextLook textLook = look();
    std::optional<SDL_Point> text = font ? measureLook(font, textLook) : SDL_Point{0, 0};
    if (!text) {
        // Lines broken by the renderer: only drawing them tells their size.
        renderedFontSize_ = size;
        drawText();
        return;
    }
    // Too wide for its space: try the size that the overflow suggests, then
    // smaller ones, since glyph widths do not scale exactly with the size.
    const bool fitsAnyWidth = maxWidth_ <= 0 || dimensions_.width > 0;
    while (text && !fitsAnyWidth && static_cast<float>(text->x) > maxWidth_ && size > 1) {
        int suggested =
            static_cast<int>(std::floor(static_cast<float>(size) * maxWidth_ / static_cast<float>(text->x)));
        size = std::max(1, std::min(size - 1, suggested));
        font = openFont(fontFile_, size, outlineWidth_);
        text = font ? measureLook(font, textLook) : SDL_Point{0, 0};
    }
    renderedFontSize_ = size;
    SDL_Point measured = text.value_or(SDL_Point{0, 0});
    Size box{dimensions_.width > 0 ? std::ceil(dimensions_.width) : static_cast<float>(measured.x),
             dimensions_.height > 0 ? std::ceil(dimensions_.height) : static_cast<float>(measured.y)};
    setContentSize(box);
    // The pixels are drawn when they are first needed, once for all the
    // changes made until then.
    texture_.reset();
    inkBox_ = {};
    drawn_ = box.width == 0 && box.height == 0;
    markBoxMayChange(); // until drawn, it may still draw outside that box
}

std::string Label::renderedTextKey() const {
    const char separator = '\x1f';
    std::string key = files().fullPathForFilename(fontFile_);
    auto add = [&](auto... values) { ((key += separator, key += std::to_string(values)), ...); };
    add(renderedFontSize_, textColor_.r, textColor_.g, textColor_.b, textColor_.a, outlineWidth_);
    if (outlineWidth_ > 0) {
        add(outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a);
    }
    add(shadow_ ? 1 : 0);
    if (shadow_) {
        add(shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a, std::lround(shadowOffset_.width),
            std::lround(shadowOffset_.height));
    }
    add(dimensions_.width, dimensions_.height, static_cast<int>(hAlignment_), static_cast<int>(vAlignment_));
    key += separator;
    key += text_;
    return key;
}

void Label::drawText() const {
    drawn_ = true;
    const_cast<Label&>(*this).markBoxMayChange(); // it draws within its box from now on
    const std::string key = renderedTextKey();
    if (const auto* kept = renderedTexts().find(key)) {
        texture_ = kept->texture;
        inkBox_ = kept->ink;
        // A wrapped text has no size until drawn: it takes the picture's.
        if (texture_) {
            const_cast<Label&>(*this).setContentSize(texture_->getContentSize());
        }
        return;
    }
    ++renderCount_;
    TTF_Font* font = openFont(fontFile_, renderedFontSize_);
    TTF_Font* outlined = outlineWidth_ > 0 ? openFont(fontFile_, renderedFontSize_, outlineWidth_) : nullptr;
    SDL_Surface* body = font ? renderLook(font, outlined, look()) : nullptr;
    int textW = body ? body->w : 0;
    int textH = body ? body->h : 0;
    int boxW = dimensions_.width > 0 ? static_cast<int>(std::ceil(dimensions_.width)) : textW;
    int boxH = dimensions_.height > 0 ? static_cast<int>(std::ceil(dimensions_.height)) : textH;
    Label& self = const_cast<Label&>(*this); // the size follows what was drawn
    if (!body && boxW == 0 && boxH == 0) {
        texture_.reset();
        inkBox_ = {};
        self.setContentSize({0, 0});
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
    texture_ = Texture::createFromSurface(box, {});
    renderedTexts().add(key, {texture_, inkBox_});
    // The measured size and the drawn one agree; should a font ever surprise,
    // the drawn one wins, so the picture is never squeezed.
    self.setContentSize({static_cast<float>(boxW), static_cast<float>(boxH)});
}

Rect Label::getInkBox() const {
    if (!drawn_) {
        drawText();
    }
    return inkBox_;
}

void Label::setMaxWidth(float width) {
    width = std::max(0.0f, width);
    if (width != maxWidth_) {
        maxWidth_ = width;
        relayout();
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!drawn_) {
        drawText();
    }
    if (!texture_) {
        return;
    }
    Color3B tint = getColor();
    Rect whole(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
    renderer.drawContent(world, getContentSize(), *texture_, whole, {tint.r, tint.g, tint.b, opacity});
}

} // namespace engine
