/*
 * Computes each child's cell from its index and writes its size and position, after fitting the
 * object's own height to the rows if asked.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void GridLayoutGroup::layout() {
    auto kids = layoutChildren();
    RectTransform& t = gameObject()->transform();
    int cols = std::max(1, columnCount);
    int n = static_cast<int>(kids.size());
    // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows.
    int rows = (n + cols - 1) / cols;
    if (fitHeight) {
        float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y;
        if (rows > 0) h += static_cast<float>(rows - 1) * spacing.y;
        t.setSize(t.size().x, h);
    }
    // Read after the resize, since the new height moves the top edge.
    Rect r = t.localRect();
    float top = r.y + r.h - padding.top;
    float left = r.x + padding.left;
    for (int i = 0; i < n; ++i) {
        RectTransform& ct = kids[static_cast<size_t>(i)]->transform();
        int row = i / cols, col = i % cols;
        float x = left + static_cast<float>(col) * (cellSize.x + spacing.x);
        // A last row of 1 in 3 columns, with cells 100 wide and 10 apart, shifts by 2 * 110 / 2 =
        // 110.
        if (int inRow = std::min(cols, n - row * cols); centreShortRows && inRow < cols)
            x += static_cast<float>(cols - inRow) * (cellSize.x + spacing.x) / 2;
        float y = top - static_cast<float>(row) * (cellSize.y + spacing.y);
        ct.setSize(cellSize);
        Vec3 p = ct.localPosition();
        ct.setLocalPosition({x + ct.pivot().x * cellSize.x, y - (1.f - ct.pivot().y) * cellSize.y, p.z});
    }
}

}  // namespace engine
