#pragma once
// Lines the active children up from left to right with a spacing between them, the row aligned
// left, centre or right and each child top, middle or bottom inside the padding. Children keep
// their own sizes.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    ChildAlignment childAlignment = ChildAlignment::upperLeft;

    void layout() override;
};

}  // namespace engine
