// The web page's app icons: the game's wrapped candy and the girl's face on a
// full-bleed sky-blue ground. A phone may cut an app icon to a circle or a
// rounded square, so everything that matters stays inside the middle 70 %.
#include "PageIcons.h"

#include "Image.h"
#include "Palette.h"

#include <stdexcept>
#include <string>

namespace art {

namespace {

// Paints one of the book's drawings into `where`, scaled from its own size.
void paintAsset(cairo_t* cr, const AssetArt& asset, const Box& where) {
    cairo_save(cr);
    cairo_translate(cr, where.x, where.y);
    cairo_scale(cr, where.w / asset.width, where.h / asset.height);
    asset.draw(cr, Box{0, 0, static_cast<double>(asset.width), static_cast<double>(asset.height)});
    cairo_restore(cr);
}

const AssetArt& needed(const ArtBook& book, const std::string& name) {
    const AssetArt* asset = book.find(name);
    if (!asset)
        throw std::logic_error("the page icons need " + name);
    return *asset;
}

Image drawIcon(const ArtBook& book, int size) {
    Image image(size, size);
    cairo_t* cr = image.context();
    const double s = size;
    paint::radial(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, s, s); }, s * 0.5, s * 0.38, s * 0.75,
                  {{0.0, palette::sky.lighter(0.35)}, {0.6, palette::sky}, {1.0, palette::ocean}});
    paint::glow(cr, s * 0.5, s * 0.46, s * 0.36, palette::cream.withAlpha(0.55));
    paintAsset(cr, needed(book, "images/object_1.png"), Box::around(s * 0.5, s * 0.44, s * 0.62, s * 0.62));
    paintAsset(cr, needed(book, "images/head_girl_1.png"), Box::around(s * 0.62, s * 0.64, s * 0.3, s * 0.3));
    return image;
}

} // namespace

void writePageIcons(const ArtBook& book, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    for (int size : {192, 512})
        drawIcon(book, size).writePng(out / ("icon-" + std::to_string(size) + ".png"));
}

} // namespace art
