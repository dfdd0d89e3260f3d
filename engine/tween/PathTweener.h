#pragma once
// Moves a position along a Catmull-Rom path at constant speed: from the position it has when
// the tween starts, through each waypoint in order, ending exactly on the last one.
#include <functional>
#include <vector>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace engine {

class PathTweener : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(const Vec3&)>;

    // Waypoints after the start; relative ones are offsets from the start position.
    PathTweener(Getter getter, Setter setter, std::vector<Vec3> waypoints, float duration, int resolution = 10);

    // The path being walked (empty until the tween starts).
    const CatmullRomPath& path() const { return path_; }

protected:
    void startup() override;
    void apply(int loop, double p) override;

private:
    Getter getter_;
    Setter setter_;
    std::vector<Vec3> waypoints_;
    int resolution_ = 10;
    CatmullRomPath path_;
};

}  // namespace engine
