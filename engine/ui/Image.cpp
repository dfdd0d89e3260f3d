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
    if (sliceBorder > 0.f && fillMethod == FillMethod::none && !preserveAspect && !cropToFill) {
        drawSliced(ctx, world, r, c);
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
    if (cropToFill && full.w > 0 && full.h > 0 && tex.width > 0 && tex.height > 0) {
        float want = full.w / full.h, have = src.w / src.h;
        if (have > want) {
            float w = src.h * want;
            src.x = (src.w - w) / 2;
            src.w = w;
        } else {
            float h = src.w / want;
            src.y = (src.h - h) / 2;
            src.h = h;
        }
    }
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (fillMethod == FillMethod::horizontal) src.w *= amount;
    if (fillMethod == FillMethod::vertical) {
        src.h *= amount;
        src.y = static_cast<float>(tex.height) - src.h;  // from the bottom
    }
    float f = std::clamp(effectFactor, 0.f, 1.f);
    if (effectMode != ColorEffectMode::fill || f <= 0.f) {
        ctx.renderer->drawTexture(tex.texture, world, r, c, src, additive);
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

void Image::drawSliced(DrawContext& ctx, const Affine& world, Rect r, Color c) {
    // The corners never overlap: on a small rectangle they shrink to half its shorter side.
    float border = std::min({sliceBorder, r.w / 2, r.h / 2});
    Vec2 scale = world.scale();
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    int side = static_cast<int>(std::ceil(border * s / std::clamp(sliceShare, 0.05f, 0.5f)));
    const TextureInfo& tex = Textures::get(sprite_, side, side);
    if (!tex.texture) return;
    if (tex.placeholder) ++Textures::placeholdersDrawn();
    float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Whole texels, so the headless frame copies each part straight, and at least one texel left
    // for the middle, which would otherwise be a hole.
    float bx = std::min(std::round(tw * std::clamp(sliceShare, 0.05f, 0.5f)), std::floor((tw - 1) / 2));
    float by = std::min(bx, std::floor((th - 1) / 2));
    // Columns and rows of the canvas rectangle (y up) and of the picture (y down).
    const float xs[4] = {r.x, r.x + border, r.x + r.w - border, r.x + r.w};
    const float ys[4] = {r.y, r.y + border, r.y + r.h - border, r.y + r.h};
    const float us[4] = {0, bx, tw - bx, tw};
    const float vs[4] = {th, th - by, by, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Neighbours share their edges exactly and are drawn as tiles: an overlap would show as
            // a dark seam under a see-through tint.
            Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (part.w <= 0 || part.h <= 0) continue;
            SDL_FRect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (src.w <= 0 || src.h <= 0) continue;  // an empty source would mean the whole picture
            ctx.renderer->drawTexture(tex.texture, world, part, c, src, false, true);
        }
}

}  // namespace engine
