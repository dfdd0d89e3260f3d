#pragma once
// A Catmull-Rom spline through a list of points, walked at constant speed: a table of
// `resolution` samples per segment maps a fraction of the path's length to a point on it.
// The spline passes exactly through every point.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class CatmullRomPath {
public:
    CatmullRomPath() = default;
    // Points in travel order (the first is where the path starts); resolution is clamped to 1..100.
    CatmullRomPath(std::vector<Vec3> points, int resolution = 10);

    // The point at fraction f (0..1, clamped) of the path's length; the first and last points
    // exactly at 0 and 1.
    Vec3 pointAt(float f) const;
    // The point at spline parameter u (segment index plus the position inside it).
    Vec3 pointAtParameter(float u) const;
    // The length fraction at which the path reaches points()[i].
    float fractionAtPoint(size_t i) const;
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 control(int i) const;
    std::vector<Vec3> points_;
    int resolution_ = 10;
    std::vector<float> lengths_;  // cumulative length at each sample
};

}  // namespace engine
