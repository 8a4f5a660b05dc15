// Everything the finger presses: round candy buttons with white symbols,
// the item tiles, level buttons, stars, the buy and video buttons, the volume
// knobs and the pieces of the volume bar.
#include "ArtBook.h"
#include "Palette.h"

#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;
constexpr double pi = 3.14159265358979323846;

// --- Symbols, each drawn into a square box -------------------------------

void playSymbol(cairo_t* k, const Box& s) {
    // The triangle spans 0.3 to 0.84 of the width, so its centre of mass lies at (0.3 + 0.84 +
    // 0.3) / 3 = 0.48 and it looks centred; centring its bounding box instead would make it seem
    // pushed to the left.
    shape::polygon(k, {{s.x + s.w * 0.3, s.y + s.h * 0.18},
                       {s.x + s.w * 0.84, s.cy()},
                       {s.x + s.w * 0.3, s.y + s.h * 0.82}});
}

void nextSymbol(cairo_t* k, const Box& s) {
    shape::polygon(k, {{s.x + s.w * 0.18, s.y + s.h * 0.2},
                       {s.x + s.w * 0.66, s.cy()},
                       {s.x + s.w * 0.18, s.y + s.h * 0.8}});
    // The bar starts 0.02 of the width past the triangle's tip. drawSymbol's outline reaches 0.035
    // beyond each edge, so this narrow gap is filled with the outline colour and keeps tip and bar
    // apart.
    shape::roundedRect(k, {s.x + s.w * 0.68, s.y + s.h * 0.2, s.w * 0.15, s.h * 0.6}, s.w * 0.05);
}

// A ring of arrow: an arc of `sweep` degrees ending in an arrow head.
void arrowArc(cairo_t* k, double cx, double cy, double r, double thick, double from, double sweep) {
    // Angles are in degrees from the right-hand side and grow clockwise on screen, because cairo's
    // y axis points down. The sweep must be positive: cairo_arc adds full turns to an end angle
    // smaller than its start, and the head below points towards growing angles.
    const double a0 = from * pi / 180, a1 = (from + sweep) * pi / 180;
    cairo_new_sub_path(k);
    // Out along the outer radius and back along the inner one, which makes the band a single
    // closed outline that can be both filled and stroked.
    cairo_arc(k, cx, cy, r + thick / 2, a0, a1);
    cairo_arc_negative(k, cx, cy, r - thick / 2, a1, a0);
    cairo_close_path(k);
    // Head at the end of the arc, pointing along the turn.
    const double hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1); // direction of travel
    const double nx = std::cos(a1), ny = std::sin(a1);
    const double len = thick * 1.35, wide = thick * 1.25;
    // The head's base sits 2 units back inside the band, so no seam shows between them. Its
    // corners are listed in the same turning direction as the band; listed the other way, the
    // overlap would cancel out under the winding rule and leave a slit.
    shape::polygon(k, {{hx + nx * wide - tx * 2, hy + ny * wide - ty * 2},
                       {hx + tx * len, hy + ty * len},
                       {hx - nx * wide - tx * 2, hy - ny * wide - ty * 2}});
}

void replaySymbol(cairo_t* k, const Box& s) {
    // Starts at -60 degrees, right of the top, and ends at 230, left of it, leaving a gap of 70
    // degrees. The head is 0.13 * 1.35 = 0.18 of the width long, which at radius 0.28 takes about
    // 32 degrees of that gap, so the tip stays clear of the tail.
    arrowArc(k, s.cx(), s.cy(), s.w * 0.28, s.w * 0.13, -60, 290);
}

void undoSymbol(cairo_t* k, const Box& s) {
    // A hook: from the right, round the top and back to the left.
    const double cx = s.cx() + s.w * 0.06, cy = s.cy() + s.h * 0.05, r = s.w * 0.26, t = s.w * 0.13;
    cairo_new_sub_path(k);
    // The half ring runs clockwise from the top, through the right, to the bottom, where the
    // straight bar takes over and leads left.
    cairo_arc(k, cx, cy, r + t / 2, -pi * 0.5, pi * 0.5);
    cairo_arc_negative(k, cx, cy, r - t / 2, pi * 0.5, -pi * 0.5);
    cairo_close_path(k);
    // The bar has the band's thickness and lies level with its lower end. The extra unit of width
    // carries it past the end of the arc, so that no hairline shows at the joint.
    cairo_rectangle(k, cx - s.w * 0.2, cy + r - t / 2, s.w * 0.2 + 1, t);
    const double hx = cx - s.w * 0.2, hy = cy + r;
    shape::polygon(k, {{hx + 2, hy - t * 1.25}, {hx - t * 1.35, hy}, {hx + 2, hy + t * 1.25}});
}

