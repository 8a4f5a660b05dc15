// The people and the mascot: the boy and the girl on the board, and Gummy,
// the bear who idles in the corner of the board and cheers or sulks over the
// result.
#include "ArtBook.h"
#include "Palette.h"

#include <array>
#include <cmath>
#include <string>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;
// Draws character pictures with cairo and registers them with an ArtBook, pairing an image path
// and a pixel size with a callback that receives a context and a Box. The drawing functions derive
// their measurements from that Box, so a picture scales with it. They paint back to front, which
// makes the order of calls decide what covers what. The heads and the bear hand their faces to
// drawFace. For the bear, a BearPose carries the expression and the joint angles from idlePose,
// drawWinner or drawLoser into drawBear.
constexpr double pi = 3.14159265358979323846;

enum class Eyes { Open, Half, Closed, Happy, Sad };
enum class Mouth { Smile, Grin, Open, Frown };

// Eyes, cheeks and mouth, shared by every face so that they all look alike.
void drawFace(cairo_t* cr, double cx, double cy, double r, Eyes eyes, Mouth mouth) {
    // Features are sized as fractions of r, so callers place and scale the whole face with cx, cy
    // and r alone. With r = 100 the eyes sit 36 to either side and 5 above the centre, with a base
    // radius of 15.
    const double ex = r * 0.36, ey = cy - r * 0.05, er = r * 0.15;
    // side is -1 for the left eye and 1 for the right. Multiplying an x offset by it mirrors that
    // offset.
    for (int side : {-1, 1}) {
        const double x = cx + side * ex;
        switch (eyes) {
        case Eyes::Open:
            paint::flat(
                cr, [&](cairo_t* k) { shape::ellipse(k, x, ey, er * 0.85, er * 1.05); }, ink);
            // The glints are not multiplied by side: both eyes carry the large one at the upper
            // right, as if lit by the same light.
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x + er * 0.3, ey - er * 0.4, er * 0.35); }, white);
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x - er * 0.3, ey + er * 0.4, er * 0.15); }, white);
            break;
        case Eyes::Half:
            paint::flat(
                cr,
                [&](cairo_t* k) {
                    // Starting a new sub-path keeps cairo_arc from drawing a line from an earlier
                    // current point. As y grows downwards, the arc from 0 to pi runs through the
                    // lower half, and closing it gives the flat upper edge.
                    cairo_new_sub_path(k);
                    cairo_arc(k, x, ey, er * 0.9, 0, pi);
                    cairo_close_path(k);
                },
                ink);
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    // The lid is a little wider than the half disc (er against er * 0.9), so it
                    // covers the corners of the flat edge.
                    cairo_move_to(k, x - er, ey);
                    cairo_line_to(k, x + er, ey);
                },
                ink, r * 0.05);
            break;
        case Eyes::Closed:
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - er, ey + er * 0.2);
                    // Control points below the end points make the lid sag. In Eyes::Happy they
                    // lie above them, which turns the same curve into an arch.
                    cairo_curve_to(k, x - er * 0.4, ey + er * 0.8, x + er * 0.4, ey + er * 0.8, x + er,
                                   ey + er * 0.2);
                },
                ink, r * 0.055);
            break;
        case Eyes::Happy:
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, x - er, ey + er * 0.4);
                    cairo_curve_to(k, x - er * 0.4, ey - er * 0.7, x + er * 0.4, ey - er * 0.7, x + er,
                                   ey + er * 0.4);
                },
                ink, r * 0.06);
            break;
        case Eyes::Sad:
            paint::flat(
                cr, [&](cairo_t* k) { shape::ellipse(k, x, ey + er * 0.2, er * 0.75, er * 0.9); }, ink);
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, x + er * 0.25, ey - er * 0.15, er * 0.3); }, white);
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    // The brow starts at its inner end, which is the higher one (er * 1.6 above
                    // the eye against er * 1.1 outside), so the brows slope down and away from the
                    // middle. Swapping the heights would make the face look angry.
                    cairo_move_to(k, x - side * er * 1.1, ey - er * 1.6);
                    cairo_line_to(k, x + side * er * 0.9, ey - er * 1.1);
                },
                ink, r * 0.045);
            break;
        }
        paint::flat(
            cr,
            [&](cairo_t* k) { shape::ellipse(k, cx + side * r * 0.58, cy + r * 0.22, r * 0.14, r * 0.09); },
            blush.withAlpha(0.65));
    }
    const double my = cy + r * 0.3, mw = r * 0.24;
    switch (mouth) {
    case Mouth::Smile:
        paint::stroke(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, cx - mw, my);
                cairo_curve_to(k, cx - mw * 0.4, my + mw * 0.7, cx + mw * 0.4, my + mw * 0.7, cx + mw, my);
            },
            ink, r * 0.05);
        break;
    case Mouth::Grin:
    case Mouth::Open: {
        // Scales how far the mouth drops. The lower lip reaches about 1.1 * mw below my for Open
        // and about 0.79 * mw for Grin, because a cubic curve covers three quarters of the way to
        // its two level control points.
        const double open = mouth == Mouth::Open ? 1.25 : 0.9;
        auto path = [&](cairo_t* k) {
            cairo_move_to(k, cx - mw * 1.1, my - mw * 0.1);
            cairo_curve_to(k, cx - mw * 0.8, my + mw * open * 1.2, cx + mw * 0.8, my + mw * open * 1.2,
                           cx + mw * 1.1, my - mw * 0.1);
            cairo_close_path(k);
        };
        paint::flat(cr, path, cherry.darker(0.35));
        // The tongue is centred near the lower lip and reaches past it, so the clip to the mouth
        // leaves just its upper part. The outline follows afterwards, or the fill and tongue would
        // cover its inner half.
        paint::clipped(cr, path, [&] {
            paint::flat(
                cr, [&](cairo_t* k) { shape::ellipse(k, cx, my + mw * open * 0.95, mw * 0.6, mw * 0.4); },
                strawberry.lighter(0.2));
        });
        paint::stroke(cr, path, ink, r * 0.04);
        break;
    }
    case Mouth::Frown:
        paint::stroke(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, cx - mw, my + mw * 0.45);
                cairo_curve_to(k, cx - mw * 0.4, my - mw * 0.2, cx + mw * 0.4, my - mw * 0.2, cx + mw,
                               my + mw * 0.45);
            },
            ink, r * 0.05);
        break;
    }
}

