// Things to collect and count: the four candies on the board, coins,
// diamonds, lives, money and the plus sign of the top bar.
#include "ArtBook.h"
#include "Palette.h"
#include "Rng.h"

#include <array>
#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;
constexpr double pi = 3.14159265358979323846;

// Draws `body` turned by `degrees` around the centre of `b`.
template <typename F> void turned(cairo_t* cr, const Box& b, double degrees, F body) {
    // cairo applies these to points in reverse order: the centre moves to the origin, the turn
    // happens there, and the centre moves back. So `body` keeps using the plain coordinates of
    // `b`. Since y points down, positive degrees turn clockwise.
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_rotate(cr, degrees * pi / 180);
    cairo_translate(cr, -b.cx(), -b.cy());
    body();
    cairo_restore(cr);
}

// A round strawberry sweet in a twisted wrapper.
void drawWrappedCandy(cairo_t* cr, const Box& b) {
    turned(cr, b, -25, [&] {
        // Everything is measured in r, a quarter of the box width. The wings reach 1.85 r from the
        // centre, 74 of the 80 pixels available in a 160 box, which leaves room for the tilt and
        // the outline.
        const double cx = b.cx(), cy = b.cy(), r = b.w * 0.25;
        // The wings come before the ball, which hides their inner ends at 0.8 r. Multiplying x
        // offsets by `side` mirrors one shape to both sides.
        for (int side : {-1, 1}) {
            auto wing = [&](cairo_t* k) {
                cairo_new_sub_path(k);
                cairo_move_to(k, cx + side * r * 0.8, cy);
                cairo_curve_to(k, cx + side * r * 1.3, cy - r * 0.5, cx + side * r * 1.6, cy - r * 1.15,
                               cx + side * r * 1.85, cy - r * 0.95);
                cairo_curve_to(k, cx + side * r * 1.7, cy - r * 0.3, cx + side * r * 1.7, cy + r * 0.3,
                               cx + side * r * 1.85, cy + r * 0.95);
                cairo_curve_to(k, cx + side * r * 1.6, cy + r * 1.15, cx + side * r * 1.3, cy + r * 0.5,
                               cx + side * r * 0.8, cy);
                cairo_close_path(k);
            };
            paint::candy(cr, wing, {cx - r * 2, cy - r * 1.15, r * 4, r * 2.3}, lemon,
                         {.line = b.w * 0.025, .shadow = 0.03, .gloss = 0.4});
            // Three creases fan out from the knot: at t 0.45 the line starts about 0.11 r off the
            // axis and ends 0.63 r off it, while t 0 stays on the axis.
            for (double t : {-0.45, 0.0, 0.45})
                paint::stroke(
                    cr,
                    [&](cairo_t* k) {
                        cairo_move_to(k, cx + side * r * 1.05, cy + t * r * 0.25);
                        cairo_line_to(k, cx + side * r * 1.65, cy + t * r * 1.4);
                    },
                    outlineOf(lemon).withAlpha(0.45), b.w * 0.012);
        }
        auto ball = [&](cairo_t* k) { shape::circle(k, cx, cy, r); };
        paint::candy(cr, ball, Box::around(cx, cy, 2 * r, 2 * r), strawberry, {.line = b.w * 0.03});
        // White swirl stripes.
        paint::swirl(cr, ball, cx, cy, r, white.withAlpha(0.85), r * 0.22, 0.3, -1.2);
        // The swirl has just been painted across the ball, so the shine and the outline have to
        // follow it to lie on top.
        paint::gloss(cr, ball, Box::around(cx, cy, 2 * r, 2 * r), 0.8);
        paint::stroke(cr, ball, outlineOf(strawberry), b.w * 0.03);
    });
}

