/*
 * Builds outlines on a cairo context and paints them in flat colours, gradients, strokes and
 * highlights. The shape functions only append a closed subpath, so several can be combined into
 * one path before painting. The fill and stroke helpers clear the current path, run the caller's
 * path builder, set the source and then use the path up, so nothing added beforehand survives
 * them. The richer effects are layered from these helpers, and those that clip or move the drawing
 * restore the context afterwards.
 */
#include "Shapes.h"

#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace art {

namespace {
constexpr double pi = 3.14159265358979323846;

// Gives up only this code's reference. The context takes its own in cairo_set_source, so a Pattern
// may go out of scope right after the fill.
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void addStops(cairo_pattern_t* p, std::initializer_list<std::pair<double, Color>> stops) {
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}
} // namespace

namespace shape {

void roundedRect(cairo_t* cr, const Box& b, double radius) {
    // Limiting the radius keeps opposite corners from overlapping: a 100 x 20 box asked for radius
    // 15 gets 10.
    const double r = std::min({radius, b.w / 2, b.h / 2});
    cairo_new_sub_path(cr);
    // cairo_arc draws a straight line from the current point to its start, which supplies the
    // edges between the corners. The subpath begun above prevents such a line from an earlier
    // shape.
    cairo_arc(cr, b.right() - r, b.y + r, r, -pi / 2, 0);
    cairo_arc(cr, b.right() - r, b.bottom() - r, r, 0, pi / 2);
    cairo_arc(cr, b.x + r, b.bottom() - r, r, pi / 2, pi);
    cairo_arc(cr, b.x + r, b.y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, const Box& b) {
    roundedRect(cr, b, std::min(b.w, b.h) / 2);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * pi);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The path survives the restore but the scaling does not, so a later stroke keeps an even
    // width. Neither radius may be zero, as cairo rejects a scale that cannot be inverted and the
    // context stays in error.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    // Corners alternate between tips and notches; each corner is rounded by
    // cutting it with a short quadratic-like curve for a soft, gummy star.
    const int corners = points * 2;
    std::vector<std::pair<double, double>> p(corners);
    for (int i = 0; i < corners; ++i) {
        // With y growing downwards, -90 degrees points up. For five points the corners are 36
        // degrees apart, so the first tip is at -90 and the first notch at -54.
        const double angle = (rotation - 90.0) * pi / 180.0 + i * pi / points;
        const double r = (i % 2 == 0) ? outer : inner;
        p[i] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    // Share of each edge cut off at both of its ends, leaving the middle 64% straight.
    const double round = 0.18;
    auto lerp = [](std::pair<double, double> a, std::pair<double, double> b, double t) {
        return std::pair{a.first + (b.first - a.first) * t, a.second + (b.second - a.second) * t};
    };
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        const auto& prev = p[(i + corners - 1) % corners];
        const auto& cur = p[i];
        const auto& next = p[(i + 1) % corners];
        const auto a = lerp(cur, prev, round);
        const auto b = lerp(cur, next, round);
        if (i == 0)
            cairo_move_to(cr, a.first, a.second);
        else
            cairo_line_to(cr, a.first, a.second);
        // Both control points lie on the corner itself, so the curve leaves along one edge and
        // arrives along the next without a kink.
        cairo_curve_to(cr, cur.first, cur.second, cur.first, cur.second, b.first, b.second);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // Runs from the bottom tip up the left side, through the notch and down the mirrored right
    // side, the same turning direction as cairo's arcs.
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.62, cx - s * 1.02, cy + s * 0.22, cx - s * 1.0,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx - s * 0.98, cy - s * 0.82, cx - s * 0.36, cy - s * 1.02, cx, cy - s * 0.52);
    cairo_curve_to(cr, cx + s * 0.36, cy - s * 1.02, cx + s * 0.98, cy - s * 0.82, cx + s * 1.0,
                   cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 1.02, cy + s * 0.22, cx + s * 0.35, cy + s * 0.62, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> list) {
    // Always turn the same way as cairo's arcs, so that overlapping shapes
    // add up instead of cutting holes in each other.
    std::vector<std::pair<double, double>> points(list);
    double area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& [x0, y0] = points[i];
        const auto& [x1, y1] = points[(i + 1) % points.size()];
        // Sums to twice the signed area. (0,0), (10,0), (10,10) gives 100, clockwise on screen
        // like cairo_arc; the opposite order gives -100 and is reversed below.
        area += x0 * y1 - x1 * y0;
    }
    if (area < 0)
        std::reverse(points.begin(), points.end());
    bool first = true;
    cairo_new_sub_path(cr);
    for (const auto& [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// Needs at least one point, since the first is read unconditionally. Unlike polygon, it keeps the
// caller's turning direction, which matters when blobs overlap other shapes in one path.
void blob(cairo_t* cr, const std::pair<double, double>* p, int n) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].first, p[0].second);
    for (int i = 0; i < n; ++i) {
        const auto& p0 = p[(i + n - 1) % n];
        const auto& p1 = p[i];
        const auto& p2 = p[(i + 1) % n];
        const auto& p3 = p[(i + 2) % n];
        // Each control point is offset by a sixth of the distance between the neighbouring points:
        // neighbours at x 0 and 60 shift it by 10. Using the same slope on both sides of a point
        // keeps the join smooth.
        cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6, p1.second + (p2.second - p0.second) / 6,
                       p2.first - (p3.first - p1.first) / 6, p2.second - (p3.second - p1.second) / 6,
                       p2.first, p2.second);
    }
    cairo_close_path(cr);
}

} // namespace shape