// The boy: round face, brown hair and a sky-blue cap turned a little aside.
void drawBoyHead(cairo_t* cr, const Box& b) {
    // The face sits below the middle to make room for the cap. In a box 160 wide and high, r is
    // 60.8 and cy is 89.6, and the button's top at cy - 1.4 * r comes to about 4.5.
    const double cx = b.cx(), cy = b.cy() + b.h * 0.06, r = b.w * 0.38;
    // Ears go first so that the face covers their inner halves.
    for (int side : {-1, 1})
        paint::candy(cr, [&](cairo_t* k) { shape::circle(k, cx + side * r * 0.98, cy + r * 0.1, r * 0.18); },
                     Box::around(cx + side * r, cy, r * 0.36, r * 0.36), skin,
                     {.line = b.w * 0.02, .gloss = 0});
    auto face = [&](cairo_t* k) { shape::circle(k, cx, cy, r); };
    paint::candy(cr, face, Box::around(cx, cy, 2 * r, 2 * r), skin,
                 {.line = b.w * 0.025, .gloss = 0.35, .light = 0.3});
    // Fringe under the cap.
    paint::clipped(cr, face, [&] {
        auto fringe = [&](cairo_t* k) {
            cairo_move_to(k, cx - r * 1.1, cy - r * 0.25);
            // Six scallops, each 0.37 * r wide, run from -1.1 * r to 1.12 * r, so the fringe
            // passes both sides of the face and the clip trims it to the round edge. Changing the
            // count or the step means checking that it still spans the face.
            for (int i = 0; i < 6; ++i) {
                const double x0 = cx - r * 1.1 + i * r * 0.37;
                cairo_curve_to(k, x0 + r * 0.1, cy - r * 0.05, x0 + r * 0.3, cy - r * 0.1, x0 + r * 0.37,
                               cy - r * 0.32);
            }
            cairo_line_to(k, cx + r * 1.2, cy - r * 1.2);
            cairo_line_to(k, cx - r * 1.2, cy - r * 1.2);
            cairo_close_path(k);
        };
        paint::vertical(cr, fringe, cy - r, cy, {{0.0, hairBoy.lighter(0.2)}, {1.0, hairBoy}});
    });
    drawFace(cr, cx, cy + r * 0.1, r * 0.9, Eyes::Open, Mouth::Grin);
    // The cap: a dome and a peak.
    auto dome = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        // The arc goes over the top and stops just short of a half circle, and closing it draws
        // the straight brim at about cy - 0.41 * r. The fringe hangs down to cy - 0.32 * r and
        // lower, so hair stays visible beneath.
        cairo_arc(k, cx, cy - r * 0.35, r * 0.95, pi * 1.02, pi * 1.98);
        cairo_close_path(k);
    };
    paint::candy(cr, dome, Box{cx - r, cy - r * 1.3, 2 * r, r}, sky, {.line = b.w * 0.025, .shadow = 0.0});
    // Drawn after the dome so that it lies over the brim.
    auto peak = [&](cairo_t* k) { shape::ellipse(k, cx + r * 0.55, cy - r * 0.36, r * 0.62, r * 0.16); };
    paint::candy(cr, peak, Box::around(cx + r * 0.55, cy - r * 0.36, r * 1.2, r * 0.32), ocean,
                 {.line = b.w * 0.022, .shadow = 0.0});
    paint::candy(cr, [&](cairo_t* k) { shape::circle(k, cx, cy - r * 1.28, r * 0.12); },
                 Box::around(cx, cy - r * 1.28, r * 0.24, r * 0.24), lemon,
                 {.line = b.w * 0.018, .shadow = 0});
}