// Half a papaya: green-gold skin, orange flesh and a hollow of black seeds.
void drawPapaya(cairo_t* cr, const Box& b) {
    turned(cr, b, 35, [&] {
        const double cx = b.cx(), cy = b.cy(), rx = b.w * 0.28, ry = b.h * 0.42;
        auto skin = [&](cairo_t* k) {
            // The outline starts at the top point and runs clockwise. It is widest a little below
            // the middle, at 0.25 ry, and narrows to 0.75 rx in the upper half, which gives the
            // pear shape.
            const std::pair<double, double> p[] = {{cx, cy - ry},
                                                   {cx + rx * 0.75, cy - ry * 0.55},
                                                   {cx + rx, cy + ry * 0.25},
                                                   {cx + rx * 0.6, cy + ry * 0.85},
                                                   {cx, cy + ry},
                                                   {cx - rx * 0.6, cy + ry * 0.85},
                                                   {cx - rx, cy + ry * 0.25},
                                                   {cx - rx * 0.75, cy - ry * 0.55}};
            // The point count is passed separately, so it has to change together with the array.
            shape::blob(k, p, 8);
        };
        const Box box{cx - rx, cy - ry, 2 * rx, 2 * ry};
        paint::candy(cr, skin, box, lime.mix(lemon, 0.35), {.line = b.w * 0.03, .gloss = 0.0});
        cairo_save(cr);
        // Fills the skin's own outline again, shrunk around the centre and moved down by 0.04 ry,
        // so that a rim of skin stays visible. The rim is 0.16 ry at the top, where shrinking and
        // shift add up, and 0.08 ry at the bottom, where they work against each other.
        cairo_translate(cr, cx, cy + ry * 0.04);
        cairo_scale(cr, 0.84, 0.88);
        cairo_translate(cr, -cx, -cy);
        paint::vertical(cr, skin, box.y, box.bottom(),
                        {{0.0, tangerine.lighter(0.35)}, {0.6, tangerine}, {1.0, tangerine.darker(0.1)}});
        cairo_restore(cr);
        // The seed hollow.
        auto hollow = [&](cairo_t* k) {
            const std::pair<double, double> p[] = {
                {cx, cy - ry * 0.55}, {cx + rx * 0.32, cy - ry * 0.1}, {cx + rx * 0.38, cy + ry * 0.4},
                {cx, cy + ry * 0.62}, {cx - rx * 0.38, cy + ry * 0.4}, {cx - rx * 0.32, cy - ry * 0.1}};
            shape::blob(k, p, 6);
        };
        paint::flat(cr, hollow, cherry.mix(tangerine, 0.35));
        // The seed is a constant, so the pattern does not depend on other pictures or on when it
        // is drawn. Taking one more or one fewer number in the loop moves the seeds that come
        // after it.
        Rng rng(3);
        for (int i = 0; i < 14; ++i) {
            // The scatter is widest at t 0.05, where it is 0.22, and falls to about 0.075 at both
            // ends of the range, following the hollow's narrowing. It stays positive for every t
            // drawn here, so the bounds passed to `uniform` keep their order.
            const double t = rng.uniform(-0.42, 0.52), spread = 0.22 * (1 - std::abs(t - 0.05) * 1.4);
            const double x = cx + rng.uniform(-spread, spread) * rx * 1.4, y = cy + t * ry;
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x, y, b.w * 0.028); }, ink.darker(0.3));
            // A tiny light dot up and to the left of each seed's middle makes it look wet.
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x - b.w * 0.008, y - b.w * 0.009, b.w * 0.008); },
                white.withAlpha(0.7));
        }
        paint::gloss(cr, skin, box, 0.6);
        paint::stroke(cr, skin, outlineOf(lime), b.w * 0.03);
    });
}

// A half-moon slice of watermelon with its green rind and black seeds.
void drawWatermelon(cairo_t* cr, const Box& b) {
    turned(cr, b, -15, [&] {
        // `top` is the straight cut edge and also the centre of the arcs; the fruit hangs below it
        // as half a disc.
        const double cx = b.cx(), top = b.cy() - b.h * 0.2, r = b.w * 0.44;
        auto slice = [&](double rr) {
            // The returned path copies its values because `rr` is a parameter that is gone once
            // `slice` returns; capturing by reference would leave it dangling.
            return [=](cairo_t* k) {
                cairo_new_sub_path(k);
                // With y pointing down, the arc from 0 to pi passes through the bottom, and
                // closing the path draws the flat cut.
                cairo_arc(k, cx, top, rr, 0, pi);
                cairo_close_path(k);
            };
        };
        const Box box{cx - r, top, 2 * r, r};
        paint::flat(cr, slice(r), ink.withAlpha(0.2));
        // Rind, pale layer and flesh are half discs of r, 0.88 r and 0.8 r about the same point.
        // Painting from large to small leaves each as an even band along the curve and none along
        // the cut.
        paint::vertical(cr, slice(r), top, top + r, {{0.0, leaf.lighter(0.3)}, {1.0, leaf.darker(0.2)}});
        paint::flat(cr, slice(r * 0.88), cream.mix(lime, 0.25));
        paint::vertical(cr, slice(r * 0.8), top, top + r, {{0.0, strawberry.lighter(0.25)}, {1.0, cherry}});
        for (int i = 0; i < 7; ++i) {
            // Seven seeds spread from 0.16 pi to 0.84 pi, with i 3 pointing straight down. Even
            // ones sit at 0.33 r and odd ones at 0.5 r, so they form two staggered rows well
            // inside the flesh.
            const double a = pi * (0.16 + 0.68 * i / 6.0), rr = r * (i % 2 ? 0.5 : 0.33);
            const double x = cx + std::cos(a) * rr, y = top + std::sin(a) * rr;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // Turns the long axis of each seed towards the middle of the cut; the straight-down
            // seed has angle pi / 2 and needs no turn.
            cairo_rotate(cr, a - pi / 2);
            paint::flat(
                cr, [&](cairo_t* k) { shape::ellipse(k, 0, 0, b.w * 0.018, b.w * 0.032); }, ink.darker(0.4));
            cairo_restore(cr);
        }
        paint::gloss(cr, slice(r * 0.8), box, 0.5);
        paint::stroke(cr, slice(r), outlineOf(leaf), b.w * 0.03);
    });
}

