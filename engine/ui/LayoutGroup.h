#pragma once
// Base of the layouts that place an object's active children inside its rectangle (lists and
// grids in scroll views). They lay out again every late update; layout() does it at once, for
// code that needs the positions in the same frame.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
inline float horizontalFactor(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float verticalFactor(ChildAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

class LayoutGroup : public Component {
public:
    Padding padding;
    // Set the object's own height to what its children need (so a scroll view can scroll it).
    bool fitHeight = false;

    // Places the children now.
    virtual void layout() {}
    void lateUpdate() override { layout(); }

protected:
    // The children that take part: active and not being destroyed, in sibling order.
    std::vector<GameObject*> layoutChildren() const;

    enum class Axis { x, y };
    // The length of `kids` laid end to end along `axis` with `spacing` between them.
    static float stackLength(const std::vector<GameObject*>& kids, Axis axis, float spacing);
};

}  // namespace engine
