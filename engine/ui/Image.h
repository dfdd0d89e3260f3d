#pragma once
// A picture on the canvas, stretched over the object's rectangle; without a picture path it is
// a plain coloured rectangle. Optional horizontal or vertical fill for bars, aspect-preserving
// fit or crop, nine slices for frames, and the colour effect of Graphic (fill toward or subtract
// a colour).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { none, horizontal, vertical };

    // Logical picture path; empty draws a plain rectangle of `color`.
    void setSprite(const std::string& logicalPath) { sprite_ = logicalPath; }
    const std::string& sprite() const { return sprite_; }
    // Sizes the rectangle to the picture's own size.
    void setNativeSize();

    FillMethod fillMethod = FillMethod::none;
    float fillAmount = 1.f;  // 0..1, from the left or the bottom
    bool preserveAspect = false;
    bool additive = false;  // the picture is added to what is below, as light
    // Covers the whole rectangle with the picture's own aspect, cutting off what sticks out.
    bool cropToFill = false;
    // Above 0: the picture is drawn as nine slices, its corners `sliceBorder` canvas pixels wide
    // and unstretched, so a frame stays crisp at any size. `sliceShare` is the share of the
    // picture's own width its corners take.
    float sliceBorder = 0.f;
    float sliceShare = 0.3125f;

    // The local rectangle the picture covers after aspect fit and fill.
    Rect drawnRect() const;
    void draw(DrawContext& ctx) override;

private:
    Rect fittedRect() const;
    void drawSliced(DrawContext& ctx, const Affine& world, Rect r, Color c);
    std::string sprite_;
};

}  // namespace engine