void restartSymbol(cairo_t* k, const Box& s) {
    // Two equal arcs half a turn apart, at 200 to 330 and 20 to 150 degrees. Each leaves 50
    // degrees before the other's tail, of which its arrow head takes about 29.
    arrowArc(k, s.cx(), s.cy(), s.w * 0.27, s.w * 0.11, 200, 130);
    arrowArc(k, s.cx(), s.cy(), s.w * 0.27, s.w * 0.11, 20, 130);
}

void homeSymbol(cairo_t* k, const Box& s) {
    shape::polygon(k, {{s.cx(), s.y + s.h * 0.16},
                       {s.x + s.w * 0.88, s.y + s.h * 0.52},
                       {s.x + s.w * 0.12, s.y + s.h * 0.52}});
    // The walls start at 0.48, above the roof's base at 0.52, so the two overlap instead of merely
    // touching. Roof, walls and chimney are all listed clockwise, which keeps the overlaps filled
    // under the winding rule.
    cairo_rectangle(k, s.x + s.w * 0.24, s.y + s.h * 0.48, s.w * 0.52, s.h * 0.36);
    cairo_rectangle(k, s.x + s.w * 0.66, s.y + s.h * 0.2, s.w * 0.1, s.h * 0.2);
}

void gearSymbol(cairo_t* k, const Box& s) {
    const double cx = s.cx(), cy = s.cy(), outer = s.w * 0.38, inner = s.w * 0.29;
    const int teeth = 8;
    cairo_new_sub_path(k);
    // Four points per tooth, two on the outer radius and then two on the inner: i = 0 and 1 give
    // the tooth's top, 2 and 3 the valley after it. Neighbouring points are 360 / 32 = 11.25
    // degrees apart, so tops, valleys and slanted flanks all take equal angles.
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * pi / (teeth * 4) + pi / (teeth * 4);
        const double r = ((i / 2) % 2 == 0) ? outer : inner;
        cairo_line_to(k, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(k);
    cairo_new_sub_path(k);
    // The hub is traced against the direction of the teeth, so the windings cancel and it stays
    // open. Drawn with cairo_arc it would be filled in.
    cairo_arc_negative(k, cx, cy, s.w * 0.13, 2 * pi, 0);
    cairo_close_path(k);
}

void trophySymbol(cairo_t* k, const Box& s) {
    const double cx = s.cx();
    cairo_new_sub_path(k);
    // Clockwise round the cup, stem and foot in one outline: the right side is traced downwards,
    // the left side back up as its mirror image.
    cairo_move_to(k, s.x + s.w * 0.26, s.y + s.h * 0.16);
    cairo_line_to(k, s.x + s.w * 0.74, s.y + s.h * 0.16);
    cairo_curve_to(k, s.x + s.w * 0.74, s.y + s.h * 0.5, s.x + s.w * 0.62, s.y + s.h * 0.58, cx + s.w * 0.06,
                   s.y + s.h * 0.6);
    cairo_line_to(k, cx + s.w * 0.06, s.y + s.h * 0.72);
    cairo_line_to(k, cx + s.w * 0.2, s.y + s.h * 0.72);
    cairo_line_to(k, cx + s.w * 0.2, s.y + s.h * 0.84);
    cairo_line_to(k, cx - s.w * 0.2, s.y + s.h * 0.84);
    cairo_line_to(k, cx - s.w * 0.2, s.y + s.h * 0.72);
    cairo_line_to(k, cx - s.w * 0.06, s.y + s.h * 0.72);
    cairo_line_to(k, cx - s.w * 0.06, s.y + s.h * 0.6);
    cairo_curve_to(k, s.x + s.w * 0.38, s.y + s.h * 0.58, s.x + s.w * 0.26, s.y + s.h * 0.5, s.x + s.w * 0.26,
                   s.y + s.h * 0.16);
    cairo_close_path(k);
    for (int side : {-1, 1}) {
        cairo_new_sub_path(k);
        // Each handle is a ring whose outer circle reaches under the cup. The hole, turning the
        // other way, ends at 0.19 + 0.065 = 0.255 of the width on the left, just short of the
        // cup's rim at 0.26; a larger hole would run into the cup and be partly filled there.
        cairo_arc(k, cx + side * s.w * 0.31, s.y + s.h * 0.3, s.w * 0.13, 0, 2 * pi);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, cx + side * s.w * 0.31, s.y + s.h * 0.3, s.w * 0.065, 2 * pi, 0);
    }
}