// Bánh chưng: a square rice cake wrapped in green leaves and tied with
// bamboo strings, seen from a little above.
void drawChungCake(cairo_t* cr, const Box& b) {
    const Box top = Box{b.x + b.w * 0.12, b.y + b.h * 0.1, b.w * 0.76, b.h * 0.68};
    // Starts halfway down the face, so the face hides its upper part, and ends 0.12 of the box
    // height below it. In a 160 box the face ends at 124.8 and the side at 144.
    const Box side = Box{top.x, top.y + top.h * 0.5, top.w, top.h * 0.5 + b.h * 0.12};
    const double radius = b.w * 0.1;
    paint::flat(
        cr, [&](cairo_t* k) { shape::roundedRect(k, side, radius); }, leaf.darker(0.35));
    auto face = [&](cairo_t* k) { shape::roundedRect(k, top, radius); };
    // The body is one rounded block from the top of the face to the bottom of the side. The face
    // painted over it next leaves just the lower strip showing as the cake's thickness.
    paint::candy(cr,
                 [&](cairo_t* k) {
                     shape::roundedRect(k, Box{side.x, top.y, side.w, side.bottom() - top.y}, radius);
                 },
                 Box{side.x, top.y, side.w, side.bottom() - top.y}, leaf.darker(0.25),
                 {.line = b.w * 0.03, .gloss = 0});
    paint::vertical(cr, face, top.y, top.bottom(), {{0.0, lime.mix(leaf, 0.3)}, {1.0, leaf}});
    // Leaf veins.
    paint::clipped(cr, face, [&] {
        // Five veins stand at the inner sixths of the width, each leaning right by 0.16 of the
        // width on its way down.
        for (int i = 1; i < 6; ++i) {
            const double x = top.x + top.w * i / 6.0;
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - top.w * 0.08, top.y);
                    cairo_line_to(k, x + top.w * 0.08, top.bottom());
                },
                leaf.darker(0.25).withAlpha(0.5), b.w * 0.01);
        }
    });
    // Two strings each way, wrapping over the side too.
    const Color string = vanilla.mix(biscuit, 0.4);
    // Each turn draws an upright string and then a level one. The second upright therefore passes
    // over the first level string, while the other three crossings have the level string on top,
    // which looks woven.
    for (double t : {0.34, 0.66}) {
        const double x = top.x + top.w * t, y = top.y + top.h * t;
        // The upright string runs on down to the bottom of the side, while the level one just
        // crosses the face. The lambdas below copy the coordinates by name because C++17 does not
        // allow structured bindings to be captured directly.
        for (auto [x0, y0, x1, y1] :
             {std::array{x, top.y - 2, x, side.bottom() + 2}, std::array{top.x - 2, y, top.right() + 2, y}}) {
            // A wide dark line goes under a narrower light one. In a 160 box these are 8 and about
            // 4.5 pixels, leaving some 1.8 pixels of outline on each side.
            paint::stroke(
                cr,
                [x0 = x0, y0 = y0, x1 = x1, y1 = y1](cairo_t* k) {
                    cairo_move_to(k, x0, y0);
                    cairo_line_to(k, x1, y1);
                },
                outlineOf(string), b.w * 0.05);
            paint::stroke(
                cr,
                [x0 = x0, y0 = y0, x1 = x1, y1 = y1](cairo_t* k) {
                    cairo_move_to(k, x0, y0);
                    cairo_line_to(k, x1, y1);
                },
                string, b.w * 0.028);
        }
    }
    paint::gloss(cr, face, top, 0.5);
    paint::stroke(cr, face, outlineOf(leaf), b.w * 0.025);
}