// The girl: orange hair in two bunches with pink bows.
void drawGirlHead(cairo_t* cr, const Box& b) {
    // The face is smaller than the boy's to leave room for the bunches, which reach 1.46 * r from
    // the centre. At a width of 160 that is 54.4 * 1.46, about 79.4 of the 80 available, so a
    // larger r would push them out of the box.
    const double cx = b.cx(), cy = b.cy() + b.h * 0.05, r = b.w * 0.34;
    for (int side : {-1, 1}) {
        auto bunch = [&](cairo_t* k) {
            shape::ellipse(k, cx + side * r * 1.12, cy + r * 0.2, r * 0.34, r * 0.5);
        };
        paint::candy(cr, bunch, Box::around(cx + side * r * 1.12, cy + r * 0.2, r * 0.68, r), hairGirl,
                     {.line = b.w * 0.022});
        cairo_save(cr);
        // Moves the origin to the knot of the bow, so the wings and the knot can be drawn around
        // 0, 0. The tilt of 0.4 radians, about 23 degrees, is mirrored by side. The restore must
        // come before the next bunch, which uses the picture's own coordinates.
        cairo_translate(cr, cx + side * r * 0.92, cy - r * 0.45);
        cairo_rotate(cr, side * 0.4);
        for (int wing : {-1, 1}) {
            auto bow = [&](cairo_t* k) {
                shape::polygon(k, {{0, 0}, {wing * r * 0.38, -r * 0.2}, {wing * r * 0.38, r * 0.2}});
            };
            paint::candy(cr, bow, Box::around(0, 0, r * 0.76, r * 0.4), strawberry,
                         {.line = b.w * 0.018, .shadow = 0});
        }
        // The knot comes last to hide the point where the two wings meet.
        paint::candy(cr, [&](cairo_t* k) { shape::circle(k, 0, 0, r * 0.1); },
                     Box::around(0, 0, r * 0.2, r * 0.2), strawberry.lighter(0.2),
                     {.line = b.w * 0.015, .shadow = 0});
        cairo_restore(cr);
    }
    auto face = [&](cairo_t* k) { shape::circle(k, cx, cy, r); };
    paint::candy(cr, face, Box::around(cx, cy, 2 * r, 2 * r), skin,
                 {.line = b.w * 0.025, .gloss = 0.35, .light = 0.3});
    paint::clipped(cr, face, [&] {
        auto hair = [&](cairo_t* k) {
            cairo_move_to(k, cx - r * 1.1, cy - r * 0.1);
            // The two curves meet at cx - 0.1 * r, which puts the parting slightly off centre.
            cairo_curve_to(k, cx - r * 0.7, cy - r * 0.2, cx - r * 0.3, cy - r * 0.45, cx - r * 0.1,
                           cy - r * 0.75);
            cairo_curve_to(k, cx + r * 0.2, cy - r * 0.4, cx + r * 0.7, cy - r * 0.25, cx + r * 1.1,
                           cy - r * 0.15);
            cairo_line_to(k, cx + r * 1.1, cy - r * 1.2);
            cairo_line_to(k, cx - r * 1.1, cy - r * 1.2);
            cairo_close_path(k);
        };
        paint::vertical(cr, hair, cy - r, cy, {{0.0, hairGirl.lighter(0.25)}, {1.0, hairGirl}});
    });
    // The hair was painted over the inner half of the face's outline, so the line is drawn again
    // at the same width.
    paint::stroke(cr, face, outlineOf(skin), b.w * 0.025);
    drawFace(cr, cx, cy + r * 0.12, r * 0.92, Eyes::Open, Mouth::Smile);
    // Little lashes flicking up and out make her read as the girl at a glance.
    const double faceR = r * 0.92, eyeR = faceR * 0.15, eyeY = cy + r * 0.12 - faceR * 0.05;
    for (int side : {-1, 1})
        for (double t : {0.0, 1.0})
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    // t = 0 gives the upper, steeper lash and t = 1 the outer, flatter one.
                    const double x = cx + side * faceR * 0.36;
                    const double x0 = x + side * eyeR * (0.55 + 0.25 * t),
                                 y0 = eyeY - eyeR * (0.85 - 0.3 * t);
                    cairo_move_to(k, x0, y0);
                    cairo_line_to(k, x0 + side * eyeR * 0.55, y0 - eyeR * (0.5 - 0.25 * t));
                },
                ink, b.w * 0.014);
}