void podiumSymbol(cairo_t* k, const Box& s) {
    const double base = s.y + s.h * 0.82, w = s.w * 0.22;
    // The blocks share one base line and differ only in their tops. Their offsets of 0.55 and 1.55
    // block widths leave gaps of 0.05 block widths beside the middle one, narrow enough for the
    // outline to fill them as dividing lines.
    cairo_rectangle(k, s.cx() - w / 2, s.y + s.h * 0.4, w, base - (s.y + s.h * 0.4));
    cairo_rectangle(k, s.cx() - w * 1.55, s.y + s.h * 0.55, w, base - (s.y + s.h * 0.55));
    cairo_rectangle(k, s.cx() + w * 0.55, s.y + s.h * 0.64, w, base - (s.y + s.h * 0.64));
    shape::star(k, s.cx(), s.y + s.h * 0.24, s.w * 0.13, s.w * 0.06);
}

void noteSymbol(cairo_t* k, const Box& s) {
    shape::ellipse(k, s.x + s.w * 0.36, s.y + s.h * 0.7, s.w * 0.14, s.h * 0.11);
    cairo_rectangle(k, s.x + s.w * 0.44, s.y + s.h * 0.18, s.w * 0.08, s.h * 0.52);
    // The flag's closing edge runs across the stem, from its right side back to its top left
    // corner, so that the two join without a seam.
    shape::polygon(k, {{s.x + s.w * 0.44, s.y + s.h * 0.18},
                       {s.x + s.w * 0.76, s.y + s.h * 0.3},
                       {s.x + s.w * 0.76, s.y + s.h * 0.44},
                       {s.x + s.w * 0.52, s.y + s.h * 0.34}});
}

void speakerSymbol(cairo_t* k, const Box& s) {
    shape::polygon(k, {{s.x + s.w * 0.16, s.y + s.h * 0.38},
                       {s.x + s.w * 0.32, s.y + s.h * 0.38},
                       {s.x + s.w * 0.52, s.y + s.h * 0.2},
                       {s.x + s.w * 0.52, s.y + s.h * 0.8},
                       {s.x + s.w * 0.32, s.y + s.h * 0.62},
                       {s.x + s.w * 0.16, s.y + s.h * 0.62}});
    // Each value is the inner radius of a sound wave 0.04 thick, and 0.8 radians opens it about 46
    // degrees to either side. The outer wave ends at 0.5 + 0.32 = 0.82 of the width.
    for (double r : {0.16, 0.28}) {
        cairo_new_sub_path(k);
        cairo_arc(k, s.x + s.w * 0.5, s.cy(), s.w * (r + 0.04), -0.8, 0.8);
        cairo_arc_negative(k, s.x + s.w * 0.5, s.cy(), s.w * r, 0.8, -0.8);
        cairo_close_path(k);
    }
}

void screenPlaySymbol(cairo_t* k, const Box& s) {
    shape::roundedRect(k, s.inset(s.w * 0.1, s.h * 0.2), s.w * 0.1);
    const Box t = s.inset(s.w * 0.3);
    // The triangle is cut out of the screen (reverse winding).
    cairo_new_sub_path(k);
    // Goes down the left edge before turning to the tip. playSymbol goes to the tip first; that
    // order here would fill the triangle instead of cutting it out.
    cairo_move_to(k, t.x + t.w * 0.2, t.y);
    cairo_line_to(k, t.x + t.w * 0.2, t.bottom());
    cairo_line_to(k, t.right(), t.cy());
    cairo_close_path(k);
}

using SymbolFn = void (*)(cairo_t*, const Box&);

