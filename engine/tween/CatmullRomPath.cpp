/*
 * Builds a spline through the points and a table of cumulative chord lengths along it. pointAt
 * turns a length fraction into a distance, finds it in the table, and hands the matching spline
 * parameter to pointAtParameter. The table is filled once in the constructor, so a path with fewer
 * than two points has none and falls back to its end points.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float distance(Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::clamp(resolution, 1, 100)) {
    if (points_.size() < 2) return;
    // Four points at resolution 10 give 3 segments, 30 samples and 31 entries; point i sits at
    // entry i * resolution_.
    size_t samples = (points_.size() - 1) * static_cast<size_t>(resolution_);
    lengths_.reserve(samples + 1);
    lengths_.push_back(0.f);
    Vec3 prev = points_.front();
    for (size_t s = 1; s <= samples; ++s) {
        Vec3 p = pointAtParameter(static_cast<float>(s) / static_cast<float>(resolution_));
        lengths_.push_back(lengths_.back() + distance(prev, p));
        prev = p;
    }
}

// Needs at least two points; pointAtParameter returns early for fewer.
Vec3 CatmullRomPath::control(int i) const {
    int n = static_cast<int>(points_.size());
    // Beyond the ends the path mirrors its first and last steps, so it leaves and arrives straight.
    if (i < 0) return points_[0] * 2.f - points_[1];
    if (i >= n) return points_[static_cast<size_t>(n - 1)] * 2.f - points_[static_cast<size_t>(n - 2)];
    return points_[static_cast<size_t>(i)];
}

Vec3 CatmullRomPath::pointAtParameter(float u) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_.front();
    int segments = static_cast<int>(points_.size()) - 1;
    if (u <= 0.f) return points_.front();
    if (u >= static_cast<float>(segments)) return points_.back();
    int i = std::min(static_cast<int>(u), segments - 1);
    float t = u - static_cast<float>(i);
    // Returns the stored point itself at a joint, free of rounding.
    if (t == 0.f) return points_[static_cast<size_t>(i)];
    Vec3 p0 = control(i - 1), p1 = control(i), p2 = control(i + 1), p3 = control(i + 2);
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

Vec3 CatmullRomPath::pointAt(float f) const {
    if (points_.empty()) return {};
    if (f <= 0.f || lengths_.empty()) return points_.front();
    if (f >= 1.f) return points_.back();
    float total = length();
    if (total <= 0.f) return points_.back();
    float d = f * total;
    // Picks the first sample strictly beyond d, which skips zero-length stretches left by repeated
    // points. As lengths_[0] is 0 and d is positive, k is at least 1.
    auto hi = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    if (hi == lengths_.end()) return points_.back();
    size_t k = static_cast<size_t>(hi - lengths_.begin());  // sample after d, k >= 1
    float a = lengths_[k - 1], b = lengths_[k];
    float inside = b > a ? (d - a) / (b - a) : 0.f;
    // With resolution 10, k = 13 and inside = 0.5, u is 1.25: a quarter into the second segment.
    float u = (static_cast<float>(k - 1) + inside) / static_cast<float>(resolution_);
    return pointAtParameter(u);
}

float CatmullRomPath::fractionAtPoint(size_t i) const {
    // With no length to measure, only the first point counts as reached at the start.
    if (lengths_.empty() || length() <= 0.f) return i == 0 ? 0.f : 1.f;
    size_t k = std::min(i * static_cast<size_t>(resolution_), lengths_.size() - 1);
    return lengths_[k] / length();
}

}  // namespace engine
