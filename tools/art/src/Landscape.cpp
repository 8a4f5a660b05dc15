/*
 * Draws the scenery of candy land with cairo, each piece built from simple paths whose measures
 * are fractions of one width, height or radius. The functions keep no state and do not call one
 * another. Within each, later paint covers earlier paint, so the order of calls decides what lies
 * in front. y grows downwards, so heights are subtracted from the foot.
 */
#include "Landscape.h"

#include "Palette.h"

#include <array>
#include <cmath>

namespace art::landscape {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;
namespace {
constexpr double pi = 3.14159265358979323846;
}

void cloud(cairo_t* cr, double cx, double cy, double w, double alpha) {
    auto path = [&](cairo_t* k) {
        shape::ellipse(k, cx, cy, w * 0.5, w * 0.17);
        shape::circle(k, cx - w * 0.18, cy - w * 0.1, w * 0.17);
        shape::circle(k, cx + w * 0.1, cy - w * 0.16, w * 0.22);
        shape::circle(k, cx + w * 0.32, cy - w * 0.04, w * 0.14);
    };
    // The gradient spans the whole shape: the tallest puff tops out at 0.16 + 0.22 = 0.38 of the
    // width above cy, and the ellipse ends 0.17 below it.
    paint::vertical(cr, path, cy - w * 0.4, cy + w * 0.17,
                    {{0.0, white.withAlpha(alpha)}, {1.0, lilac.lighter(0.6).withAlpha(alpha)}});
}

void lollipopTree(cairo_t* cr, double x, double y, double h, const Color& tone) {
    // `top` is the disc's centre, not its upper edge. With h = 100 the radius is 30, the centre
    // lies 70 above the foot and the disc reaches up to 100. The stick starts at that centre, so
    // the disc hides its upper end.
    const double r = h * 0.3, top = y - h + r;
    const Box stick{x - h * 0.035, top, h * 0.07, y - top};
    paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, stick, stick.w / 2); }, stick, cream,
                 {.line = h * 0.015, .shadow = 0.0, .gloss = 0.0});
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, x, y, h * 0.12, h * 0.03); }, ink.withAlpha(0.18));
    auto disc = [&](cairo_t* k) { shape::circle(k, x, top, r); };
    paint::candy(cr, disc, Box::around(x, top, 2 * r, 2 * r), tone, {.line = h * 0.02, .shadow = 0.0});
    paint::swirl(cr, disc, x, top, r, white.withAlpha(0.7), r * 0.2, 0.2, -1.1);
    paint::gloss(cr, disc, Box::around(x, top, 2 * r, 2 * r), 0.7);
    // The swirl and the gloss are painted over the disc, so its outline is stroked again on top of
    // them.
    paint::stroke(cr, disc, outlineOf(tone), h * 0.02);
}

void gumdropBush(cairo_t* cr, double x, double y, double w, const Color& tone) {
    auto path = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, x - w / 2, y);
        // A curve with both control points 0.75 w up rises to three quarters of that, about 0.56
        // w, which is the height of the box given to candy below.
        cairo_curve_to(k, x - w / 2, y - w * 0.75, x + w / 2, y - w * 0.75, x + w / 2, y);
        cairo_close_path(k);
    };
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, x, y, w * 0.55, w * 0.08); }, ink.withAlpha(0.15));
    paint::candy(cr, path, Box{x - w / 2, y - w * 0.56, w, w * 0.56}, tone,
                 {.line = w * 0.04, .shadow = 0.0});
    for (int i = 0; i < 4; ++i)
        paint::flat(
            cr,
            [&](cairo_t* k) {
                shape::circle(k, x - w * 0.25 + i * w * 0.16, y - w * (0.15 + (i % 2) * 0.14), w * 0.03);
            },
            white.withAlpha(0.7));
}