// White symbol with a soft outline in the button's own deep tone.
void drawSymbol(cairo_t* cr, SymbolFn symbol, const Box& s, const Color& button) {
    // The symbol only adds to a path and is run once for each of the three passes, so it must not
    // be null; callers with an optional symbol test it first.
    auto path = [&](cairo_t* k) { symbol(k, s); };
    cairo_save(cr);
    cairo_translate(cr, 0, s.h * 0.035);
    paint::flat(cr, path, outlineOf(button).withAlpha(0.45));
    cairo_restore(cr);
    // Outline first, twice as wide, then the fill over it: where the parts
    // of a symbol overlap, no inner outline shows. Holes are paths turning
    // the other way.
    paint::stroke(cr, path, outlineOf(button), s.w * 0.07);
    // The gradient spans the symbol's box, not its shape, so symbols of different heights are
    // shaded alike.
    paint::vertical(cr, path, s.y, s.bottom(), {{0.0, white}, {1.0, cream}});
}

// --- Buttons ----------------------------------------------------------------

void drawRoundButton(cairo_t* cr, const Box& b, const Color& tone, SymbolFn symbol) {
    const Box disc = b.inset(b.w * 0.05);
    auto path = [&](cairo_t* k) {
        // The circle is raised and a little smaller than its box, which leaves more room below it
        // than above. At 200 pixels its radius is 86 and its centre lies at 97, so 11 pixels
        // remain above and 17 below, before the outline.
        shape::circle(k, disc.cx(), disc.cy() - b.h * 0.015, disc.w / 2 - b.w * 0.02);
    };
    paint::candy(cr, path, disc, tone, {.line = b.w * 0.04});
    paint::stroke(
        cr,
        [&](cairo_t* k) { shape::circle(k, disc.cx(), disc.cy() - b.h * 0.015, disc.w / 2 - b.w * 0.075); },
        tone.lighter(0.35).withAlpha(0.7), b.w * 0.02);
    // Without a symbol the disc stays plain, as for button_small_base.png.
    if (symbol)
        drawSymbol(cr, symbol, Box::around(disc.cx(), disc.cy() - b.h * 0.01, disc.w * 0.56, disc.w * 0.56),
                   tone);
}

void drawItemTile(cairo_t* cr, const Box& b, const Color& tone, SymbolFn symbol) {
    const Box tile = b.inset(b.w * 0.06);
    auto path = [&](cairo_t* k) { shape::roundedRect(k, tile, tile.w * 0.28); };
    paint::candy(cr, path, tile, tone, {.line = b.w * 0.04});
    // The inner line's corners nearly follow the tile's own: at 160 pixels the tile has a corner
    // radius of 39.4, and 8 pixels further in the line uses 31.0. Change the two factors together,
    // or the rim will look uneven at the corners.
    paint::stroke(
        cr, [&](cairo_t* k) { shape::roundedRect(k, tile.inset(b.w * 0.05), tile.w * 0.22); },
        tone.lighter(0.4).withAlpha(0.7), b.w * 0.02);
    if (symbol)
        drawSymbol(cr, symbol, Box::around(tile.cx(), tile.cy(), tile.w * 0.62, tile.w * 0.62), tone);
}

void drawHammerTile(cairo_t* cr, const Box& b) {
    drawItemTile(cr, b, grape, nullptr);
    cairo_save(cr);
    // From here on the origin is the tile's centre and the hammer is laid out upright. The turn of
    // -45 degrees leans it to the left on screen, with the head at the upper left and the handle
    // running to the lower right.
    cairo_translate(cr, b.cx(), b.cy());
    cairo_rotate(cr, -pi / 4);
    const double s = b.w;
    const Box handle = Box::around(0, s * 0.1, s * 0.12, s * 0.52);
    paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, handle, s * 0.05); }, handle, caramel,
                 {.line = s * 0.025, .shadow = 0.0});
    // Painted after the handle because it has to cover the handle's top: the handle begins at
    // -0.16 of the tile's size, inside the head's span of -0.29 to -0.07.
    const Box head = Box::around(0, -s * 0.18, s * 0.48, s * 0.22);
    paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, head, s * 0.06); }, head, silver,
                 {.line = s * 0.03, .shadow = 0.0});
    paint::flat(
        cr,
        [&](cairo_t* k) {
            cairo_rectangle(k, head.x + s * 0.06, head.y + s * 0.03, s * 0.03, head.h - s * 0.06);
        },
        white.withAlpha(0.6));
    cairo_restore(cr);
}

