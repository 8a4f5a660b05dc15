/*
 * Measures how steadily one number rises with another by Spearman's rank correlation, from -1 to
 * 1, over the whole set and within each board size. difficultyCurve sorts the points into lists,
 * and rankCorrelation compares two lists through their ranks, so the order of the values matters
 * and not the distance between them.
 */
#include "levels/Curve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levels {

namespace {

std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<std::size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
            ++j;
        // Equal values share the average of their places, counted from 1: in 10, 20, 20, 30 the
        // pair has i = 1 and j = 2, so both get 2.5.
        const double average = (static_cast<double>(i) + static_cast<double>(j)) / 2 + 1;
        for (std::size_t k = i; k <= j; ++k)
            r[order[k]] = average;
        i = j + 1;
    }
    return r;
}

} // namespace

double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size() || a.size() < 2)
        return 0;
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    const double mean = (n + 1) / 2;
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < ra.size(); ++i) {
        cov += (ra[i] - mean) * (rb[i] - mean);
        va += (ra[i] - mean) * (ra[i] - mean);
        vb += (rb[i] - mean) * (rb[i] - mean);
    }
    // A list of equal values has no spread and gives 0 instead of a division by zero. For 1, 2, 3
    // against 5, 9, 7 the result is 1 / sqrt(2 * 2) = 0.5.
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

Curve difficultyCurve(const std::vector<CurvePoint>& points) {
    Curve curve;
    curve.levels = static_cast<int>(points.size());
    std::vector<double> level, measure;
    for (const CurvePoint& p : points) {
        level.push_back(p.level);
        measure.push_back(p.measure);
    }
    curve.overall = rankCorrelation(level, measure);
    for (const CurvePoint& p : points) {
        const bool seen = std::any_of(curve.bySize.begin(), curve.bySize.end(), [&](const SizeCurve& s) {
            return s.rows == p.rows && s.cols == p.cols;
        });
        // Each size is handled once, at its first point; 3 x 4 and 4 x 3 are separate sizes.
        if (seen)
            continue;
        std::vector<double> l, m;
        for (const CurvePoint& q : points)
            if (q.rows == p.rows && q.cols == p.cols) {
                l.push_back(q.level);
                m.push_back(q.measure);
            }
        curve.bySize.push_back({p.rows, p.cols, static_cast<int>(l.size()), rankCorrelation(l, m)});
    }
    return curve;
}

} // namespace levels
