#pragma once

#include "Color.h"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

// The small drawing vocabulary that every asset is made of: paths for the
// shapes the game uses again and again, and the few ways of painting them
// that give the game its one soft, glossy, candy-coloured look.
namespace art {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    static Box around(double cx, double cy, double w, double h) { return {cx - w / 2, cy - h / 2, w, h}; }
};

// Builds a path on the context; painting helpers call it as often as they need.
using PathFn = std::function<void(cairo_t*)>;

namespace shape {

void roundedRect(cairo_t* cr, const Box& b, double radius);
void pill(cairo_t* cr, const Box& b); // rounded ends of half the shorter side
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with rounded tips; `rotation` in degrees, 0 puts a tip straight up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5, double rotation = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
// A smooth closed curve through the points (Catmull-Rom turned into Béziers).
void blob(cairo_t* cr, const std::pair<double, double>* points, int count);

} // namespace shape

namespace paint {

void set(cairo_t* cr, const Color& c);

// Fills the path with a top-to-bottom gradient over [y0, y1].
void vertical(cairo_t* cr, const PathFn& path, double y0, double y1,
              std::initializer_list<std::pair<double, Color>> stops);
void radial(cairo_t* cr, const PathFn& path, double cx, double cy, double r,
            std::initializer_list<std::pair<double, Color>> stops);
void flat(cairo_t* cr, const PathFn& path, const Color& c);
void stroke(cairo_t* cr, const PathFn& path, const Color& c, double width);

// The outline colour that belongs to a fill colour.
Color outlineOf(const Color& fill);

// The house style: a soft shadow below, a light-to-deep gradient, a darker
// outline of the same hue and a glossy highlight over the top part.
struct CandyStyle {
    double line = 0;       // outline width; 0 means 4% of the shape's height
    double shadow = 0.045; // shadow offset as a share of the height; 0 for none
    double gloss = 1.0;    // strength of the highlight, 0 for none
    double light = 0.38;   // how much lighter the top of the gradient is
};
void candy(cairo_t* cr, const PathFn& path, const Box& bounds, const Color& base, CandyStyle style = {});

// A white highlight inside the path, over the upper part of `bounds`.
void gloss(cairo_t* cr, const PathFn& path, const Box& bounds, double strength = 1.0);

// A soft glow: a radial fade from `c` at the centre to transparent at r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);

// Runs `draw` with the drawing clipped to the path.
void clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& draw);

// Three curved stripes swirling out of (cx, cy), as on a lollipop or a
// wrapped candy, clipped to the path. (tipX, tipY) is where a stripe ends,
// in units of r, before it is turned.
void swirl(cairo_t* cr, const PathFn& path, double cx, double cy, double r, const Color& c, double width,
           double tipX, double tipY);

// A tiny four-pointed sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c);

} // namespace paint

} // namespace art
