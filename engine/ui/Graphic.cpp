/*
 * Supplies the default rectangle hit test and the tint that results from a graphic's colour
 * effect.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool Graphic::hitTest(Vec2 world) const { return transform().containsWorldPoint(world); }

// Alpha passes through unchanged. With factor 0.5, filling red 1 toward 0 gives 0.5, while
// subtracting 0.8 from 0.3 gives -0.1, held at 0.
Color Graphic::effectiveColor() const {
    float f = std::clamp(effectFactor, 0.f, 1.f);
    Color c = color;
    switch (effectMode) {
        case ColorEffectMode::none: break;
        case ColorEffectMode::fill:
            c.r += (effectColor.r - c.r) * f;
            c.g += (effectColor.g - c.g) * f;
            c.b += (effectColor.b - c.b) * f;
            break;
        case ColorEffectMode::subtract:
            c.r = std::max(0.f, c.r - effectColor.r * f);
            c.g = std::max(0.f, c.g - effectColor.g * f);
            c.b = std::max(0.f, c.b - effectColor.b * f);
            break;
    }
    return c;
}

}  // namespace engine
