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
// the sprite on a cell points at that cell. The hand lies down to the right.
void drawHand(cairo_t* cr, const Box& b) {
    const double s = b.w * 0.72;
    cairo_save(cr);
    cairo_translate(cr, b.cx(), b.cy());
    cairo_rotate(cr, -pi / 6);
    const Color glove = white.darker(0.02);
    const CandyStyle style{.line = s * 0.022, .shadow = 0.015, .gloss = 0.25, .light = 0.1};
    auto part = [&](const Box& box, double radius) {
        paint::candy(
            cr, [&](cairo_t* k) { shape::roundedRect(k, box, radius); }, box, glove, style);
    };
    // The fist, then the three curled fingers along its top, the pointing
    // finger, and the thumb folded across the front.
    part({-s * 0.075, s * 0.27, s * 0.34, s * 0.3}, s * 0.11);
    for (int i = 0; i < 3; ++i)
        part({s * 0.055 + i * s * 0.07, s * 0.24, s * 0.075, s * 0.13}, s * 0.037);
    part({-s * 0.065, 0.0, s * 0.125, s * 0.38}, s * 0.062);
    part({-s * 0.11, s * 0.37, s * 0.24, s * 0.095}, s * 0.047);
    // A sky-blue cuff.
    const Box cuff{-s * 0.085, s * 0.55, s * 0.36, s * 0.1};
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
