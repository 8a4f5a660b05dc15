// The world map: one tall landscape of grass, hills, rivers and candy trees,
// with a road winding through every level's place, cut into eight pictures
// from the bottom (part1) to the top (part8).
#include "ArtBook.h"
#include "Image.h"
#include "Landscape.h"
#include "Palette.h"
#include "Rng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace art {

namespace {

using namespace palette;
using paint::CandyStyle;
using paint::outlineOf;

// Map units: 100 across, 150 per picture, eight pictures.
constexpr int partWidth = 640;
// Has to stay 1.5 times the width: a picture is 100 by 150 map units, and one scale, 6.4 pixels
// per unit, serves both directions.
constexpr int partHeight = 960;
constexpr int parts = 8;
constexpr double pixelsPerUnit = partWidth / 100.0;
constexpr double mapUnitsHigh = 150.0 * parts;
constexpr int mapPixelsHigh = partHeight * parts;

struct Point {
    double x, y;
};

// Map units (y up from the bottom) to pixels on the tall canvas (y down).
Point toPixels(const MapSpot& s) {
    // The spot (50, 150) becomes (320, 6720), which is the upper edge of the bottom picture.
    return {s.x * pixelsPerUnit, (mapUnitsHigh - s.y) * pixelsPerUnit};
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A road that starts below the first level, runs through every level's place
// in order on a smooth curve, and leaves over the top edge.
std::vector<Point> roadSamples(const std::vector<MapSpot>& levels) {
    std::vector<Point> keys;
    for (const auto& spot : levels) {
        const Point p = toPixels(spot);
        // Skips a spot within a pixel of the last one kept. Coinciding keys would make a stretch
        // of identical samples, which have no direction to lay bridge planks along.
        if (keys.empty() || distance(keys.back(), p) > 1.0)
            keys.push_back(p);
    }
    // Without levels there is no road, and `front` below must not be called on an empty vector.
    // The rest of the map copes with an empty road.
    if (keys.empty())
        return {};
    // The added ends lie 80 pixels outside the canvas, more than the road's half width, so its cut
    // ends are out of sight.
    keys.insert(keys.begin(), Point{keys.front().x, static_cast<double>(mapPixelsHigh) + 80});
    keys.push_back(Point{keys.back().x, -80});

    std::vector<Point> samples;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // A Catmull-Rom curve runs from p1 to p2, with p0 and p3 setting the direction at either
        // end. The first and last stretches have no outer neighbour and use their own end key
        // twice.
        const Point p0 = keys[i == 0 ? 0 : i - 1], p1 = keys[i], p2 = keys[i + 1];
        const Point p3 = keys[std::min(i + 2, keys.size() - 1)];
        // Samples lie roughly 4 pixels apart, so keys 400 pixels apart get 100 steps. Keys that
        // are very close still get 2.
        const int steps = std::max(2, static_cast<int>(distance(p1, p2) / 4));
        for (int s = 0; s < steps; ++s) {
            const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
            // At t 0 this gives b and at t 1 it gives c, so the road really passes through each
            // key.
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            samples.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Each stretch stops short of t 1 because the next one starts there; the last key therefore
    // has to be added by hand.
    samples.push_back(keys.back());
    return samples;
}

double distanceToPolyline(Point p, const std::vector<Point>& line) {
    // Measures to the nearest sample, not to the line between samples, which is close enough at
    // their spacing. An empty line returns 1e9, so nothing counts as near it.
    double best = 1e9;
    for (const auto& q : line)
        best = std::min(best, distance(p, q));
    return best;
}

// Rivers flow across the map from side to side at a few heights.
struct River {
    double y; // pixel height of its middle on the tall canvas
    double phase;

    // Two waves of different length add up, so the course strays at most 55 + 18 = 73 pixels from
    // y.
    double at(double x) const {
        return y + std::sin(x * 0.011 + phase) * 55 + std::sin(x * 0.027 + phase * 2) * 18;
    }
};
constexpr double riverHalfWidth = 26;

class WorldMap {
  public:
    // The factors 0.62, 2.55, 4.45 and 6.5 count picture heights up from the bottom: 2.55 puts the
    // second river at pixel 5232, about the middle of part 3.
    explicit WorldMap(const std::vector<MapSpot>& levels)
        : levels_(levels),
          road_(roadSamples(levels)), rivers_{River{mapPixelsHigh - 150 * pixelsPerUnit * 0.62, 0.4},
                                              River{mapPixelsHigh - 150 * pixelsPerUnit * 2.55, 2.1},
                                              River{mapPixelsHigh - 150 * pixelsPerUnit * 4.45, 4.0},
                                              River{mapPixelsHigh - 150 * pixelsPerUnit * 6.5, 1.2}} {}

    // Draws the tall canvas once, on first use.
    const Image& canvas() {
        // All parts are cut from this one canvas, so road and rivers meet exactly at the picture
        // edges.
        if (!canvas_) {
            canvas_ = std::make_unique<Image>(partWidth, mapPixelsHigh);
            draw(canvas_->context());
        }
        return *canvas_;
    }

    void drawPart(cairo_t* cr, int part) {
        // Part 1 starts at pixel 6720 of the canvas and part 8 at 0. The negative offset moves
        // that row to the top of the picture.
        const double top = static_cast<double>(mapPixelsHigh - part * partHeight);
        cairo_set_source_surface(cr, canvas().surface(), 0, -top);
        cairo_paint(cr);
    }

  private:
    // Each step covers the ones before it: planks must lie on the road, pads on the planks, and
    // the decorations come last, having checked that they keep clear of road and water.
    void draw(cairo_t* cr) {
        drawGround(cr);
        drawHills(cr);
        for (const auto& r : rivers_)
            drawRiver(cr, r);
        drawRoad(cr);
        drawBridges(cr);
        drawLevelPads(cr);
        drawDecorations(cr);
    }

    // Grass whose tone drifts slowly from meadow green at the bottom to mint
    // and to a pinkish candy meadow near the top.
    void drawGround(cairo_t* cr) {
        const double h = mapPixelsHigh;
        paint::vertical(cr, [&](cairo_t* k) { cairo_rectangle(k, 0, 0, partWidth, h); }, 0, h,
                        {{0.0, grass.mix(bubblegum, 0.35)},
                         {0.2, grass.mix(lilac, 0.25)},
                         {0.45, mint.mix(grass, 0.5)},
                         {0.7, lime.mix(grass, 0.4)},
                         {1.0, grass}});
    }

    void drawHills(cairo_t* cr) {
        Rng rng(101);
        for (int i = 0; i < 70; ++i) {
            // Centres may lie up to 100 pixels outside the sides, so some hills are cut off by the
            // edge.
            const double x = rng.uniform(-100, partWidth + 100), y = rng.uniform(0, mapPixelsHigh);
            const double rx = rng.uniform(140, 300), ry = rx * rng.uniform(0.35, 0.55);
            auto hill = [&](cairo_t* k) { shape::ellipse(k, x, y, rx, ry); };
            // A light hill is white at its crest and fades out downwards; a dark one starts clear
            // and gains its green towards the foot.
            const bool light = rng.uniform() < 0.5;
            paint::vertical(cr, hill, y - ry, y + ry,
                            {{0.0, (light ? white : leaf).withAlpha(light ? 0.22 : 0.0)},
                             {1.0, (light ? white : leaf).withAlpha(light ? 0.0 : 0.22)}});
        }
        // Speckles of grass texture.
        for (int i = 0; i < 2600; ++i) {
            const double x = rng.uniform(0, partWidth), y = rng.uniform(0, mapPixelsHigh);
            paint::stroke(
                cr,
                [&](cairo_t* k) {
                    // The tip is drawn at random while the path is being built, so the random
                    // sequence depends on how often `stroke` runs this lambda.
                    cairo_move_to(k, x, y);
                    cairo_line_to(k, x + rng.uniform(-2, 2), y - rng.uniform(4, 8));
                },
                leaf.darker(0.05).withAlpha(0.35), 1.6);
        }
    }

    void drawRiver(cairo_t* cr, const River& r) {
        auto course = [&](cairo_t* k) {
            bool first = true;
            // Starts and ends 20 pixels outside the canvas to keep the ends of the strokes out of
            // view.
            for (double x = -20; x <= partWidth + 20; x += 4) {
                if (first)
                    cairo_move_to(k, x, r.at(x));
                else
                    cairo_line_to(k, x, r.at(x));
                first = false;
            }
        };
        // Strokes of 68, 52 and 42 pixels stacked on one course leave 8 pixels of sand and 5 of
        // darker water along each side.
        paint::stroke(cr, course, biscuit.lighter(0.2), riverHalfWidth * 2 + 16); // sandy banks
        paint::stroke(cr, course, water.darker(0.15), riverHalfWidth * 2);
        paint::stroke(cr, course, water, riverHalfWidth * 2 - 10);
        cairo_save(cr);
        // The dash offset comes from the river's phase, so the ripples differ between rivers.
        // cairo copies the dash lengths, so the temporary array may end with this statement.
        cairo_set_dash(cr, std::array{18.0, 30.0}.data(), 2, r.phase * 10);
        cairo_translate(cr, 0, -6);
        paint::stroke(cr, course, white.withAlpha(0.55), 3);
        // Adds to the earlier shift of -6, putting the second row of ripples 8 pixels below the
        // middle.
        cairo_translate(cr, 0, 14);
        cairo_set_dash(cr, std::array{10.0, 44.0}.data(), 2, r.phase * 20);
        paint::stroke(cr, course, white.withAlpha(0.4), 2.5);
        cairo_restore(cr);
    }

    void roadPath(cairo_t* k) const {
        for (std::size_t i = 0; i < road_.size(); ++i) {
            if (i == 0)
                cairo_move_to(k, road_[i].x, road_[i].y);
            else
                cairo_line_to(k, road_[i].x, road_[i].y);
        }
    }

    static constexpr double roadWidth = 46;

    void drawRoad(cairo_t* cr) {
        auto path = [&](cairo_t* k) { roadPath(k); };
        cairo_save(cr);
        // Moves just the shadow down; the restore puts the road itself back on its samples.
        cairo_translate(cr, 0, 5);
        paint::stroke(cr, path, ink.withAlpha(0.18), roadWidth + 12);
        cairo_restore(cr);
        // The lower stroke is 12 pixels wider than the road, leaving a 6 pixel rim on each side.
        paint::stroke(cr, path, caramel, roadWidth + 12);
        paint::stroke(cr, path, road, roadWidth);
        paint::stroke(cr, path, road.lighter(0.4), roadWidth * 0.45);
        cairo_save(cr);
        cairo_set_dash(cr, std::array{14.0, 16.0}.data(), 2, 0);
        paint::stroke(cr, path, bubblegum, 6);
        cairo_restore(cr);
    }

    // Wooden planks wherever the road runs over water.
    void drawBridges(cairo_t* cr) {
        for (const auto& river : rivers_) {
            // Starts at 1 because the direction needs the sample before. Every third sample is
            // about 12 pixels on, so planks 10 wide leave narrow gaps.
            for (std::size_t i = 1; i < road_.size(); i += 3) {
                const Point p = road_[i];
                // The limit of 36 pixels from the river's middle takes in the sandy banks, which
                // end at 34.
                if (std::abs(p.y - river.at(p.x)) > riverHalfWidth + 10)
                    continue;
                const Point q = road_[i - 1];
                const double angle = std::atan2(p.y - q.y, p.x - q.x);
                cairo_save(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_rotate(cr, angle);
                // After the turn, x runs along the road and y across it. The plank is 66 long, so
                // it sticks out 4 pixels beyond the road's rim on each side.
                const Box plank{-5, -roadWidth / 2 - 10, 10, roadWidth + 20};
                paint::candy(cr, [&](cairo_t* k) { shape::roundedRect(k, plank, 3); }, plank,
                             caramel.lighter(0.15), {.line = 2, .shadow = 0.0, .gloss = 0.0});
                cairo_restore(cr);
            }
        }
    }

    // A soft round pad under every level button.
    void drawLevelPads(cairo_t* cr) {
        // About 44 pixels. A button a ninth of the map's width has a radius of about 36, so a ring
        // of pad shows around it.
        const double r = 100.0 / 9 * pixelsPerUnit * 0.62;
        for (const auto& spot : levels_) {
            const Point p = toPixels(spot);
            paint::flat(
                cr, [&](cairo_t* k) { shape::ellipse(k, p.x, p.y + r * 0.25, r * 1.05, r * 0.9); },
                ink.withAlpha(0.15));
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, p.x, p.y, r); }, caramel);
            paint::flat(
                cr, [&](cairo_t* k) { shape::circle(k, p.x, p.y, r - 5); }, road.lighter(0.3));
        }
    }

    // `margin` counts from the edge of the water. The distance is taken straight up or down, so
    // beside a sloping stretch the true gap is somewhat smaller.
    bool nearWater(Point p, double margin) const {
        for (const auto& r : rivers_)
            if (std::abs(p.y - r.at(p.x)) < riverHalfWidth + margin)
                return true;
        return false;
    }

    void drawDecorations(cairo_t* cr) {
        struct Piece {
            Point at;
            int kind;
            double size;
            int tone;
        };
        std::vector<Piece> pieces;
        Rng rng(2024);
        // Places are drawn at random and rejected when they clash. The limit on tries ends the
        // loop even if 560 pieces do not fit.
        for (int tries = 0; tries < 9000 && pieces.size() < 560; ++tries) {
            const Point p{rng.uniform(10, partWidth - 10), rng.uniform(20, mapPixelsHigh - 4)};
            // Of ten kinds, 0 to 3 are trees, 4 to 6 bushes, 7 a candy cane, 8 a house and 9 a
            // flower. Large things are rejected more often, so the shares on the map differ from
            // those drawn.
            const int kind = rng.below(10);
            const double size = kind < 4   ? rng.uniform(70, 110)
                                : kind < 7 ? rng.uniform(34, 56)
                                : kind < 8 ? rng.uniform(46, 64)
                                : kind < 9 ? rng.uniform(80, 100)
                                           : rng.uniform(8, 12);
            const double reach = kind == 9 ? 6 : size * 0.5;
            // A bush of size 40 needs 23 + 20 + 8 = 51 pixels from the road's centre line.
            if (distanceToPolyline(p, road_) < roadWidth / 2 + reach + 8)
                continue;
            // Keep the tops of tall things off the road too.
            if (kind < 4 && distanceToPolyline({p.x, p.y - size * 0.7}, road_) < roadWidth / 2 + size * 0.35)
                continue;
            // Trees are tested a second time at the crown, 0.7 of their size higher up, since it
            // can hang over water although the foot is clear.
            if (nearWater(p, reach + 10) || (kind < 4 && nearWater({p.x, p.y - size * 0.7}, size * 0.35)))
                continue;
            bool crowded = false;
            // The factor 0.9 lets neighbours overlap slightly: bushes of size 40 and 50 need 40.5
            // pixels between them, not 45.
            for (const auto& other : pieces)
                if (distance(other.at, p) < (reach + (other.kind == 9 ? 6 : other.size * 0.5)) * 0.9)
                    crowded = true;
            if (crowded)
                continue;
            // The tone indexes the colour arrays below, so the bound of 4 must match their length.
            pieces.push_back({p, kind, size, rng.below(4)});
        }
        // Farther (higher) things first, so nearer ones overlap them.
        std::sort(pieces.begin(), pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.at.y < b.at.y; });
        const Color trees[] = {strawberry, grape, tangerine, sky};
        const Color bushes[] = {mint, lime, bubblegum, lilac};
        const Color petals[] = {white, bubblegum, lemon, lilac};
        for (const auto& piece : pieces) {
            const Point p = piece.at;
            if (piece.kind < 4)
                landscape::lollipopTree(cr, p.x, p.y, piece.size, trees[piece.tone]);
            else if (piece.kind < 7)
                landscape::gumdropBush(cr, p.x, p.y, piece.size, bushes[piece.tone]);
            else if (piece.kind < 8)
                landscape::candyCane(cr, p.x, p.y, piece.size);
            else if (piece.kind < 9)
                landscape::cupcakeHouse(cr, p.x, p.y, piece.size, bushes[piece.tone].lighter(0.3));
            else
                landscape::flower(cr, p.x, p.y, piece.size, petals[piece.tone]);
        }
    }

    // An own copy, because the canvas is drawn later, when the caller's list may be gone.
    std::vector<MapSpot> levels_;
    std::vector<Point> road_;
    std::vector<River> rivers_;
    // Null until the first part is asked for.
    std::unique_ptr<Image> canvas_;
};

} // namespace

void addWorldMapArt(ArtBook& book, const std::vector<MapSpot>& levels) {
    // The eight drawing functions share ownership of one map, so it lives as long as any of them
    // and its canvas is painted a single time.
    auto map = std::make_shared<WorldMap>(levels);
    for (int part = 1; part <= parts; ++part)
        book.add("images/WM/part" + std::to_string(part) + ".jpg", partWidth, partHeight,
                 [map, part](cairo_t* cr, const Box&) { map->drawPart(cr, part); });
}

} // namespace art