// Gummy the bear, in one of the poses below.
struct BearPose {
    // The defaults form the rest pose, so a pose names just the fields that differ from it.
    Eyes eyes = Eyes::Open;
    Mouth mouth = Mouth::Smile;
    // drawBear adds 12 degrees to this angle, and above 45 it paints the arm in front of the body.
    double leftArm = 0; // degrees raised from hanging down
    double rightArm = 0;
    // Positive values tip the head towards the right of the picture, negative ones towards the
    // left.
    double lean = 0; // degrees the whole bear leans
    double ears = 0; // degrees the ears droop
    bool tear = false;
};

// Paints one bear in layers: hanging arms, legs, body, raised arms, ears, head, face and tear. The
// outer save and restore enclose all of them, so the lean turns the bear as one piece and does not
// leak into later drawing.
void drawBear(cairo_t* cr, const Box& b, const BearPose& pose) {
    const Color fur = strawberry.lighter(0.28).mix(bubblegum, 0.3);
    const CandyStyle style{.line = b.w * 0.018, .shadow = 0.0, .gloss = 0.6};
    const double cx = b.cx(), headR = b.w * 0.25, headY = b.y + b.h * 0.33;
    const double bodyW = b.w * 0.5, bodyH = b.h * 0.44, bodyY = b.y + b.h * 0.52;

    cairo_save(cr);
    // Moving the bottom centre to the origin, rotating and moving back makes the feet the pivot.
    // Without the two moves the bear would swing around the canvas origin.
    cairo_translate(cr, cx, b.bottom());
    cairo_rotate(cr, pose.lean * pi / 180);
    cairo_translate(cr, -cx, -b.bottom());

    // Arms turn around the shoulders. Hanging arms go behind the body, raised
    // ones in front of it.
    auto drawArm = [&](int side) {
        // The extra 12 degrees hold a resting arm slightly away from the body. A pose value of 128
        // is therefore drawn at 140 degrees from straight down.
        const double raise = 12 + (side < 0 ? pose.leftArm : pose.rightArm);
        const double sx = cx + side * bodyW * 0.4, sy = bodyY + bodyH * 0.2;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        // The minus sign makes a growing angle swing either arm outwards and up instead of across
        // the body.
        cairo_rotate(cr, -side * raise * pi / 180);
        // The arm spans from 0.02 * b.h above the shoulder to 0.22 * b.h below it, so it turns
        // near its upper end and not around its middle.
        const Box arm = Box::around(side * b.w * 0.02, b.h * 0.1, b.w * 0.14, b.h * 0.24);
        paint::candy(
            cr, [&](cairo_t* k) { shape::pill(k, arm); }, arm, fur.darker(0.04), style);
        cairo_restore(cr);
    };
    // Compares the pose value before the extra 12 degrees are added. drawLoser's 10 counts as
    // hanging, while the first waving frame's 80 counts as raised.
    auto raised = [&](int side) { return (side < 0 ? pose.leftArm : pose.rightArm) > 45; };
    for (int side : {-1, 1})
        if (!raised(side))
            drawArm(side);

    // Legs and body.
    for (int side : {-1, 1})
        paint::candy(
            cr,
            [&](cairo_t* k) {
                shape::ellipse(k, cx + side * bodyW * 0.3, b.bottom() - b.h * 0.07, bodyW * 0.2, b.h * 0.09);
            },
            Box::around(cx + side * bodyW * 0.3, b.bottom() - b.h * 0.07, bodyW * 0.4, b.h * 0.18),
            fur.darker(0.05), style);
    auto body = [&](cairo_t* k) {
        shape::roundedRect(k, Box{cx - bodyW / 2, bodyY, bodyW, bodyH}, bodyW * 0.45);
    };
    paint::candy(cr, body, Box{cx - bodyW / 2, bodyY, bodyW, bodyH}, fur, style);
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, cx, bodyY + bodyH * 0.55, bodyW * 0.3, bodyH * 0.3); },
        cream.withAlpha(0.75));
    paint::flat(
        cr, [&](cairo_t* k) { shape::heart(k, cx, bodyY + bodyH * 0.56, bodyW * 0.22); },
        strawberry.withAlpha(0.55));
    for (int side : {-1, 1})
        if (raised(side))
            drawArm(side);

    // Head with its round ears.
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, headY);
        // The origin is the head's centre, so an ear slides along the head's edge, outwards and
        // down on both sides. With 18 degrees of droop it goes from 45 to 27 degrees above the
        // horizontal.
        cairo_rotate(cr, side * (pose.ears * pi / 180));
        const double ex = side * headR * 0.72, ey = -headR * 0.72;
        paint::candy(
            cr, [&](cairo_t* k) { shape::circle(k, ex, ey, headR * 0.34); },
            Box::around(ex, ey, headR * 0.68, headR * 0.68), fur, style);
        paint::flat(
            cr, [&](cairo_t* k) { shape::circle(k, ex, ey, headR * 0.18); }, blush.withAlpha(0.8));
        cairo_restore(cr);
    }
    auto head = [&](cairo_t* k) { shape::ellipse(k, cx, headY, headR, headR * 0.92); };
    paint::candy(cr, head, Box::around(cx, headY, 2 * headR, 1.84 * headR), fur, style);
    // The muzzle and nose must precede drawFace, because the mouth lies on top of the muzzle.
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, cx, headY + headR * 0.38, headR * 0.38, headR * 0.28); },
        cream.withAlpha(0.85));
    paint::flat(
        cr, [&](cairo_t* k) { shape::ellipse(k, cx, headY + headR * 0.2, headR * 0.12, headR * 0.08); }, ink);
    drawFace(cr, cx, headY, headR * 0.95, pose.eyes, pose.mouth);
    if (pose.tear)
        paint::flat(
            cr,
            [&](cairo_t* k) {
                // Starts just below and outside the right eye, and is painted after the face so
                // that it covers the cheek.
                const double x = cx + headR * 0.42, y = headY + headR * 0.2;
                cairo_move_to(k, x, y);
                cairo_curve_to(k, x + headR * 0.12, y + headR * 0.2, x + headR * 0.1, y + headR * 0.32, x,
                               y + headR * 0.32);
                cairo_curve_to(k, x - headR * 0.1, y + headR * 0.32, x - headR * 0.12, y + headR * 0.2, x, y);
                cairo_close_path(k);
            },
            sky.lighter(0.3));
    cairo_restore(cr);
}

