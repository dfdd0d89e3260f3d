#pragma once
// Renders a laid-out rich text block into one ARGB surface, glyph by glyph at the positions
// the layout chose, so what is drawn matches the glyph boxes exactly.
#include <SDL.h>

#include <cstdint>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextRasterizer {
public:
    // Transparent margin around the block, so glyphs that overhang their box are not cut.
    static constexpr int kPad = 2;

    // A new surface of the block's size plus kPad on each side (caller frees), or null when there is nothing to show.
    // Untagged text takes `baseRgb`; sprites are left empty (drawn as pictures on top).
    static SDL_Surface* render(const RichText& rich, const TextLayout& layout, uint32_t baseRgb);
};

}  // namespace engine
