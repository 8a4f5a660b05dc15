/*
 * Draws boards as PNG images with cairo, either one board with its cell numbers or a sheet of many
 * titled boards. Both entry points create an image surface, paint the background, call drawBoard
 * with a position and a cell size, and let save write the file. They return an empty string on
 * success and a message otherwise. Later drawing covers earlier, so the order inside drawBoard
 * decides what stays visible.
 */
#include "levels/Render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace levels {

namespace {

struct Rgb {
    double r, g, b;
};
// Candies take these in turn, by their place among the board's objects.
constexpr Rgb kCandyColours[4] = {
    {0.93, 0.27, 0.36}, {0.99, 0.62, 0.16}, {0.30, 0.72, 0.35}, {0.60, 0.36, 0.85}};

// Only sets the colour for what follows; the caller still has to fill, stroke or show text.
void fill(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void circle(cairo_t* cr, double x, double y, double r, Rgb c) {
    // Starts a fresh sub-path, as cairo_arc would otherwise draw a line to the circle from a
    // current point left by earlier text.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fill(cr, c);
    // Keeps the circle's path, so that the stroke below can outline it; the stroke then clears it.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    cairo_stroke(cr);
}

// Centres the inked box of the text, not its advance or baseline. With x = 50, a width of 10 and a
// bearing of 1, the text starts at 44 and its ink spans 45 to 55. The font must be set before
// measuring, since the extents depend on it.
void centredText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb c) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    fill(cr, c);
    cairo_show_text(cr, text.c_str());
}

// Draws the board with its top-left corner at (x, y) and cells of side s. Row 0 of the
// grid is the bottom row on screen, as the game shows it.
void drawBoard(cairo_t* cr, const Grid& g, const std::vector<int>& solution, double x, double y, double s,
               bool indices) {
    // Screen y grows downwards, so rows are flipped: with 5 rows, the centre of row 0 lies 4.5
    // cells below the top edge and that of row 4 half a cell below it.
    auto centre = [&](int cell, double& cx, double& cy) {
        cx = x + (g.col(cell) + 0.5) * s;
        cy = y + (g.rows - 1 - g.row(cell) + 0.5) * s;
    };
    // Counts candies and bonus cells alike, in cell order. A candy, a bonus and a candy make the
    // second candy use colour 2, not 1.
    int object = 0;
    for (int i = 0; i < g.size(); ++i) {
        const int v = g.cells[static_cast<std::size_t>(i)];
        const double cx0 = x + g.col(i) * s, cy0 = y + (g.rows - 1 - g.row(i)) * s;
        double cx, cy;
        centre(i, cx, cy);
        if (v == kBrick) {
            cairo_rectangle(cr, cx0, cy0, s, s);
            fill(cr, {0.55, 0.30, 0.20});
            cairo_fill(cr);
            cairo_set_source_rgba(cr, 0.85, 0.75, 0.65, 0.9);
            cairo_set_line_width(cr, std::max(1.0, s * 0.04));
            // Three lines part the brick into four courses. The upright joints below alternate
            // between three quarters and one quarter of the width, and one stroke draws them all.
            for (int k = 1; k < 4; ++k) {
                cairo_move_to(cr, cx0, cy0 + k * s / 4);
                cairo_line_to(cr, cx0 + s, cy0 + k * s / 4);
            }
            for (int k = 0; k < 4; ++k) {
                const double off = (k % 2 ? 0.25 : 0.75) * s;
                cairo_move_to(cr, cx0 + off, cy0 + k * s / 4);
                cairo_line_to(cr, cx0 + off, cy0 + (k + 1) * s / 4);
            }
            cairo_stroke(cr);
            continue;
        }
        cairo_rectangle(cr, cx0, cy0, s, s);
        fill(cr, ((g.row(i) + g.col(i)) % 2) ? Rgb{1.0, 0.93, 0.80} : Rgb{1.0, 0.85, 0.88});
        cairo_fill(cr);
        if (v == kCandy) {
            circle(cr, cx, cy, s * 0.28, kCandyColours[object % 4]);
        } else if (v == kBonus) {
            circle(cr, cx, cy, s * 0.26, {1.0, 0.82, 0.15});
            centredText(cr, "1", cx, cy, s * 0.3, {0.55, 0.35, 0.0});
        } else if (v == kDoubleBonus) {
            // The second disc overlaps the first and carries the number, so it has to be drawn
            // after it.
            circle(cr, cx - s * 0.09, cy + s * 0.06, s * 0.22, {1.0, 0.82, 0.15});
            circle(cr, cx + s * 0.09, cy - s * 0.06, s * 0.22, {1.0, 0.82, 0.15});
            centredText(cr, "2", cx + s * 0.09, cy - s * 0.06, s * 0.26, {0.55, 0.35, 0.0});
        }
        if (v == kCandy || v == kBonus || v == kDoubleBonus)
            ++object;
    }
    // Drawn after the cells, whose fills would otherwise cover the inner half of the frame's line.
    cairo_rectangle(cr, x, y, s * g.cols, s * g.rows);
    cairo_set_source_rgb(cr, 0.35, 0.22, 0.15);
    cairo_set_line_width(cr, std::max(1.0, s * 0.06));
    cairo_stroke(cr);

    // Fewer than two cells make no line, so an empty solution draws the bare board. The line is
    // translucent and leaves the candies under it visible.
    if (solution.size() >= 2) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (std::size_t i = 0; i < solution.size(); ++i) {
            double cx, cy;
            centre(solution[i], cx, cy);
            if (i == 0)
                cairo_move_to(cr, cx, cy);
            else
                cairo_line_to(cr, cx, cy);
        }
        cairo_set_source_rgba(cr, 0.10, 0.45, 0.95, 0.55);
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke(cr);
    }
    // The boy and the girl come after the path, so that their discs cover its two ends.
    double bx, by, gx, gy;
    centre(g.start, bx, by);
    centre(g.goal, gx, gy);
    circle(cr, bx, by, s * 0.34, {0.20, 0.50, 0.95});
    centredText(cr, "B", bx, by, s * 0.36, {1, 1, 1});
    circle(cr, gx, gy, s * 0.34, {0.95, 0.40, 0.70});
    centredText(cr, "G", gx, gy, s * 0.36, {1, 1, 1});
    // The numbers are the grid's own cell indices, so 0 is at the bottom left. They sit in each
    // cell's top left corner, clear of its centre.
    if (indices) {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, s * 0.18);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.9);
        for (int i = 0; i < g.size(); ++i) {
            cairo_move_to(cr, x + g.col(i) * s + s * 0.06, y + (g.rows - 1 - g.row(i)) * s + s * 0.2);
            cairo_show_text(cr, std::to_string(i).c_str());
        }
    }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo's create calls return an object in an error state, never null, so a surface that could not
