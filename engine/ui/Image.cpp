#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Textures.h"

namespace engine {

void Image::setNativeSize() {
    if (sprite_.empty()) return;
    int w = 0, h = 0;
    Textures::size(sprite_, w, h);
    if (w > 0 && h > 0) transform().setSize(static_cast<float>(w), static_cast<float>(h));
}

Rect Image::fittedRect() const {
    Rect r = transform().localRect();
    if (!preserveAspect || sprite_.empty()) return r;
    int w = 0, h = 0;
    Textures::size(sprite_, w, h);
    if (w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float scale = std::min(r.w / static_cast<float>(w), r.h / static_cast<float>(h));
    float fw = static_cast<float>(w) * scale, fh = static_cast<float>(h) * scale;
    return {r.x + (r.w - fw) / 2, r.y + (r.h - fh) / 2, fw, fh};
}

Rect Image::drawnRect() const {
    Rect r = fittedRect();
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::horizontal) r.w *= amount;
    if (fillMethod == FillMethod::vertical) r.h *= amount;
    return r;
}

void Image::draw(DrawContext& ctx) {
    if (!ctx.renderer) return;
    Rect r = drawnRect();
    if (r.w <= 0 || r.h <= 0) return;
    Affine world = transform().worldMatrix();
    Color c = effectiveColor();
    c.a *= ctx.alpha;
    if (c.a <= 0.f) return;
    if (sprite_.empty()) {
        ctx.renderer->fillRect(world, r, c);
        return;
    }
    // Icons and drawings are rasterised at the size they cover on the canvas.
    Vec2 scale = world.scale();
    Rect full = fittedRect();
    const TextureInfo& tex = Textures::get(sprite_, static_cast<int>(std::ceil(std::fabs(full.w * scale.x))),
                                           static_cast<int>(std::ceil(std::fabs(full.h * scale.y))));
    if (!tex.texture) return;
    if (tex.placeholder) ++Textures::placeholdersDrawn();
    // The fill keeps the unfilled part of the picture out: only its share of the source is drawn.
    SDL_FRect src{0, 0, static_cast<float>(tex.width), static_cast<float>(tex.height)};
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::horizontal) src.w *= amount;
    if (fillMethod == FillMethod::vertical) {
        src.h *= amount;
        src.y = static_cast<float>(tex.height) - src.h;  // from the bottom
    }
    float f = std::clamp(effectFactor, 0.f, 1.f);
    if (effectMode != ColorEffectMode::fill || f <= 0.f) {
        ctx.renderer->drawTexture(tex.texture, world, r, c, src);
        return;
    }
    // Fill: the picture at (1 - f), then its white shape in the effect colour at f, added.
    // Together they give lerp(picture * colour, effectColor, f) under the picture's alpha.
    Color base{color.r * (1 - f), color.g * (1 - f), color.b * (1 - f), c.a};
    ctx.renderer->drawTexture(tex.texture, world, r, base, src);
    if (SDL_Texture* shape = Textures::silhouette(sprite_)) {
        Color add{effectColor.r * f, effectColor.g * f, effectColor.b * f, c.a};
        ctx.renderer->drawTexture(shape, world, r, add, src, true);
    }
}

}  // namespace engine
