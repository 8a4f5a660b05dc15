/*
 * Small float value types that build on each other: Rect is a Vec2 corner plus a Size, and
 * AffineTransform maps points through apply, which applyToRect uses on a rectangle's corners.
 * Operations return new values; only Vec2's += changes its object. Equality compares floats
 * exactly, so results that differ by rounding are unequal.
 */
#pragma once
// Points, sizes, rectangles and 2D affine transforms in window pixels,
// origin bottom-left, y up.

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    float midX() const { return origin.x + size.width / 2; }
    float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a touch on the border of a button hits it.
    bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool intersects(const Rect& o) const {
        // Two rectangles miss only when one ends strictly before the other starts, so shared edges
        // count: x spans 0-10 and 10-20 meet.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this after other: apply other first, then this.
    AffineTransform operator*(const AffineTransform& o) const {
        // The other's translation passes through this matrix before tx and ty are added. Doubling
        // after a shift of 5 gives tx = 2 * 5 + 0 = 10, so x = 1 goes to 12.
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A matrix that flattens the plane, such as a scale of 0 on one axis, has no inverse; the
        // all-zero result sends every finite point to (0, 0) and avoids dividing by zero.
        if (det == 0) {
            return {0, 0, 0, 0, 0, 0};
        }
        float inv = 1.0f / det;
        // For a = d = 2 and tx = 10, inv is 0.25, giving a scale of 0.5 and tx = -20 * 0.25 = -5,
        // which takes 12 back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }

    // Axis-aligned box around the transformed rectangle.
    Rect applyToRect(const Rect& r) const {
        // Any corner can become an extreme after rotation or mirroring, so all four are mapped. A
        // quarter turn left takes (0, 0, 4, 2) to (-2, 0, 2, 4).
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                     apply({r.maxX(), r.maxY()})};
        // Starting from a real corner, not 0, keeps the box from stretching to the origin.
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

} // namespace engine
