/*
 * Turns tagged text into placed glyph boxes and draws them as one cached texture plus separate
 * sprite pictures. Setters that affect the layout only mark it dirty; ensureLayout() then parses
 * and breaks lines, fits the height if asked, and places the boxes, skipping the steps whose
 * inputs are unchanged. Measuring, hit-testing, lateUpdate() and draw() call it first, so they
 * work on a current layout once the component is attached.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/Textures.h"

namespace engine {

Text::Text() = default;

void Text::setText(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    changed();
    // With auto height the rectangle is resized at once, so a caller reading the size right after
    // the setter gets the new height.
    if (autoHeight_) ensureLayout();
}

void Text::setFontSize(int px) {
    px = std::clamp(px, 1, 512);
    if (px == fontSize_) return;
    fontSize_ = px;
    changed();
    if (autoHeight_) ensureLayout();
}

void Text::setBold(bool on) {
    if (on == bold_) return;
    bold_ = on;
    changed();
    if (autoHeight_) ensureLayout();
}

void Text::setAlignment(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    // Alignment leaves the block's height alone, so auto height needs no immediate layout here.
    changed();
}

void Text::setWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    changed();
    if (autoHeight_) ensureLayout();
}

void Text::setAutoHeight(bool on) {
    autoHeight_ = on;
    if (on) ensureLayout();
}

void Text::setLineSpacing(float factor) {
    factor = std::max(0.f, factor);
    if (factor == lineSpacing_) return;
    lineSpacing_ = factor;
    changed();
    if (autoHeight_) ensureLayout();
}

// No re-layout is needed: a sprite's box is sized from the font's height, not from its picture,
// and draw() looks the paths up each time.
void Text::setSprites(std::vector<std::string> paths) { sprites_ = std::move(paths); }

std::string Text::visibleText() const {
    if (!dirty_) return rich_.visible;
    // A const method cannot refresh the stored layout, so pending changes are parsed into a
    // temporary.
    return RichText::parse(shownText(), RichStyle{}).visible;
}

int Text::wrapPixels() const {
    if (!wrap_) return 0;
    // Zero would mean no wrapping, so a collapsed rectangle still wraps at 1. The small margin
    // absorbs float error: 199.995 gives 200, not 199.
    return std::max(1, static_cast<int>(std::floor(transform().size().x + 0.01f)));
}

void Text::ensureLayout() {
    if (!gameObject()) return;  // not attached yet: nothing to measure against
    int wrapPx = wrapPixels();
    if (dirty_ || wrapPx != laidOutWrap_) {
        RichStyle base;
        base.bold = bold_;
        base.size = fontSize_;
        shown_ = shownText();
        rich_ = RichText::parse(shown_, base);
        layout_ = TextLayout::build(rich_, static_cast<float>(wrapPx), lineSpacing_, horizontalPart(align_));
        laidOutWrap_ = wrapPx;
        dirty_ = false;
        placed_ = false;
        ++layoutVersion_;
        ++layouts_;
    }
    // Must precede the placement check, because a new height changes the rectangle that the boxes
    // are aligned in.
    if (autoHeight_) {
        Vec2 size = transform().size();
        if (size.y != layout_.height) transform().setSize(size.x, layout_.height);
    }
    if (!placed_ || transform().localRect() != placedRect_) place();
}

void Text::place() {
    Rect r = transform().localRect();
    placedRect_ = r;
    placed_ = true;
    float hf = static_cast<float>(horizontalPart(align_)) * 0.5f;
    float vf = static_cast<float>(verticalPart(align_)) * 0.5f;
    float left = std::round(r.x + (r.w - layout_.width) * hf);
    // Layout y runs down from the block's top, while the rectangle's y runs up. For r.y -50, r.h
    // 100 and a middle-aligned block 30 high, top is 15, and a glyph 30 high at layout y 0 spans
    // -15 to 15.
    float top = std::round(r.y + r.h - (r.h - layout_.height) * vf);
    blockOrigin_ = {left, top};
    glyphs_.clear();
    glyphs_.reserve(layout_.glyphs.size());
    for (const TextLayout::Glyph& g : layout_.glyphs) {
        const RichElement& e = rich_.elements[static_cast<size_t>(g.element)];
        Glyph out;
        out.charIndex = e.charIndex;
        out.byteIndex = e.byteIndex;
        out.codepoint = e.codepoint;
        out.spriteIndex = e.spriteIndex;
        out.box = {left + g.x, top - g.y - g.h, g.w, g.h};
        glyphs_.push_back(out);
    }
    // The boxes, placed_ and placedRect_ are already up to date, so an override can call glyphs()
    // without placing them again.
    onGlyphsPlaced();
}

float Text::preferredWidth() {
    ensureLayout();
    return layout_.unwrappedWidth;
}

float Text::preferredHeight() {
    ensureLayout();
    return layout_.height;
}

int Text::lineCount() {
    ensureLayout();
    return static_cast<int>(layout_.lines.size());
}

const std::vector<Text::Glyph>& Text::glyphs() {
    ensureLayout();
    return glyphs_;
}

int Text::characterAt(Vec2 local) {
    ensureLayout();
    // Sprites are passed over, so a point on a picture gives -1 unless a character's box also
    // contains it.
    for (const Glyph& g : glyphs_)
        if (g.spriteIndex < 0 && g.box.contains(local)) return g.charIndex;
    return -1;
}

void Text::setOutline(float px, float opacity) {
    outline_ = std::max(0.f, px);
    outlineOpacity_ = std::clamp(opacity, 0.f, 1.f);
}

void Text::lateUpdate() { ensureLayout(); }

void Text::draw(DrawContext& ctx) {
    ensureLayout();
    if (!ctx.renderer || glyphs_.empty()) return;
    Color c = effectiveColor();
    float alpha = c.a * ctx.alpha;
    // Leaving before the cache lookup avoids rendering a texture for invisible text.
    if (alpha <= 0.f) return;
    uint32_t rgb = c.rgbHex();
    // The colour is baked into the texture, so a new one needs another entry, as does a new layout
    // or cache generation. Merely moving the rectangle leaves layoutVersion_ alone and keeps the
    // texture.
    if (!rendered_ || renderedVersion_ != layoutVersion_ || renderedRgb_ != rgb ||
        rendered_->generation != TextRenderCache::generation()) {
        TextRenderCache::Key key{shown_, fontSize_, bold_, rgb, laidOutWrap_, align_, lineSpacing_};
        rendered_ = TextRenderCache::get(key, *ctx.renderer, [&] { return TextRasterizer::render(rich_, layout_, rgb); });
        renderedVersion_ = layoutVersion_;
        renderedRgb_ = rgb;
    }
    Affine world = transform().worldMatrix();
    if (rendered_->texture) {
        const float pad = static_cast<float>(TextRasterizer::kPad);
        float w = static_cast<float>(rendered_->width), h = static_cast<float>(rendered_->height);
        // The texture has a margin of pad around the block, and the rectangle starts at its bottom
        // edge. With a pad of 2, an origin y of 50 and a height of 34, it spans 18 to 52.
        Rect at{blockOrigin_.x - pad, blockOrigin_.y + pad - h, w, h};
        if (outline_ > 0.f) {
            // A black tint turns the coloured block into its shadow; eight offsets make the rim.
            const float d = outline_, e = outline_ * 0.7071f;
            // The diagonal steps are scaled so that all eight copies lie equally far out: a rim of
            // 2 moves them about 1.414 on each axis.
            const Vec2 offsets[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
            for (Vec2 o : offsets)
                ctx.renderer->drawTexture(rendered_->texture, world, {at.x + o.x, at.y + o.y, w, h},
                                          {0, 0, 0, alpha * outlineOpacity_});
        }
        // Drawn after the rim so that it covers the middle; white leaves the baked colour as it
        // is.
        ctx.renderer->drawTexture(rendered_->texture, world, at, {1, 1, 1, alpha});
    }
    for (const Glyph& g : glyphs_) {
        // Characters are already in the texture, and a tag may name an index beyond the supplied
        // pictures.
        if (g.spriteIndex < 0 || g.spriteIndex >= static_cast<int>(sprites_.size())) continue;
        const TextureInfo& tex = Textures::get(sprites_[static_cast<size_t>(g.spriteIndex)]);
        if (!tex.texture || tex.width <= 0 || tex.height <= 0) continue;
        // Fit the picture into its square box, keeping its shape.
        float s = std::min(g.box.w / static_cast<float>(tex.width), g.box.h / static_cast<float>(tex.height));
        float w = static_cast<float>(tex.width) * s, h = static_cast<float>(tex.height) * s;
        // The spare space is split evenly: a 64 by 32 picture in a box of 28 is scaled by 0.4375
        // to 28 by 14, with 7 left above and below.
        Rect box{g.box.x + (g.box.w - w) / 2, g.box.y + (g.box.h - h) / 2, w, h};
        ctx.renderer->drawTexture(tex.texture, world, box, {1, 1, 1, alpha});
    }
}

}  // namespace engine
