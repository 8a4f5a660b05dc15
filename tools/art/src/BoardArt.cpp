// The play board: floor tiles, bricks, the frame around the board, and the
// time bar with its star marks.
#include "ArtBook.h"
#include "Palette.h"
#include "Rng.h"

#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;

constexpr int cellSize = 160;

// A floor tile fills its whole square so that neighbouring tiles meet; the
// soft raised panel inside shows the grid without hard lines.
void drawFloorTile(cairo_t* cr, const Box& b, const Color& tone) {
    paint::flat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, b.y, b.w, b.h); }, tone.darker(0.10));
    const Box panel = b.inset(b.w * 0.035);
    auto path = [&](cairo_t* k) { shape::roundedRect(k, panel, b.w * 0.12); };
    paint::radial(cr, path, panel.cx(), panel.cy() - panel.h * 0.15, panel.w * 0.75,
                  {{0.0, tone.lighter(0.55)}, {0.7, tone}, {1.0, tone.darker(0.04)}});
    paint::stroke(cr, path, tone.darker(0.16), b.w * 0.012);
    paint::gloss(cr, path, panel, 0.35);
}

// Bricks in three courses. The pattern is the same upside down, because the
// board flips every other row of bricks; each brick gets its own tone.
void drawBrickBlock(cairo_t* cr, const Box& b) {
    paint::flat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, b.y, b.w, b.h); }, mortar.darker(0.05));
    const double gap = b.w * 0.035;
    const double course = (b.h - gap) / 3;
    Rng rng(17);
    const int layout[3][4] = {{1, 2, 1, 0}, {2, 2, 0, 0}, {1, 2, 1, 0}}; // widths in half bricks
    for (int row = 0; row < 3; ++row) {
        double x = b.x + gap;
        const double unit = (b.w - gap) / 4;
        for (int i = 0; i < 4 && layout[row][i] > 0; ++i) {
            const double w = unit * layout[row][i] - gap;
            const Box brickBox{x, b.y + gap + row * course, w, course - gap};
            x += unit * layout[row][i];
            const Color tone = brick.mix(tangerine, rng.uniform(0.0, 0.25)).darker(rng.uniform(0.0, 0.12));
            auto path = [&](cairo_t* k) { shape::roundedRect(k, brickBox, b.w * 0.045); };
            paint::radial(cr, path, brickBox.cx(), brickBox.cy(), brickBox.w * 0.7,
                          {{0.0, tone.lighter(0.25)}, {1.0, tone.darker(0.08)}});
            paint::stroke(cr, path, tone.darker(0.35), b.w * 0.012);
            // A little speckle of texture.
            for (int s = 0; s < 3; ++s)
                paint::flat(
                    cr,
                    [&](cairo_t* k) {
                        shape::circle(k, brickBox.x + rng.uniform(0.2, 0.8) * brickBox.w,
                                      brickBox.y + rng.uniform(0.25, 0.75) * brickBox.h, b.w * 0.012);
                    },
                    tone.darker(0.3).withAlpha(0.5));
        }
    }
}

// The board frame is drawn as one strawberry-icing frame around a 616 x 616
// hole and cut into four pieces; the game stretches the pieces around the
// board, so the sides are plain strips and the corners belong to the top
// and bottom pieces.
constexpr double frameSide = 48;  // width of the side strips
constexpr double frameBar = 100;  // height of the top and bottom bars
constexpr double frameHole = 616; // the board's size in frame pixels
constexpr double frameWidth = frameHole + 2 * frameSide;
constexpr double frameHeight = frameHole + 2 * frameBar;

void drawWholeFrame(cairo_t* cr) {
    const Box outer{0, 0, frameWidth, frameHeight};
    const Box hole{frameSide, frameBar, frameHole, frameHole};
    const Color body = strawberry.lighter(0.1);
    auto band = [&](cairo_t* k) {
        shape::roundedRect(k, outer, 40);
        cairo_rectangle(k, hole.x, hole.y, hole.w, hole.h);
        cairo_set_fill_rule(k, CAIRO_FILL_RULE_EVEN_ODD);
    };
    paint::flat(cr, band, body);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Light rim just inside the outer edge, then the outer outline.
    paint::stroke(
        cr, [&](cairo_t* k) { shape::roundedRect(k, outer.inset(11), 30); }, body.lighter(0.35), 8);
    paint::stroke(
        cr, [&](cairo_t* k) { shape::roundedRect(k, outer.inset(3), 37); }, outlineOf(body), 6);
    // Cream icing lip around the board, with its own thin outline.
    auto holePath = [&](cairo_t* k) { cairo_rectangle(k, hole.x, hole.y, hole.w, hole.h); };
    paint::stroke(cr, holePath, cream, 18);
    paint::stroke(
        cr, [&](cairo_t* k) { cairo_rectangle(k, hole.x - 9, hole.y - 9, hole.w + 18, hole.h + 18); },
        outlineOf(body).withAlpha(0.6), 3);
    paint::stroke(cr, holePath, outlineOf(cream), 3);
    // Sprinkles on the top and bottom bars, away from the time bar's middle.
    Rng rng(5);
    const Color sprinkles[] = {lemon, mint, sky, white, grape};
    for (double barTop : {0.0, frameHeight - frameBar}) {
        for (int i = 0; i < 26; ++i) {
            const double x = rng.uniform(60, frameWidth - 60);
            const double y = barTop + rng.uniform(26, frameBar - 30);
            const double angle = rng.uniform(0, 3.14159);
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, angle);
            paint::flat(
                cr,
                [](cairo_t* k) {
                    shape::pill(k, {-7, -2.5, 14, 5});
                },
                sprinkles[i % 5]);
            cairo_restore(cr);
        }
    }
}