void drawCoinAt(cairo_t* cr, double cx, double cy, double r, double squash = 1.0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, squash);
    // The coin is built around the origin, so the squash flattens it about its own centre and does
    // not move it.
    const Box box = Box::around(0, 0, 2 * r, 2 * r);
    auto disc = [&](cairo_t* k) { shape::circle(k, 0, 0, r); };
    paint::candy(cr, disc, box, honey, {.line = r * 0.09, .shadow = 0.0, .gloss = 0.0, .light = 0.5});
    auto inner = [&](cairo_t* k) { shape::circle(k, 0, 0, r * 0.72); };
    // Dark above and light below makes the middle look pressed into the rim.
    paint::vertical(cr, inner, -r, r, {{0.0, honey.darker(0.12)}, {1.0, lemon.lighter(0.3)}});
    paint::stroke(cr, inner, outlineOf(honey).withAlpha(0.55), r * 0.05);
    auto mark = [&](cairo_t* k) { shape::star(k, 0, r * 0.04, r * 0.45, r * 0.2); };
    paint::vertical(cr, mark, -r * 0.5, r * 0.5, {{0.0, lemon.lighter(0.6)}, {1.0, lemon}});
    paint::stroke(cr, mark, outlineOf(honey).withAlpha(0.7), r * 0.05);
    paint::gloss(cr, disc, box, 0.9);
    cairo_restore(cr);
}

void drawCoin(cairo_t* cr, const Box& b) {
    drawCoinAt(cr, b.cx(), b.cy(), b.w * 0.44);
    paint::sparkle(cr, b.x + b.w * 0.78, b.y + b.h * 0.2, b.w * 0.09, white);
}

// A heap of coins: a short stack, a few lying about and one standing up.
void drawCoins(cairo_t* cr, const Box& b) {
    const double r = b.w * 0.2;
    // Coins go from the bottom up so that each covers the one beneath. In a 160 box they rise by
    // 14.4 pixels and are 28.8 high, so about half of every lower coin still shows.
    for (int i = 0; i < 4; ++i)
        drawCoinAt(cr, b.x + b.w * 0.32, b.y + b.h * (0.8 - i * 0.09), r, 0.45);
    for (int i = 0; i < 3; ++i)
        drawCoinAt(cr, b.x + b.w * 0.7, b.y + b.h * (0.82 - i * 0.09), r, 0.45);
    drawCoinAt(cr, b.x + b.w * 0.5, b.y + b.h * 0.86, r, 0.45);
    // The upright coin is a quarter larger and is drawn last, in front of both stacks.
    drawCoinAt(cr, b.x + b.w * 0.52, b.y + b.h * 0.42, r * 1.25);
    paint::sparkle(cr, b.x + b.w * 0.8, b.y + b.h * 0.2, b.w * 0.08, white);
}

