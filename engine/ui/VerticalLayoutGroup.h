#pragma once
// Stacks the active children from the top down with a spacing between them, each aligned
// left, centre or right inside the padding; optionally sizes the object's height to the stack.
// Children keep their own sizes.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    ChildAlignment childAlignment = ChildAlignment::upperLeft;

    void layout() override;
};

}  // namespace engine
