#pragma once
// Places the active children in cells of one size, a fixed number of columns, row by row from
// the upper left, and sizes each child to its cell. Sizes the object's height to its rows by
// default so a scroll view can scroll it; the cell size may change at run time.
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() { fitHeight = true; }

    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f, 0.f};
    int columnCount = 1;
    // A row with fewer cells than columns sits in the middle of the full rows' width.
    bool centreShortRows = false;

    void layout() override;
};

}  // namespace engine
