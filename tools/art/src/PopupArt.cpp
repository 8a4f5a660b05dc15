// Panels and trays: the popup panel with its title ribbon, the dimming
// backdrop, item trays, the top bar's counters and the lesson speech bubble.
#include "ArtBook.h"
#include "Palette.h"
#include "Rng.h"

#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;

// The tray colour sits halfway in brightness, so that both the black price
// texts of the store and the yellow counts of the result read on it.
constexpr Color tray = Color::hex(0x8a66d0);
constexpr Color panelDeep = Color::hex(0x5b3797);

void drawBackdrop(cairo_t* cr, const Box& b) {
    paint::flat(
        cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, b.y, b.w, b.h); }, Color::hex(0x241a2e));
}

// The popup panel: a thick strawberry frame around a deep grape board with
// faint sugar dots.
void drawPanel(cairo_t* cr, const Box& b) {
    const Box outer = b.inset(12);
    auto frame = [&](cairo_t* k) { shape::roundedRect(k, outer, 70); };
    paint::candy(cr, frame, outer, strawberry, {.line = 7, .shadow = 0.012, .gloss = 0.35, .light = 0.3});
    const Box inner = outer.inset(30);
    auto board = [&](cairo_t* k) { shape::roundedRect(k, inner, 46); };
    paint::vertical(cr, board, inner.y, inner.bottom(),
                    {{0.0, panelDeep.lighter(0.12)}, {1.0, panelDeep.darker(0.1)}});
    paint::clipped(cr, board, [&] {
        Rng rng(11);
        for (int i = 0; i < 60; ++i)
            paint::flat(
                cr,
                [&](cairo_t* k) {
                    shape::circle(k, rng.uniform(inner.x, inner.right()),
                                  rng.uniform(inner.y, inner.bottom()), rng.uniform(4, 9));
                },
                white.withAlpha(0.05));
        // Inner shadow along the top edge.
        paint::vertical(cr, [&](cairo_t* k) { cairo_rectangle(k, inner.x, inner.y, inner.w, 40); }, inner.y,
                        inner.y + 40, {{0.0, ink.withAlpha(0.45)}, {1.0, ink.withAlpha(0)}});
    });
    paint::stroke(cr, board, outlineOf(strawberry), 5);
    // A row of white icing dots on the frame.
    const int dots = 14;
    for (int i = 0; i < dots; ++i) {
        const double x = outer.x + 80 + (outer.w - 160) * i / (dots - 1);
        for (double y : {outer.y + 15.0, outer.bottom() - 15.0})
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x, y, 5); }, white.withAlpha(0.75));
    }
}

// The title ribbon: a cherry band with folded tails.
void drawTitlePlate(cairo_t* cr, const Box& b) {
    const Color tone = cherry.darker(0.05);
    const double band = b.h * 0.62, top = b.cy() - band / 2;
    for (int side : {-1, 1}) {
        const double x0 = b.cx() + side * b.w * 0.38, x1 = b.cx() + side * b.w * 0.485;
        auto tail = [&](cairo_t* k) {
            shape::polygon(k, {{x0, top + b.h * 0.18},
                               {x1, top + b.h * 0.18},
                               {x1 - side * b.w * 0.04, top + b.h * 0.18 + band / 2},
                               {x1, top + b.h * 0.18 + band},
                               {x0, top + b.h * 0.18 + band}});
        };
        paint::candy(cr, tail, Box{std::min(x0, x1), top + b.h * 0.18, b.w * 0.12, band}, tone.darker(0.2),
                     {.line = 4, .shadow = 0.0, .gloss = 0.0});
    }
    // The band is nearly as wide as the plate: titles like "Recharge" fill it.
    const Box ribbon{b.x + b.w * 0.06, top, b.w * 0.88, band};
    auto path = [&](cairo_t* k) {
        cairo_move_to(k, ribbon.x, ribbon.y);
        cairo_curve_to(k, ribbon.x + ribbon.w * 0.3, ribbon.y - b.h * 0.1, ribbon.right() - ribbon.w * 0.3,
                       ribbon.y - b.h * 0.1, ribbon.right(), ribbon.y);
        cairo_line_to(k, ribbon.right(), ribbon.bottom());
        cairo_curve_to(k, ribbon.right() - ribbon.w * 0.3, ribbon.bottom() - b.h * 0.1,
                       ribbon.x + ribbon.w * 0.3, ribbon.bottom() - b.h * 0.1, ribbon.x, ribbon.bottom());
        cairo_close_path(k);
    };
    paint::candy(cr, path, ribbon, tone, {.line = 5, .shadow = 0.05, .gloss = 0.5, .light = 0.25});
    paint::stroke(
        cr,
        [&](cairo_t* k) {
            for (double y : {ribbon.y + 9, ribbon.bottom() - 9}) {
                cairo_move_to(k, ribbon.x + 8, y);
                cairo_curve_to(k, ribbon.x + ribbon.w * 0.3, y - b.h * 0.1, ribbon.right() - ribbon.w * 0.3,
                               y - b.h * 0.1, ribbon.right() - 8, y);
            }
        },
        white.withAlpha(0.4), 2.5);
}