// The level button: a glossy disc with a white ring; its label is written in
// the upper half and its three stars sit over the lower third.
void drawLevelButton(cairo_t* cr, const Box& b, const Color& tone, bool locked) {
    const Box disc = b.inset(b.w * 0.06);
    auto path = [&](cairo_t* k) { shape::circle(k, disc.cx(), disc.cy(), disc.w / 2); };
    paint::candy(cr, path, disc, tone, {.line = b.w * 0.045, .shadow = 0.06});
    paint::stroke(
        cr, [&](cairo_t* k) { shape::circle(k, disc.cx(), disc.cy(), disc.w / 2 - b.w * 0.07); },
        white.withAlpha(0.75), b.w * 0.035);
    if (locked) {
        // Small and high on the rim, clear of the label written across the middle.
        const double cx = disc.cx(), y = b.y + b.h * 0.04, w = b.w * 0.2;
        // The shackle is stroked twice, dark and then light at half the width, which leaves a dark
        // edge on both sides. At 128 pixels that is 6.4 and 3.2, so 1.6 on each side.
        paint::stroke(
            cr, [&](cairo_t* k) { cairo_arc(k, cx, y + w * 0.1, w * 0.3, pi, 2 * pi); }, outlineOf(silver),
            b.w * 0.05);
        paint::stroke(
            cr, [&](cairo_t* k) { cairo_arc(k, cx, y + w * 0.1, w * 0.3, pi, 2 * pi); }, silver.lighter(0.5),
            b.w * 0.025);
        // The body goes over the shackle's open ends: its top lies at 0.04 of the lock's width
        // below y, while the ends stop at 0.1.
        const Box body = Box::around(cx, y + w * 0.35, w, w * 0.62);
        paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, body, w * 0.15); }, body, honey,
                     {.line = b.w * 0.025, .shadow = 0.0});
        paint::flat(
            cr, [&](cairo_t* k) { shape::circle(k, cx, body.cy(), w * 0.09); }, cocoa);
    }
}

void drawStar(cairo_t* cr, const Box& b, bool earned) {
    // Earned and empty stars share this path, so on canvases of equal size one lies exactly over
    // the other.
    auto path = [&](cairo_t* k) { shape::star(k, b.cx(), b.cy() + b.h * 0.045, b.w * 0.47, b.w * 0.24); };
    if (earned) {
        paint::candy(cr, path, b.inset(b.w * 0.03), lemon.mix(honey, 0.3),
                     {.line = b.w * 0.045, .light = 0.55});
        paint::stroke(
            cr, [&](cairo_t* k) { shape::star(k, b.cx(), b.cy() + b.h * 0.06, b.w * 0.33, b.w * 0.17); },
            white.withAlpha(0.45), b.w * 0.025);
    } else {
        // An empty socket for a star still to win.
        paint::vertical(cr, path, b.y, b.bottom(),
                        {{0.0, ink.withAlpha(0.55)}, {1.0, lilac.darker(0.35).withAlpha(0.75)}});
        paint::stroke(cr, path, white.withAlpha(0.65), b.w * 0.04);
    }
}

// The buy button, a lemon pill for black price text; the pressed look sinks.
void drawBuyButton(cairo_t* cr, const Box& b, bool pressed) {
    const Box pill = b.inset(b.w * 0.02, b.h * 0.08);
    // Pressing lowers the top edge and shortens the face by the same amount, so the bottom edge
    // stays where it was. At 72 pixels high the top moves down 3.6 and the height goes from 60.5
    // to 56.9.
    const Box face = pressed ? Box{pill.x, pill.y + b.h * 0.05, pill.w, pill.h - b.h * 0.05} : pill;
    auto path = [&](cairo_t* k) { shape::pill(k, face); };
    const Color tone = pressed ? lemon.darker(0.12) : lemon;
    paint::candy(
        cr, path, face, tone,
        {.line = b.h * 0.06, .shadow = pressed ? 0.0 : 0.07, .gloss = pressed ? 0.3 : 1.0, .light = 0.45});
}

void drawVideoButton(cairo_t* cr, const Box& b) {
    const Box pill = b.inset(b.w * 0.02, b.h * 0.08);
    auto path = [&](cairo_t* k) { shape::pill(k, pill); };
    paint::candy(cr, path, pill, lime, {.line = b.h * 0.06, .shadow = 0.07});
    drawSymbol(cr, screenPlaySymbol, Box::around(pill.cx(), pill.cy(), pill.h * 0.95, pill.h * 0.95), lime);
}

// The volume bar: an empty trough and, at exactly the same size, the full
// bar whose left part the game shows as the fill.
constexpr int volumeWidth = 512;
constexpr int volumeHeight = 56;
// Space on every side between canvas and fill: 512 x 56 leaves a fill of 496 x 40, with the
// trough's rim visible around it.
constexpr double volumeInset = 8;

