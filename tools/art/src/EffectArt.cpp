// Lesson pointers and particle textures.
#include "ArtBook.h"
#include "Palette.h"

#include <cmath>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;
constexpr double pi = 3.14159265358979323846;

// A dashed sugar ring; the dashes make its turning visible.
void drawHighlightCircle(cairo_t* cr, const Box& b) {
    const double cx = b.cx(), cy = b.cy(), r = b.w * 0.42;
    paint::stroke(
        cr, [&](cairo_t* k) { shape::circle(k, cx, cy, r); }, white.withAlpha(0.35), b.w * 0.07);
    const int dashes = 12;
    for (int i = 0; i < dashes; ++i) {
        const double a0 = i * 2 * pi / dashes, a1 = a0 + pi / dashes * 1.1;
        auto arc = [&](cairo_t* k) { cairo_arc(k, cx, cy, r, a0, a1); };
        paint::stroke(cr, arc, outlineOf(lemon), b.w * 0.065);
        paint::stroke(cr, arc, i % 2 ? lemon : white, b.w * 0.04);
    }
    for (int i = 0; i < 4; ++i) {
        const double a = pi / 4 + i * pi / 2;
        paint::sparkle(cr, cx + std::cos(a) * r * 1.08, cy + std::sin(a) * r * 1.08, b.w * 0.06, white);
    }
}

// A pointing hand whose fingertip is the picture's centre, so that placing
// the sprite on a cell points at that cell.
void drawHand(cairo_t* cr, const Box& b) {
    const double s = b.w;
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_rotate(cr, -pi / 7);
    const Color glove = white;
    const CandyStyle style{.line = s * 0.025, .shadow = 0.02, .gloss = 0.3, .light = 0.1};
    // Palm and folded fingers below the fingertip.
    auto palm = [&](cairo_t* k) {
        shape::roundedRect(k, Box{-s * 0.16, s * 0.2, s * 0.36, s * 0.3}, s * 0.12);
    };
    auto finger = [&](cairo_t* k) {
        shape::roundedRect(k, Box{-s * 0.065, 0.0, s * 0.13, s * 0.34}, s * 0.065);
    };
    auto thumb = [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, -s * 0.14, s * 0.3);
        cairo_rotate(k, -0.7);
        shape::roundedRect(k, Box{-s * 0.05, -s * 0.16, s * 0.1, s * 0.2}, s * 0.05);
        cairo_restore(k);
    };
    const Box palmBox{-s * 0.16, s * 0.2, s * 0.36, s * 0.3};
    paint::candy(cr, thumb, palmBox, glove.darker(0.05), style);
    paint::candy(cr, palm, palmBox, glove.darker(0.05), style);
    for (int i = 1; i <= 3; ++i)
        paint::stroke(
            cr,
            [&](cairo_t* k) {
                const double x = -s * 0.04 + i * s * 0.06;
                cairo_move_to(k, x, s * 0.22);
                cairo_line_to(k, x, s * 0.3);
            },
            slate.withAlpha(0.5), s * 0.015);
    paint::candy(cr, finger, Box{-s * 0.065, 0.0, s * 0.13, s * 0.34}, glove, style);
    // A sky cuff.
    const Box cuff{-s * 0.17, s * 0.47, s * 0.38, s * 0.1};
    paint::candy(
        cr, [&](cairo_t* k) { shape::roundedRect(k, cuff, s * 0.04); }, cuff, sky, style);
    cairo_restore(cr);
}

// A soft star-flower glow for the lesson's flower effect.
void drawMeteor(cairo_t* cr, const Box& b) {
    paint::glow(cr, b.cx(), b.cy(), b.w * 0.48, white.withAlpha(0.9));
    paint::sparkle(cr, b.cx(), b.cy(), b.w * 0.46, white.withAlpha(0.8));
}

// The flame's texture: a white glow that the particle colours tint.
void drawFireGlow(cairo_t* cr, const Box& b) {
    paint::radial(cr, [&](cairo_t* k) { shape::circle(k, b.cx(), b.cy(), b.w / 2); }, b.cx(), b.cy(), b.w / 2,
                  {{0.0, white},
                   {0.25, white.withAlpha(0.8)},
                   {0.6, white.withAlpha(0.25)},
                   {1.0, white.withAlpha(0)}});
}

} // namespace

void addEffectArt(ArtBook& book) {
    book.add("images/old/circle.png", 200, 200, drawHighlightCircle);
    book.add("images/old/hand.png", 200, 200, drawHand);
    book.add("meteor.png", 64, 64, drawMeteor);
    book.add("Particles/fire.png", 64, 64, drawFireGlow);
}

} // namespace art
