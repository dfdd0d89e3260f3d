#pragma once
// Text on the canvas: size, colour, bold, alignment, wrapping and auto height, with rich tags
// <b>, <color=#RRGGBB>, <size=N>, <sprite=N> and line breaks. Layout is computed the same
// headless as on screen, so glyph boxes can be hit-tested; the rendered texture is cached per
// text and style, so setting the same text each frame costs nothing.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlign { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

class Text : public Graphic {
public:
    struct Glyph {
        int charIndex = 0;    // index of the character in the visible text (tags removed)
        uint32_t codepoint = 0;  // 0 for a sprite
        int spriteIndex = -1;
        Rect box;             // local coordinates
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
    void setLineSpacing(float factor);
    // Pictures for <sprite=N>, by logical path.
    void setSprites(std::vector<std::string> paths);

    // The text without its tags.
    std::string visibleText() const;
    float preferredWidth();
    float preferredHeight();
    const std::vector<Glyph>& glyphs();
    // Index of the visible character under a local point, or -1.
    int characterAt(Vec2 local);

    void draw(DrawContext& ctx) override;
    void lateUpdate() override;

private:
    void layout();
    std::string text_;
    int fontSize_ = 28;
    bool bold_ = false;
    TextAlign align_ = TextAlign::middleCenter;
    bool wrap_ = true;
    bool autoHeight_ = false;
    float lineSpacing_ = 1.f;
    std::vector<std::string> sprites_;
    bool dirty_ = true;
    Vec2 laidOutSize_{};
    Color laidOutColor_{};
    std::vector<Glyph> glyphs_;
    float contentWidth_ = 0, contentHeight_ = 0;
};

}  // namespace engine
