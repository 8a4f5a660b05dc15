// The difficulty curve of a level set: how well the level number and the difficulty
// measure rise together, over the whole set and among the boards of each size.
#pragma once

#include <vector>

namespace levels {

// Spearman's rank correlation, ties given their average rank; 0 when either side has
// fewer than two different values.
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b);

struct CurvePoint {
    int level = 0;
    int rows = 0, cols = 0;
    double measure = 0;
};

struct SizeCurve {
    int rows = 0, cols = 0;
    int levels = 0;
    double correlation = 0;
};

struct Curve {
    int levels = 0;
    double overall = 0;
    std::vector<SizeCurve> bySize; // in the order each size first appears
};

Curve difficultyCurve(const std::vector<CurvePoint>& points);

} // namespace levels