// A cut gem: a crown of light facets over a deeper pavilion.
void drawGemAt(cairo_t* cr, double cx, double cy, double w, const Color& tone) {
    const double h = w * 0.86;
    const double top = cy - h * 0.42, girdle = cy - h * 0.12, tip = cy + h * 0.5;
    // `table` is half the width of the flat top, as `half` is for the whole gem, so the top
    // measures 0.52 w across.
    const double half = w / 2, table = w * 0.26;
    auto gem = [&](cairo_t* k) {
        shape::polygon(
            k, {{cx - table, top}, {cx + table, top}, {cx + half, girdle}, {cx, tip}, {cx - half, girdle}});
    };
    paint::flat(
        cr,
        [&](cairo_t* k) {
            // cairo stores path points already transformed, so moving back after `gem` leaves the
            // path shifted down while the transform ends as it began. Without the second move the
            // offset would carry over into what is drawn next.
            cairo_translate(k, 0, w * 0.04);
            gem(k);
            cairo_translate(k, 0, -w * 0.04);
        },
        ink.withAlpha(0.2));
    paint::vertical(cr, gem, top, tip, {{0.0, tone.lighter(0.55)}, {0.4, tone}, {1.0, tone.darker(0.25)}});
    // Facets.
    const Color light = white.withAlpha(0.45), dark = tone.darker(0.3).withAlpha(0.35);
    // Light comes from the upper left: the top facet is brightened most, the two left ones less,
    // and the lower right one is darkened. The lower middle and the upper right keep the plain
    // gradient.
    paint::flat(
        cr,
        [&](cairo_t* k) {
            shape::polygon(k, {{cx - table, top}, {cx + table, top}, {cx, girdle}});
        },
        light);
    paint::flat(
        cr,
        [&](cairo_t* k) {
            shape::polygon(k, {{cx - half, girdle}, {cx - table, top}, {cx - w * 0.14, girdle}});
        },
        white.withAlpha(0.25));
    paint::flat(
        cr,
        [&](cairo_t* k) {
            shape::polygon(k, {{cx - half, girdle}, {cx - w * 0.14, girdle}, {cx, tip}});
        },
        white.withAlpha(0.18));
    paint::flat(
        cr,
        [&](cairo_t* k) {
            shape::polygon(k, {{cx + w * 0.14, girdle}, {cx + half, girdle}, {cx, tip}});
        },
        dark);
    const Color line = outlineOf(tone);
    // These edges reuse the corner points of the facets above, including the 0.14 w marks on the
    // widest line; move one and the other must move with it.
    for (auto [x0, y0, x1, y1] :
         {std::array{cx - half, girdle, cx + half, girdle}, std::array{cx - w * 0.14, girdle, cx, tip},
          std::array{cx + w * 0.14, girdle, cx, tip}, std::array{cx - table, top, cx - w * 0.14, girdle},
          std::array{cx + table, top, cx + w * 0.14, girdle}})
        paint::stroke(
            cr,
            [x0 = x0, y0 = y0, x1 = x1, y1 = y1](cairo_t* k) {
                cairo_move_to(k, x0, y0);
                cairo_line_to(k, x1, y1);
            },
            line.withAlpha(0.5), w * 0.02);
    // The heavier outline comes last and covers the ends of the thin facet lines.
    paint::stroke(cr, gem, line, w * 0.045);
}

void drawDiamond(cairo_t* cr, const Box& b) {
    drawGemAt(cr, b.cx(), b.cy() + b.h * 0.03, b.w * 0.86, turquoise.mix(sky, 0.4));
    paint::sparkle(cr, b.x + b.w * 0.3, b.y + b.h * 0.2, b.w * 0.1, white);
}

// The two side gems come first because the large middle one overlaps both and has to lie in front.
void drawDiamonds(cairo_t* cr, const Box& b) {
    drawGemAt(cr, b.x + b.w * 0.3, b.y + b.h * 0.6, b.w * 0.5, grape.mix(strawberry, 0.2));
    drawGemAt(cr, b.x + b.w * 0.72, b.y + b.h * 0.62, b.w * 0.46, mint.mix(turquoise, 0.5));
    drawGemAt(cr, b.x + b.w * 0.5, b.y + b.h * 0.42, b.w * 0.6, turquoise.mix(sky, 0.4));
    paint::sparkle(cr, b.x + b.w * 0.82, b.y + b.h * 0.18, b.w * 0.09, white);
    paint::sparkle(cr, b.x + b.w * 0.14, b.y + b.h * 0.3, b.w * 0.06, white);
}

void drawHeart(cairo_t* cr, const Box& b) {
    auto path = [&](cairo_t* k) { shape::heart(k, b.cx(), b.cy() + b.h * 0.02, b.w * 0.86); };
    paint::candy(cr, path, b.inset(b.w * 0.07), strawberry.mix(cherry, 0.3), {.line = b.w * 0.045});
    paint::sparkle(cr, b.x + b.w * 0.3, b.y + b.h * 0.32, b.w * 0.07, white.withAlpha(0.9));
}

void drawPlus(cairo_t* cr, const Box& b) {
    auto disc = [&](cairo_t* k) { shape::circle(k, b.cx(), b.cy(), b.w * 0.44); };
    paint::candy(cr, disc, b.inset(b.w * 0.06), lime, {.line = b.w * 0.06});
    const double arm = b.w * 0.24, thick = b.w * 0.16;
    // Both bars are in one path. Under cairo's default winding rule their shared middle stays
    // filled, and the corner radius of half the thickness gives the arms round ends.
    auto cross = [&](cairo_t* k) {
        shape::roundedRect(k, Box::around(b.cx(), b.cy(), 2 * arm, thick), thick / 2);
        shape::roundedRect(k, Box::around(b.cx(), b.cy(), thick, 2 * arm), thick / 2);
    };
    paint::flat(cr, cross, white);
}