// The seven idle frames: 0 rest, 1-2 a blink, 3-6 a wave.
BearPose idlePose(int frame) {
    // The wave moves the right arm through 80, 128, 100 and 132 degrees, and the small lean
    // changes sign in frame 5 to give the body some sway. Frame 0 and any number not listed fall
    // through to the rest pose.
    switch (frame) {
    case 1:
        return {.eyes = Eyes::Half};
    case 2:
        return {.eyes = Eyes::Closed};
    case 3:
        return {.rightArm = 80, .lean = -2};
    case 4:
        return {.mouth = Mouth::Grin, .rightArm = 128, .lean = -3};
    case 5:
        return {.mouth = Mouth::Grin, .rightArm = 100, .lean = 2};
    case 6:
        return {.eyes = Eyes::Happy, .mouth = Mouth::Open, .rightArm = 132, .lean = -3};
    default:
        return {};
    }
}

// Paints the stars first so that the bear stands in front of them. Each entry holds x, y and
// radius as fractions of the box; the radius uses the width for both star radii, so a wide box
// does not distort the shape.
void drawWinner(cairo_t* cr, const Box& b) {
    for (auto [x, y, r] : {std::array{0.12, 0.25, 0.07}, std::array{0.86, 0.18, 0.09},
                           std::array{0.8, 0.55, 0.05}, std::array{0.2, 0.62, 0.05}})
        paint::candy(cr,
                     [&, x = x, y = y, r = r](cairo_t* k) {
                         shape::star(k, b.x + b.w * x, b.y + b.h * y, b.w * r, b.w * r * 0.45);
                     },
                     Box::around(b.x + b.w * x, b.y + b.h * y, b.w * r * 2, b.w * r * 2), lemon,
                     {.line = b.w * 0.01, .shadow = 0});
    // The bear's width comes from the height, which keeps it from being stretched across the wide
    // canvas. A 400 by 280 box gives a bear 235.2 wide, starting at x = 82.4.
    drawBear(cr, Box{b.cx() - b.h * 0.42, b.y, b.h * 0.84, b.h},
             {.eyes = Eyes::Happy, .mouth = Mouth::Open, .leftArm = 128, .rightArm = 128});
}