void drawFramePiece(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, -x, -y);
    drawWholeFrame(cr);
    cairo_restore(cr);
}

// The time bar: a chocolate trough and a lemon fill in three pieces (two caps
// and a stretchable middle) that together cover the trough exactly.
constexpr double barWidth = 576;
constexpr double barHeight = 64;
constexpr double barInset = 8; // trough rim around the fill
constexpr double fillRadius = (barHeight - 2 * barInset) / 2;
constexpr double capWidth = barInset + fillRadius; // 32: each cap
constexpr double middleWidth = barWidth - 2 * capWidth;

void drawBarTrough(cairo_t* cr, const Box& b) {
    auto path = [&](cairo_t* k) { shape::pill(k, b.inset(2)); };
    paint::vertical(cr, path, b.y, b.bottom(), {{0.0, cocoa.lighter(0.1)}, {1.0, chocolate.lighter(0.15)}});
    paint::stroke(cr, path, cream, 4);
    paint::stroke(
        cr, [&](cairo_t* k) { shape::pill(k, b.inset(barInset - 1)); }, cocoa.darker(0.3), 2);
}

// The fill as if it were whole, drawn at horizontal offset `-from` so that a
// piece of it lands on the canvas. Its look only changes from top to bottom,
// so the stretched middle piece lines up with the caps.
void drawBarFill(cairo_t* cr, double from, double totalWidth) {
    const Box fill{barInset - from, barInset, totalWidth - 2 * barInset, barHeight - 2 * barInset};
    auto path = [&](cairo_t* k) { shape::pill(k, fill); };
    paint::vertical(cr, path, fill.y, fill.bottom(),
                    {{0.0, lemon.lighter(0.55)}, {0.45, lemon}, {1.0, tangerine}});
    paint::clipped(cr, path, [&] {
        paint::flat(
            cr, [&](cairo_t* k) { cairo_rectangle(k, fill.x, fill.y + 5, fill.w, 7); },
            white.withAlpha(0.55));
    });
    paint::stroke(cr, path, outlineOf(tangerine), 3);
}

void drawStarMark(cairo_t* cr, const Box& b) {
    auto path = [&](cairo_t* k) { shape::star(k, b.cx(), b.cy() + b.h * 0.04, b.w * 0.46, b.w * 0.22); };
    paint::candy(cr, path, b.inset(b.w * 0.04), lemon, {.line = b.w * 0.06, .shadow = 0.0});
}

} // namespace

void addBoardArt(ArtBook& book) {
    book.add("images/Normal1.png", cellSize, cellSize,
             [](cairo_t* cr, const Box& b) { drawFloorTile(cr, b, cellLight); });
    book.add("images/Normal2.png", cellSize, cellSize,
             [](cairo_t* cr, const Box& b) { drawFloorTile(cr, b, cellWarm); });
    book.add("images/block.png", cellSize, cellSize, drawBrickBlock);

    const int fw = static_cast<int>(frameWidth), bar = static_cast<int>(frameBar);
    const int side = static_cast<int>(frameSide), hole = static_cast<int>(frameHole);
    book.add("images/popup_top_gameplay.png", fw, bar,
             [](cairo_t* cr, const Box&) { drawFramePiece(cr, 0, 0); });
    book.add("images/popup_bottom_gameplay.png", fw, bar,
             [](cairo_t* cr, const Box&) { drawFramePiece(cr, 0, frameHeight - frameBar); });
    book.add("images/popup_left_gameplay.png", side, hole,
             [](cairo_t* cr, const Box&) { drawFramePiece(cr, 0, frameBar); });
    book.add("images/popup_right_gameplay.png", side, hole,
             [](cairo_t* cr, const Box&) { drawFramePiece(cr, frameWidth - frameSide, frameBar); });

    const int bw = static_cast<int>(barWidth), bh = static_cast<int>(barHeight);
    const int cap = static_cast<int>(capWidth), middle = static_cast<int>(middleWidth);
    book.add("images/score_bar_base.png", bw, bh, drawBarTrough);
    // A cap drawn with a fill of twice its width shows one rounded end.
    book.add("images/score_bar_1.png", cap, bh,
             [](cairo_t* cr, const Box&) { drawBarFill(cr, 0, 2 * capWidth); });
    book.add("images/score_bar_3.png", cap, bh,
             [](cairo_t* cr, const Box&) { drawBarFill(cr, capWidth, 2 * capWidth); });
    book.add("images/score_bar_2.png", middle, bh,
             [](cairo_t* cr, const Box&) { drawBarFill(cr, barWidth, 3 * barWidth); });
    book.add("images/star_score_bar.png", 64, 64, drawStarMark);
}

} // namespace art
