/*
 * Turns registered artworks into pictures and lays them out on two PNG sheets. The contact sheet
 * renders each asset to its own image and scales it into a ten-column grid, while the map sheet
 * joins the map parts in two columns and marks each level's place on them. Each sheet is painted
 * back to front on one cairo context, so the order of calls decides what stays visible, and the
 * PNG is written last.
 */
#include "Sheets.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

Image render(const AssetArt& asset) {
    Image image(asset.width, asset.height);
    cairo_t* cr = image.context();
    // A drawing may leave a transform, dash or source behind; the save and restore pair drops them
    // before the image is handed on.
    cairo_save(cr);
    asset.draw(cr, Box{0, 0, static_cast<double>(asset.width), static_cast<double>(asset.height)});
    cairo_restore(cr);
    return image;
}

namespace {

void checkerboard(cairo_t* cr, const Box& b) {
    const double square = 10;
    // Squares at the right and bottom edges are cut to what is left of the box: a width of 25
    // gives columns of 10, 10 and 5.
    for (int row = 0; row * square < b.h; ++row)
        for (int col = 0; col * square < b.w; ++col) {
            paint::set(cr, (row + col) % 2 ? Color::hex(0xd8d8d8) : Color::hex(0xf4f4f4));
            cairo_rectangle(cr, b.x + col * square, b.y + row * square, std::min(square, b.w - col * square),
                            std::min(square, b.h - row * square));
            cairo_fill(cr);
        }
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Centres the inked part of the text on x, while y is the baseline. With x 95, width 40 and
    // bearing 2 the pen starts at 73 and the ink runs from 75 to 115.
    cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing, y);
    paint::set(cr, palette::ink);
    cairo_show_text(cr, text.c_str());
}

// Draws `image` scaled to fit `frame`, centred.
void placeFitted(cairo_t* cr, const Image& image, const Box& frame) {
    // The smaller ratio keeps the whole picture inside. Small pictures are enlarged too: 160 by
    // 160 in a 170 frame gets scale 1.0625.
    const double scale = std::min(frame.w / image.width(), frame.h / image.height());
    const double w = image.width() * scale, h = image.height() * scale;
    cairo_save(cr);
    cairo_translate(cr, frame.cx() - w / 2, frame.cy() - h / 2);
    cairo_scale(cr, scale, scale);
    // cairo ties a source to the transform in force when it is set, so this must follow the
    // translate and scale. The filter belongs to that source and must come after it.
    cairo_set_source_surface(cr, image.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

void writeContactSheet(const ArtBook& book, const std::filesystem::path& file) {
    const int columns = 10, cellW = 190, cellH = 215, thumb = 170;
    const int count = static_cast<int>(book.all().size());
    // Rounds up, so 23 assets take 3 rows. An empty book gives no rows and a blank strip 10 pixels
    // high.
    const int rows = (count + columns - 1) / columns;
    Image sheet(columns * cellW, rows * cellH + 10);
    cairo_t* cr = sheet.context();
    paint::set(cr, palette::white);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const AssetArt& asset = book.all()[i];
        const Box cell{static_cast<double>((i % columns) * cellW), static_cast<double>((i / columns) * cellH),
                       static_cast<double>(cellW), static_cast<double>(cellH)};
        const Box frame{cell.x + (cellW - thumb) / 2.0, cell.y + 8, static_cast<double>(thumb),
                        static_cast<double>(thumb)};
        checkerboard(cr, frame);
        placeFitted(cr, render(asset), frame);
        std::string name = asset.name;
        if (const auto slash = name.find("images/"); slash == 0)
            name = name.substr(7);
        label(cr, cell.cx(), frame.bottom() + 15, name, 11);
        label(cr, cell.cx(), frame.bottom() + 29,
              std::to_string(asset.width) + " x " + std::to_string(asset.height), 9);
    }
    sheet.writePng(file);
}

void writeMapSheet(const ArtBook& book, const std::vector<MapSpot>& levels,
                   const std::filesystem::path& file) {
    // Two columns: parts 1 to 4 on the left, 5 to 8 on the right, each
    // column read from the bottom up as in the game.
    const double scale = 0.4, gap = 12;
    const int partW = 640, partH = 960, parts = 8, perColumn = 4;
    const double columnW = partW * scale, columnH = partH * scale * perColumn;
    Image sheet(static_cast<int>(2 * columnW + gap), static_cast<int>(columnH));
    cairo_t* cr = sheet.context();
    paint::set(cr, palette::white);
    cairo_paint(cr);
    auto origin = [&](int part) { // top-left corner of a part on the sheet
        // Part 1 lands in column 0, row 3 and part 4 in row 0; part 5 starts again at the bottom
        // of column 1.
        const int column = (part - 1) / perColumn, row = perColumn - 1 - (part - 1) % perColumn;
        return std::pair{column * (columnW + gap), row * partH * scale};
    };
    for (int part = 1; part <= parts; ++part) {
        // A part that is not in the book leaves its place white.
        const AssetArt* asset = book.find("images/WM/part" + std::to_string(part) + ".jpg");
        if (!asset)
            continue;
        const Image picture = render(*asset);
        const auto [x, y] = origin(part);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Rings where the game will put the level buttons (a ninth of the width).
    const double unit = partW * scale / 100.0, ring = 100.0 / 9 / 2 * unit;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Level y counts up from the bottom, 150 to a part. For y 200 the part is 2 and the ring
        // sits 300 - 200 = 100 units below that part's top, 256 sheet pixels. The clamp keeps y
        // 1200 on part 8.
        const int part = std::clamp(static_cast<int>(levels[i].y / 150.0) + 1, 1, parts);
        const auto [x0, y0] = origin(part);
        const double x = x0 + levels[i].x * unit, y = y0 + (150.0 * part - levels[i].y) * unit;
        paint::stroke(
            cr, [&](cairo_t* k) { shape::circle(k, x, y, ring); }, palette::cherry, 1.5);
        label(cr, x, y + 3, std::to_string(i + 1), 8);
    }
    sheet.writePng(file);
}

} // namespace art