// A small stack of green banknotes with a dollar sign on the top one.
void drawMoney(cairo_t* cr, const Box& b) {
    const Color note = mint.mix(leaf, 0.35);
    // Counts down so that the back note is painted first and note 0 ends on top.
    for (int i = 2; i >= 0; --i) {
        const Box n = Box::around(b.cx() + i * b.w * 0.03, b.cy() + i * b.h * 0.07, b.w * 0.82, b.h * 0.5);
        // The notes are tilted by 4, -2 and -8 degrees from back to front. The turn is about the
        // centre of the box, not of the note, so the offset notes also swing a little sideways.
        turned(cr, b, -8 + i * 6, [&] {
            auto path = [&](cairo_t* k) { shape::roundedRect(k, n, b.w * 0.06); };
            paint::candy(cr, path, n, note,
                         {.line = b.w * 0.03, .shadow = 0.02, .gloss = i == 0 ? 0.5 : 0.0});
            // Border, emblem, sign and corner dots go on the top note alone.
            if (i == 0) {
                paint::stroke(
                    cr, [&](cairo_t* k) { shape::roundedRect(k, n.inset(b.w * 0.05), b.w * 0.04); },
                    white.withAlpha(0.6), b.w * 0.015);
                auto emblem = [&](cairo_t* k) { shape::circle(k, n.cx(), n.cy(), n.h * 0.32); };
                paint::flat(cr, emblem, cream.mix(mint, 0.3));
                paint::stroke(cr, emblem, outlineOf(note), b.w * 0.02);
                // The dollar sign: an S with a bar through it.
                const double s = n.h * 0.2, x = n.cx(), y = n.cy();
                // Two separate strokes in units of s: the S from its upper right end to its lower
                // left end, then the bar. The bar is 2.5 s high, half the note's height, and fits
                // the emblem, whose diameter is 0.64 of that height.
                auto sign = [&](cairo_t* k) {
                    cairo_move_to(k, x + s * 0.7, y - s * 0.65);
                    cairo_curve_to(k, x + s * 0.3, y - s * 1.05, x - s * 0.8, y - s * 0.9, x - s * 0.6,
                                   y - s * 0.3);
                    cairo_curve_to(k, x - s * 0.4, y + s * 0.15, x + s * 0.65, y - s * 0.05, x + s * 0.65,
                                   y + s * 0.45);
                    cairo_curve_to(k, x + s * 0.65, y + s * 1.0, x - s * 0.4, y + s * 1.05, x - s * 0.75,
                                   y + s * 0.6);
                    cairo_move_to(k, x, y - s * 1.25);
                    cairo_line_to(k, x, y + s * 1.25);
                };
                paint::stroke(cr, sign, leaf.darker(0.35), b.w * 0.035);
                // The low bit of `corner` picks right or left and the high bit bottom or top: 0 is
                // upper left, 1 upper right, 2 lower left, 3 lower right.
                for (int corner = 0; corner < 4; ++corner)
                    paint::flat(
                        cr,
                        [&](cairo_t* k) {
                            shape::circle(k, n.x + (corner % 2 ? n.w * 0.88 : n.w * 0.12),
                                          n.y + (corner / 2 ? n.h * 0.78 : n.h * 0.22), b.w * 0.03);
                        },
                        white.withAlpha(0.55));
            }
        });
    }
}

} // namespace

// The drawings work in fractions of the box, apart from the 2 pixel overhang of the cake strings,
// so a size can change here without touching them. Keep the sizes square, because many radii come
// from the width alone and would spill out of a low box.
void addTreatArt(ArtBook& book) {
    book.add("images/object_1.png", 160, 160, drawWrappedCandy);
    book.add("images/object_2.png", 160, 160, drawPapaya);
    book.add("images/object_3.png", 160, 160, drawWatermelon);
    book.add("images/object_4.png", 160, 160, drawChungCake);
    book.add("images/coin.png", 160, 160, drawCoin);
    book.add("images/coins.png", 160, 160, drawCoins);
    book.add("images/diamond.png", 160, 160, drawDiamond);
    book.add("images/diamonds.png", 160, 160, drawDiamonds);
    book.add("images/heart.png", 160, 160, drawHeart);
    book.add("images/plus.png", 96, 96, drawPlus);
    book.add("images/money.png", 160, 160, drawMoney);
}

} // namespace art