// be made is reported here, when writing it fails.
std::string save(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    const cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    return st == CAIRO_STATUS_SUCCESS ? std::string{}
                                      : ("cannot write " + path + ": " + cairo_status_to_string(st));
}

} // namespace

std::string renderLevel(const Grid& grid, const std::vector<int>& solution, const std::string& pngPath,
                        int cellPixels) {
    // The margin is added on both sides: with cells of 60 pixels it is 20, and a board of 5 by 5
    // makes an image of 340 by 340.
    const int margin = cellPixels / 3;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, grid.cols * cellPixels + 2 * margin,
                                               grid.rows * cellPixels + 2 * margin),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.98, 0.96, 0.92);
    cairo_paint(cr.get());
    drawBoard(cr.get(), grid, solution, margin, margin, cellPixels, true);
    return save(surface.get(), pngPath);
}

std::string renderSheet(const std::vector<SheetEntry>& entries, const std::string& pngPath, int columns,
                        int boxPixels) {
    // With no entries the sheet would have no rows and so no height.
    if (entries.empty())
        return "nothing to draw";
    // Keeps at least one column for the divisions below, and no more than there are entries, so
    // that a short list leaves no empty columns.
    columns = std::max(1, std::min(columns, static_cast<int>(entries.size())));
    // Rounds up, so that a partly filled last row gets its space: 7 entries in 3 columns need 3
    // rows.
    const int rowsOfBoxes = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int title = boxPixels / 7;
    const int cellW = boxPixels, cellH = boxPixels + title;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cellW, rowsOfBoxes * cellH),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.98, 0.96, 0.92);
    cairo_paint(cr.get());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const double ox = static_cast<double>(i % static_cast<std::size_t>(columns)) * cellW;
        const double oy = static_cast<double>(i / static_cast<std::size_t>(columns)) * cellH;
        centredText(cr.get(), e.title, ox + cellW / 2.0, oy + title * 0.6, title * 0.62, {0.25, 0.15, 0.1});
        // The longer side takes nine tenths of the box and the board is centred in what is left.
        // In a box of 200, a board of 6 rows and 9 columns gets cells of 20, with 10 free on the
        // left and right and 40 above and below.
        const double inner = boxPixels * 0.9;
        const double s = inner / std::max(e.grid.rows, e.grid.cols);
        const double bx = ox + (cellW - s * e.grid.cols) / 2;
        const double by = oy + title + (boxPixels - s * e.grid.rows) / 2;
        drawBoard(cr.get(), e.grid, e.solution, bx, by, s, false);
    }
    return save(surface.get(), pngPath);
}

} // namespace levels
