#pragma once
// Base of everything drawn on a canvas (Image, Text). Holds the colour, whether it takes the
// pointer, and the colour effect (fill toward or subtract a colour by a factor) used for hit
// flashes and tints.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

enum class ColorEffectMode { none, fill, subtract };

struct DrawContext {
    Renderer* renderer = nullptr;
    float alpha = 1.f;  // product of the CanvasGroup alphas above
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer input
    ColorEffectMode effectMode = ColorEffectMode::none;
    Color effectColor = Color::white();
    float effectFactor = 0.f;  // 0..1

    // Draws this graphic with the object's world transform; no-op by default.
    virtual void draw(DrawContext&) {}
    // Whether the world point hits this graphic (its rectangle by default).
    virtual bool hitTest(Vec2 world) const;
    // The colour after the effect, before alpha.
    Color effectiveColor() const;
};

}  // namespace engine