namespace paint {

void set(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void vertical(cairo_t* cr, const PathFn& path, double y0, double y1,
              std::initializer_list<std::pair<double, Color>> stops) {
    // The gradient follows y0 and y1, not the path's extent; parts of the path beyond them take
    // the nearest end colour.
    Pattern g(cairo_pattern_create_linear(0, y0, 0, y1));
    addStops(g.get(), stops);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

void radial(cairo_t* cr, const PathFn& path, double cx, double cy, double r,
            std::initializer_list<std::pair<double, Color>> stops) {
    Pattern g(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    addStops(g.get(), stops);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
}

void flat(cairo_t* cr, const PathFn& path, const Color& c) {
    cairo_new_path(cr);
    path(cr);
    set(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, const PathFn& path, const Color& c, double width) {
    cairo_new_path(cr);
    path(cr);
    set(cr, c);
    // Half of the width falls on each side of the path. The width, join and cap stay set on the
    // context afterwards.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

Color outlineOf(const Color& fill) {
    return fill.darker(palette::outlineShade).mix(palette::ink, 0.25);
}

void clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    // Clipping intersects with any clip already active, so nested calls can only narrow the area;
    // the restore is what widens it again.
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
}

void swirl(cairo_t* cr, const PathFn& path, double cx, double cy, double r, const Color& c, double width,
           double tipX, double tipY) {
    clipped(cr, path, [&] {
        for (int i = 0; i < 3; ++i) {
            // Saving for each stripe keeps the turns from adding up, giving 0, 120 and 240
            // degrees. The clip was set before any turning, so it stays still.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * 2 * pi / 3);
            stroke(
                cr,
                [&](cairo_t* k) {
                    cairo_move_to(k, 0, 0);
                    cairo_curve_to(k, r * 0.5, -r * 0.2, r * 0.7, -r * 0.8, r * tipX, r * tipY);
                },
                c, width);
            cairo_restore(cr);
        }
    });
}

void gloss(cairo_t* cr, const PathFn& path, const Box& b, double strength) {
    if (strength <= 0)
        return;
    clipped(cr, path, [&] {
        Pattern g(cairo_pattern_create_linear(0, b.y, 0, b.y + b.h * 0.5));
        cairo_pattern_add_color_stop_rgba(g.get(), 0, 1, 1, 1, 0.55 * strength);
        cairo_pattern_add_color_stop_rgba(g.get(), 1, 1, 1, 1, 0.0);
        cairo_new_path(cr);
        // For a height of 100 the ellipse spans y -2 to 42 and the clip trims what leaves the
        // shape. The fade ends at 50, so a faint lower edge remains.
        shape::ellipse(cr, b.cx(), b.y + b.h * 0.2, b.w * 0.42, b.h * 0.22);
        cairo_set_source(cr, g.get());
        cairo_fill(cr);
    });
}

void candy(cairo_t* cr, const PathFn& path, const Box& b, const Color& base, CandyStyle style) {
    // A height of 100 gives a 4 pixel outline, while 30 would give 1.2 and is raised to 1.5.
    const double line = style.line > 0 ? style.line : std::max(1.5, b.h * 0.04);
    // The path builder runs up to four times, for shadow, body, highlight and outline, so it must
    // produce the same shape on each call. The outline comes last to cover the edges of the other
    // layers.
    if (style.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, b.h * style.shadow);
        flat(cr, path, palette::ink.withAlpha(0.22));
        cairo_restore(cr);
    }
    vertical(cr, path, b.y, b.bottom(),
             {{0.0, base.lighter(style.light)}, {0.55, base}, {1.0, base.darker(0.14)}});
    gloss(cr, path, b, style.gloss);
    stroke(cr, path, outlineOf(base), line);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    radial(cr, [&](cairo_t* k) { shape::circle(k, cx, cy, r); }, cx, cy, r,
           {{0.0, c}, {0.45, c.withAlpha(c.a * 0.45)}, {1.0, c.withAlpha(0)}});
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    auto path = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, cx, cy - r);
        // Both control points sit close to the centre, pulling the sides inwards: with r 10 they
        // are 1.2 away on each axis, and the curve's middle passes about 2.2 away.
        cairo_curve_to(k, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
        cairo_curve_to(k, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
        cairo_curve_to(k, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
        cairo_curve_to(k, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
        cairo_close_path(k);
    };
    flat(cr, path, c);
}

} // namespace paint

} // namespace art
