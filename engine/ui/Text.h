#pragma once
// Text on the canvas: size, colour, bold, alignment, wrapping and auto height, with rich tags
// <b>, <color=#RRGGBB>, <size=N>, <sprite=N> and line breaks. Layout is computed the same
// headless as on screen, so glyph boxes can be hit-tested; the rendered texture is cached per
// text and style, so setting the same text each frame costs nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlign.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRenderCache.h"

namespace engine {

class Text : public Graphic {
public:
    struct Glyph {
        int charIndex = 0;       // codepoint index in the visible text (tags removed); -1 for a sprite
        int byteIndex = 0;       // byte offset of the character in visibleText(); -1 for a sprite
        uint32_t codepoint = 0;  // 0 for a sprite
        int spriteIndex = -1;
        Rect box;                // local coordinates
    };

    Text();
    void setText(const std::string& utf8);
    const std::string& text() const { return text_; }
    void setFontSize(int px);
    int fontSize() const { return fontSize_; }
    void setBold(bool on);
    bool bold() const { return bold_; }
    void setAlignment(TextAlign a);
    TextAlign alignment() const { return align_; }
    // Wrap at the rectangle's width (true) or let lines run over (false).
    void setWrap(bool on);
    bool wrap() const { return wrap_; }
    // Grow or shrink the rectangle's height to the text's height.
    void setAutoHeight(bool on);
    bool autoHeight() const { return autoHeight_; }
    // Distance between lines as a factor of the line height.
    void setLineSpacing(float factor);
    float lineSpacing() const { return lineSpacing_; }
    // A dark rim of `px` canvas pixels round every glyph (0: none), so text reads over busy or
    // light pictures. Drawn as the text's own shape in black at `opacity`.
    void setOutline(float px, float opacity = 0.85f);
    float outline() const { return outline_; }
    // Pictures for <sprite=N>, by logical path.
    void setSprites(std::vector<std::string> paths);
    const std::vector<std::string>& sprites() const { return sprites_; }

    // The text without its tags.
    std::string visibleText() const;
    // Width of the widest line if nothing wrapped.
    float preferredWidth();
    // Height of the text laid out at the rectangle's width.
    float preferredHeight();
    // Number of laid-out lines.
    int lineCount();
    const std::vector<Glyph>& glyphs();
    // Index of the visible character under a local point, or -1.
    int characterAt(Vec2 local);

    void draw(DrawContext& ctx) override;
    void lateUpdate() override;

    // How many layouts every Text has computed since start (tests and benchmarks).
    static long layoutCount() { return layouts_; }

protected:
    // The text that is laid out and drawn, read at each re-layout: text() unless a subclass
    // shows something made from it (text() stays the value that was set).
    virtual std::string shownText() const { return text_; }
    // Runs after every placement of the glyph boxes.
    virtual void onGlyphsPlaced() {}
    // Asks for a re-layout at the next use.
    void markLayoutDirty() { changed(); }

private:
    // Re-lays out when text, style or width changed, re-places when the rectangle moved.
    void ensureLayout();
    void place();
    int wrapPixels() const;
    void changed() { dirty_ = true; }

    std::string text_;
    std::string shown_;  // shownText() of the last layout
    int fontSize_ = 28;
    bool bold_ = false;
    TextAlign align_ = TextAlign::middleCenter;
    bool wrap_ = true;
    bool autoHeight_ = false;
    float lineSpacing_ = 1.f;
    float outline_ = 0.f;
    float outlineOpacity_ = 0.f;
    std::vector<std::string> sprites_;

    bool dirty_ = true;
    int laidOutWrap_ = -1;
    Rect placedRect_{};
    bool placed_ = false;
    RichText rich_;
    TextLayout layout_;
    std::vector<Glyph> glyphs_;
    Vec2 blockOrigin_{};  // local top-left of the block

    long layoutVersion_ = 0;
    long renderedVersion_ = -1;
    uint32_t renderedRgb_ = 0;
    std::shared_ptr<const TextRenderCache::Entry> rendered_;
    static inline long layouts_ = 0;
};

}  // namespace engine