void drawVolumeTrough(cairo_t* cr, const Box& b) {
    auto path = [&](cairo_t* k) { shape::pill(k, b.inset(2)); };
    paint::vertical(cr, path, b.y, b.bottom(), {{0.0, cocoa}, {1.0, chocolate.lighter(0.15)}});
    paint::stroke(cr, path, cream, 4);
}

void drawVolumeFull(cairo_t* cr, const Box& b) {
    const Box fill = b.inset(volumeInset);
    auto path = [&](cairo_t* k) { shape::pill(k, fill); };
    // The colours change only from top to bottom, so the bar looks the same wherever its width is
    // cut.
    paint::vertical(cr, path, fill.y, fill.bottom(),
                    {{0.0, bubblegum.lighter(0.4)}, {0.5, strawberry}, {1.0, strawberry.darker(0.15)}});
    // The highlight is as long as the fill and would stick out at the round ends without the clip:
    // 5 pixels below the top, an end of radius 20 has already curved in by about 7. The outline
    // follows outside the clip, so that its outer half is kept.
    paint::clipped(cr, path, [&] {
        paint::flat(
            cr, [&](cairo_t* k) { cairo_rectangle(k, fill.x, fill.y + 5, fill.w, 6); }, white.withAlpha(0.5));
    });
    paint::stroke(cr, path, outlineOf(strawberry), 3);
}

} // namespace

void addButtonArt(ArtBook& book) {
    auto round = [&book](const char* name, Color tone, SymbolFn symbol, int size = 200) {
        // The tone and symbol are captured by value because the book keeps this function and runs
        // it after addButtonArt has returned, when references to them would be dead.
        book.add(name, size, size, [=](cairo_t* cr, const Box& b) { drawRoundButton(cr, b, tone, symbol); });
    };
    round("images/button_small_base.png", strawberry, nullptr, 128);
    round("images/play_blue.png", sky, playSymbol);
    round("images/next_blue.png", sky, nextSymbol);
    round("images/replay_blue.png", sky, replaySymbol);
    round("images/replay_green.png", lime, replaySymbol);
    round("images/home_green.png", lime, homeSymbol);
    round("images/option_green.png", lime, gearSymbol, 160);
    round("images/achiev_green.png", lime, trophySymbol, 160);
    round("images/ranked_green.png", lime, podiumSymbol, 160);
    round("images/btn_music.png", sky, noteSymbol, 128); // blue on the pink fill
    round("images/btn_sound.png", sky, speakerSymbol, 128);

    book.add("images/item_undo.png", 160, 160,
             [](cairo_t* cr, const Box& b) { drawItemTile(cr, b, sky, undoSymbol); });
    book.add("images/item_restart.png", 160, 160,
             [](cairo_t* cr, const Box& b) { drawItemTile(cr, b, tangerine, restartSymbol); });
    book.add("images/item_hammer.png", 160, 160, drawHammerTile);

    book.add("images/btn_lv.png", 128, 128,
             [](cairo_t* cr, const Box& b) { drawLevelButton(cr, b, honey, false); });
    book.add("images/btn_lv_2.png", 128, 128,
             [](cairo_t* cr, const Box& b) { drawLevelButton(cr, b, strawberry, false); });
    book.add("images/btn_lv_3.png", 128, 128,
             [](cairo_t* cr, const Box& b) { drawLevelButton(cr, b, silver.darker(0.1), true); });
    book.add("images/star.png", 200, 200, [](cairo_t* cr, const Box& b) { drawStar(cr, b, true); });
    book.add("images/star_base.png", 200, 200, [](cairo_t* cr, const Box& b) { drawStar(cr, b, false); });

    // Both states have the same canvas size, so exchanging one for the other does not shift the
    // button.
    book.add("images/button.png", 240, 72, [](cairo_t* cr, const Box& b) { drawBuyButton(cr, b, false); });
    book.add("images/button_.png", 240, 72, [](cairo_t* cr, const Box& b) { drawBuyButton(cr, b, true); });
    book.add("images/buttonVideo.png", 240, 80, drawVideoButton);

    book.add("images/bar_1.png", volumeWidth, volumeHeight, drawVolumeTrough);
    book.add("images/bar_full.png", volumeWidth, volumeHeight, drawVolumeFull);
}

} // namespace art
