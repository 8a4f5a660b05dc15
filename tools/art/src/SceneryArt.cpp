// The play screen's background and the ground in front of the mascot.
#include "ArtBook.h"
#include "Landscape.h"
#include "Palette.h"
#include "Rng.h"

#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;

// A soft sky with clouds and far candy hills; kept pale so the board stands
// out in front of it.
void drawPlayBackground(cairo_t* cr, const Box& b) {
    paint::vertical(cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, b.y, b.w, b.h); }, b.y, b.bottom(),
                    {{0.0, sky.lighter(0.35)}, {0.55, sky.lighter(0.7)}, {1.0, bubblegum.lighter(0.6)}});
    // Sun glow in a corner.
    paint::glow(cr, b.w * 0.85, b.h * 0.08, b.w * 0.35, lemon.lighter(0.5).withAlpha(0.8));
    // One generator with a fixed seed feeds the clouds, trees and sparkles in turn, so changing a
    // loop count or adding a draw moves everything placed after it.
    Rng rng(21);
    for (int i = 0; i < 7; ++i)
        landscape::cloud(cr, rng.uniform(0, b.w), rng.uniform(b.h * 0.04, b.h * 0.5), rng.uniform(120, 220),
                         0.75);
    // Far hills.
    for (int layer = 0; layer < 2; ++layer) {
        // Layer 0 is the far, paler ridge and is painted first, so the nearer one overlaps it. At
        // a height of 960 the ridges sit around y 710 and 778.
        const double base = b.h * (0.74 + layer * 0.07);
        const Color tone = (layer == 0 ? mint : grass).lighter(0.45 - layer * 0.15);
        auto hills = [&](cairo_t* k) {
            cairo_move_to(k, b.x, b.bottom());
            for (int x = 0; x <= static_cast<int>(b.w); x += 8) {
                // The two sines together swing at most 58 pixels either side of the base line, and
                // the layer number shifts their phase so the ridges don't run parallel.
                const double y =
                    base - std::sin(x * 0.009 + layer * 2.0) * 40 - std::sin(x * 0.023 + layer) * 18;
                cairo_line_to(k, x, y);
            }
            cairo_line_to(k, b.right(), b.bottom());
            cairo_close_path(k);
        };
        paint::flat(cr, hills, tone);
    }
    for (int i = 0; i < 5; ++i)
        landscape::lollipopTree(cr, rng.uniform(0, b.w), b.h * rng.uniform(0.84, 0.9), rng.uniform(70, 110),
                                (i % 2 ? strawberry : grape).lighter(0.35));
    // Sparkles in the sky.
    for (int i = 0; i < 18; ++i)
        paint::sparkle(cr, rng.uniform(0, b.w), rng.uniform(0, b.h * 0.6), rng.uniform(4, 9),
                       white.withAlpha(0.7));
}

// Grass with a wavy top; everything above the waves is transparent.
void drawGround(cairo_t* cr, const Box& b) {
    // The returned path builder outlives this call's parameters, so it copies them instead of
    // referring to them.
    auto wave = [&](double amplitude, double offset, double phase) {
        return [=](cairo_t* k) {
            cairo_move_to(k, b.x, b.bottom());
            for (int x = 0; x <= static_cast<int>(b.w); x += 4)
                cairo_line_to(k, x,
                              offset + std::sin(x * 0.018 + phase) * amplitude +
                                  std::sin(x * 0.05) * amplitude * 0.3);
            cairo_line_to(k, b.right(), b.bottom());
            cairo_close_path(k);
        };
    };
    // The dark back wave stays at least about 2 pixels above the front one at every x, which
    // leaves an unbroken darker rim. Changing an offset, amplitude or phase can make the two
    // cross.
    paint::vertical(cr, wave(9, 30, 0.5), b.y, b.bottom(), {{0.0, grassDark}, {1.0, leaf.darker(0.2)}});
    paint::vertical(cr, wave(8, 44, 2.0), b.y, b.bottom(),
                    {{0.0, grass.lighter(0.2)}, {1.0, grass.darker(0.1)}});
    // This highlight repeats the front wave's formula with its numbers filled in (8 * 0.3 = 2.4),
    // so both must change together.
    paint::stroke(
        cr,
        [&](cairo_t* k) {
            for (int x = 0; x <= static_cast<int>(b.w); x += 4)
                cairo_line_to(k, x, 44 + std::sin(x * 0.018 + 2.0) * 8 + std::sin(x * 0.05) * 2.4);
        },
        white.withAlpha(0.45), 3);
    Rng rng(8);
    const Color petals[] = {white, bubblegum, lemon, lilac};
    // The front wave dips no lower than about y 54, so starting at 62 keeps the flower positions
    // on the grass.
    for (int i = 0; i < 22; ++i)
        landscape::flower(cr, rng.uniform(0, b.w), rng.uniform(62, b.h - 10), rng.uniform(5, 8),
                          petals[i % 4]);
    for (int i = 0; i < 60; ++i) {
        const double x = rng.uniform(0, b.w), y = rng.uniform(60, b.h);
        paint::stroke(
            cr,
            [&](cairo_t* k) {
                // The blade's lean and height are drawn while the path is being built. That works
                // because stroke builds its path once; a painter that builds it repeatedly would
                // get a different blade each time.
                cairo_move_to(k, x, y);
                cairo_line_to(k, x + rng.uniform(-3, 3), y - rng.uniform(5, 9));
            },
            leaf.darker(0.1).withAlpha(0.6), 2);
    }
}

} // namespace

void addSceneryArt(ArtBook& book) {
    // JPEG holds no transparency, so the sky gradient has to cover the whole box, while the ground
    // needs PNG for its clear upper edge.
    book.add("images/BG.jpg", 640, 960, drawPlayBackground);
    book.add("images/BG_2.png", 640, 110, drawGround);
}

} // namespace art