void drawTray(cairo_t* cr, const Box& b, double rim) {
    const Box t = b.inset(rim * 1.5);
    auto path = [&](cairo_t* k) { shape::roundedRect(k, t, t.h * 0.35); };
    paint::vertical(cr, path, t.y, t.bottom(), {{0.0, tray.darker(0.12)}, {1.0, tray.lighter(0.1)}});
    paint::stroke(cr, path, cream.withAlpha(0.85), rim);
}

// The in-play item tray: only its right end shows, the rest runs off the
// left edge of the screen. The game stretches it 2.5 times across, so its
// lines are thin here.
void drawItemBorder(cairo_t* cr, const Box& b) {
    const Box t = b.inset(1.5);
    auto path = [&](cairo_t* k) { shape::roundedRect(k, Box{t.x - 40, t.y, t.w + 40, t.h}, t.h * 0.4); };
    paint::vertical(cr, path, t.y, t.bottom(), {{0.0, tray.lighter(0.1)}, {1.0, tray.darker(0.1)}});
    paint::stroke(cr, path, cream, 1.6);
}

// The top bar's counters: a grape pill and a dark inset where the number is.
void drawCounterBase(cairo_t* cr, const Box& b) {
    const Box p = b.inset(3);
    auto path = [&](cairo_t* k) { shape::pill(k, p); };
    paint::candy(cr, path, p, grape.darker(0.1), {.line = 3.5, .shadow = 0.0, .gloss = 0.6});
}

void drawCounterInset(cairo_t* cr, const Box& b) {
    const Box p = b.inset(3);
    auto path = [&](cairo_t* k) { shape::pill(k, p); };
    paint::vertical(cr, path, p.y, p.bottom(), {{0.0, ink.withAlpha(0.75)}, {1.0, ink.withAlpha(0.5)}});
    paint::stroke(cr, path, white.withAlpha(0.3), 2);
}

// The lesson's speech bubble: a rounded end piece (also mirrored for the
// right end) and a middle piece the game stretches; their top and bottom
// edges lie at the same heights so the three join without a seam.
constexpr double bubbleTop = 8, bubbleBottom = 120, bubbleLine = 5;

void drawBubbleEnd(cairo_t* cr, const Box& b) {
    auto path = [&](cairo_t* k) {
        shape::roundedRect(k, Box{6, bubbleTop, b.w + 80, bubbleBottom - bubbleTop}, 52);
    };
    paint::clipped(
        cr, [&](cairo_t* k) { cairo_rectangle(k, 0, 0, b.w, b.h); },
        [&] {
            paint::vertical(cr, path, bubbleTop, bubbleBottom, {{0.0, white}, {1.0, cream}});
            paint::stroke(cr, path, ink, bubbleLine);
        });
}

void drawBubbleMiddle(cairo_t* cr, const Box& b) {
    paint::vertical(cr, [&](cairo_t* k) { cairo_rectangle(k, 0, bubbleTop, b.w, bubbleBottom - bubbleTop); },
                    bubbleTop, bubbleBottom, {{0.0, white}, {1.0, cream}});
    paint::stroke(
        cr,
        [&](cairo_t* k) {
            cairo_move_to(k, -10, bubbleTop);
            cairo_line_to(k, b.w + 10, bubbleTop);
            cairo_move_to(k, -10, bubbleBottom);
            cairo_line_to(k, b.w + 10, bubbleBottom);
        },
        ink, bubbleLine);
}

} // namespace

void addPopupArt(ArtBook& book) {
    book.add("gray.jpg", 64, 96, drawBackdrop);
    book.add("images/popup.png", 720, 740, drawPanel);
    book.add("images/popup_title.png", 400, 120, drawTitlePlate);
    // A store row's frame is scaled to the row's width and then to 0.6 of that in
    // height: at 400 x 164 a row is 0.246 of its width high, room for its
    // icons (0.2 of the width, square) and its button (0.15) at any window size,
    // while four rows still keep apart in the store's list.
    book.add("images/border_item_lv.png", 400, 164, [](cairo_t* cr, const Box& b) { drawTray(cr, b, 4); });
    book.add("images/border_item.png", 256, 40, drawItemBorder);
    book.add("images/pop_up_coin_base.png", 256, 64, drawCounterBase);
    book.add("images/pop_up_coin.png", 160, 64, drawCounterInset);
    book.add("images/bubble1.png", 80, 128, drawBubbleEnd);
    book.add("images/bubble2.png", 32, 128, drawBubbleMiddle);
}

} // namespace art
