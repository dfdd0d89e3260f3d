#pragma once
// Line breaking and glyph placement of rich text from font metrics alone (no rendering), so the
// same boxes come out headless and on screen. Coordinates are block pixels: origin at the top
// left of the text block, y down. Chinese text may break between any two characters; Latin
// words break at spaces, and only a word longer than the line is cut. A bracketed keyword or
// title (【…】, 《…》) stays on one line when it fits one, and a paragraph does not end on a
// line of a single character when the line before can spare it a neighbour.
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

struct TextLayout {
    struct Glyph {
        int element = 0;  // index into RichText::elements
        float x = 0, y = 0, w = 0, h = 0;
        float baseline = 0;  // y of the glyph's baseline
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;
        float top = 0, height = 0, baseline = 0;
        float width = 0;  // without trailing spaces
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float width = 0;           // widest line
    float height = 0;          // all lines with their spacing
    float unwrappedWidth = 0;  // widest line if nothing wrapped

    // Lays out `rich`; wrapWidth <= 0 means no wrapping. hAlign: 0 left, 1 centre, 2 right,
    // applied within the block's own width.
    static TextLayout build(const RichText& rich, float wrapWidth, float lineSpacing, int hAlign);
};

// True for ideographs, kana, hangul and full-width forms (break anywhere around them).
bool isCjk(uint32_t cp);

}  // namespace engine
