/*
 * Reads the start position at startup, builds a spline from it through the waypoints, and on each
 * apply sets the point at the eased length fraction.
 */
#include "engine/tween/PathTweener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenMath.h"

namespace engine {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vec3> waypoints, float duration, int resolution)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), waypoints_(std::move(waypoints)),
      resolution_(resolution) {
    if (waypoints_.empty()) Log::warn("tween: a path without waypoints stays where it starts");
}

void PathTweener::startup() {
    Vec3 start = getter_();
    std::vector<Vec3> points{start};
    // Relative waypoints all count from the start, not from each other: start 5 with offsets 1 and
    // 2 visits 6 and 7.
    for (Vec3 w : waypoints_) points.push_back(relative_ ? start + w : w);
    path_ = CatmullRomPath(std::move(points), resolution_);
}

void PathTweener::apply(int loop, double p) {
    // Clamped, so an overshooting ease waits at the path's end.
    Vec3 v = path_.pointAt(std::clamp(easeValue(static_cast<float>(p)), 0.f, 1.f));
    // Shifts each further loop by the path's whole displacement, so it begins where the last one
    // ended.
    if (loopType() == LoopType::incremental && loop > 0 && !path_.points().empty())
        v = v + (path_.points().back() - path_.points().front()) * static_cast<float>(loop);
    if (snapping_) v = tweenmath::snap(v);
    setter_(v);
}

}  // namespace engine