void candyCane(cairo_t* cr, double x, double y, double h) {
    const double t = h * 0.12, r = h * 0.18;
    auto cane = [&](cairo_t* k) {
        cairo_move_to(k, x, y);
        cairo_line_to(k, x, y - h + r);
        // With y downwards, the arc from pi to 2 pi runs over the top, from the stem to the hook's
        // outer side at x + 2r.
        cairo_arc(k, x + r, y - h + r, r, pi, 2 * pi);
        cairo_line_to(k, x + 2 * r, y - h + r * 1.6);
    };
    // Three strokes of one path: the widest leaves a rim of 0.02 h on both sides, white covers its
    // middle, and the dashes lay cherry stripes on the white.
    paint::stroke(cr, cane, outlineOf(cherry), t + h * 0.04);
    paint::stroke(cr, cane, white, t);
    cairo_save(cr);
    // The dash pattern is part of cairo's saved state, so the restore keeps it from later strokes.
    // Cairo copies the array, so a temporary is enough.
    cairo_set_dash(cr, std::array{t * 0.8, t * 0.8}.data(), 2, 0);
    paint::stroke(cr, cane, cherry, t);
    cairo_restore(cr);
}

void flower(cairo_t* cr, double cx, double cy, double r, const Color& petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * pi / 5;
        paint::flat(
            cr,
            [&](cairo_t* k) {
                shape::circle(k, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.5);
            },
            petals);
    }
    // The heart comes last, to cover the petals' inner ends.
    paint::flat(
        cr, [&](cairo_t* k) { shape::circle(k, cx, cy, r * 0.4); }, lemon);
}

void cupcakeHouse(cairo_t* cr, double x, double y, double w, const Color& icing) {
    const double h = w * 0.55;
    const Box cup{x - w * 0.4, y - h, w * 0.8, h};
    auto cupPath = [&](cairo_t* k) {
        shape::polygon(k, {{cup.x, cup.y},
                           {cup.right(), cup.y},
                           {cup.right() - w * 0.06, cup.bottom()},
                           {cup.x + w * 0.06, cup.bottom()}});
    };
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, x, y, w * 0.5, w * 0.07); }, ink.withAlpha(0.18));
    paint::candy(cr, cupPath, cup, biscuit, {.line = w * 0.025, .shadow = 0.0, .gloss = 0.0});
    paint::clipped(cr, cupPath, [&] {
        // Starting at 1 and stopping at 5 leaves the cup's two edges free; with w = 100 the flutes
        // stand 13.3 apart.
        for (int i = 1; i < 6; ++i)
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, cup.x + cup.w * i / 6, cup.y);
                    cairo_line_to(k, cup.x + cup.w * i / 6, cup.bottom());
                },
                caramel, w * 0.02);
    });
    const Box door = Box{x - w * 0.08, y - h * 0.55, w * 0.16, h * 0.55};
    paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, door, w * 0.08); }, door, chocolate,
                 {.line = w * 0.02, .shadow = 0.0, .gloss = 0.0});
    auto top = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, cup.x - w * 0.08, cup.y + w * 0.02);
        // The icing's peak lies about 0.41 w above the rim, so the cherry centred at 0.42 w sits
        // on it.
        cairo_curve_to(k, cup.x - w * 0.1, cup.y - w * 0.55, cup.right() + w * 0.1, cup.y - w * 0.55,
                       cup.right() + w * 0.08, cup.y + w * 0.02);
        cairo_close_path(k);
    };
    paint::candy(cr, top, Box{cup.x - w * 0.1, cup.y - w * 0.42, cup.w + w * 0.2, w * 0.44}, icing,
                 {.line = w * 0.025, .shadow = 0.0});
    paint::candy(cr, [&](cairo_t* k) { shape::circle(k, x, cup.y - w * 0.42, w * 0.08); },
                 Box::around(x, cup.y - w * 0.42, w * 0.16, w * 0.16), cherry,
                 {.line = w * 0.02, .shadow = 0.0});
    const Color sprinkles[] = {lemon, sky, mint, white};
    for (int i = 0; i < 8; ++i)
        paint::flat(
            cr,
            [&](cairo_t* k) {
                // Two rows of four: i / 4 is an integer division, giving heights 0.08 w and 0.22
                // w.
                shape::circle(k, x - w * 0.3 + (i % 4) * w * 0.2, cup.y - w * (0.08 + (i / 4) * 0.14),
                              w * 0.025);
            },
            sprinkles[i % 4]);
}

} // namespace art::landscape