// Gummy sulks under a little rain cloud.
void drawLoser(cairo_t* cr, const Box& b) {
    const double cloudX = b.x + b.w * 0.8, cloudY = b.y + b.h * 0.2, cloudW = b.w * 0.26;
    for (int i = 0; i < 3; ++i) {
        // Spaces the drops a quarter of the cloud's width apart, centred under it, with the middle
        // one lower: 0.12, 0.19 and 0.12 of the height below cloudY.
        const double x = cloudX - cloudW * 0.25 + i * cloudW * 0.25,
                     y = cloudY + b.h * (0.12 + (i % 2) * 0.07);
        paint::flat(
            cr,
            [&](cairo_t* k) {
                cairo_move_to(k, x, y - b.h * 0.035);
                cairo_curve_to(k, x + b.w * 0.015, y, x + b.w * 0.012, y + b.h * 0.02, x, y + b.h * 0.02);
                cairo_curve_to(k, x - b.w * 0.012, y + b.h * 0.02, x - b.w * 0.015, y, x, y - b.h * 0.035);
                cairo_close_path(k);
            },
            sky.lighter(0.2));
    }
    auto cloud = [&](cairo_t* k) {
        shape::ellipse(k, cloudX, cloudY, cloudW * 0.5, cloudW * 0.2);
        shape::circle(k, cloudX - cloudW * 0.15, cloudY - cloudW * 0.12, cloudW * 0.2);
        shape::circle(k, cloudX + cloudW * 0.12, cloudY - cloudW * 0.16, cloudW * 0.24);
    };
    // Outline first and fill over it, so the puffs merge into one shape.
    paint::stroke(cr, cloud, outlineOf(silver), b.w * 0.016);
    // The fill hides the inner half of the stroke, so about 3.2 of its 6.4 units remain visible at
    // a width of 400.
    paint::vertical(cr, cloud, cloudY - cloudW * 0.4, cloudY + cloudW * 0.2,
                    {{0.0, silver.lighter(0.35)}, {1.0, silver.darker(0.05)}});
    drawBear(
        cr, Box{b.cx() - b.h * 0.42, b.y, b.h * 0.84, b.h},
        {.eyes = Eyes::Sad, .mouth = Mouth::Frown, .leftArm = 10, .rightArm = 10, .ears = 18, .tear = true});
}

} // namespace

// The frame loop must match the cases in idlePose: a frame added here without a case there would
// repeat the rest pose. Its callback captures frame by value, so each picture keeps its own number
// after the loop moves on.
void addCharacterArt(ArtBook& book) {
    book.add("images/head_boy.png", 160, 160, drawBoyHead);
    book.add("images/head_girl_1.png", 160, 160, drawGirlHead);
    // Low enough that on tall boards it stays clear of the board frame above it.
    for (int frame = 0; frame <= 6; ++frame)
        book.add("images/anim/char1/" + std::to_string(frame) + ".png", 300, 330,
                 [frame](cairo_t* cr, const Box& b) { drawBear(cr, b.inset(10), idlePose(frame)); });
    // Wide and low: the result popup stands them on the panel's top edge.
    book.add("images/char_win.png", 400, 280, drawWinner);
    book.add("images/char_lose.png", 400, 280, drawLoser);
}

} // namespace art
