#pragma once
// Splits a UTF-8 text with rich tags (<b>, <color=#RRGGBB>, <size=N>, <sprite=N>) into visible
// elements, each with its style. A tag that is unknown, malformed or closes nothing stays in
// the text as plain characters, so an authoring slip shows on screen instead of vanishing.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RichStyle {
    bool bold = false;
    int size = 28;          // pixel size
    bool tinted = false;    // a <color> tag applies
    uint32_t rgb = 0;       // 0xRRGGBB when tinted
    bool operator==(const RichStyle&) const = default;
};

struct RichElement {
    uint32_t codepoint = 0;  // 0 for a sprite
    int spriteIndex = -1;    // N of <sprite=N>
    int charIndex = -1;      // codepoint index in the visible text; -1 for a sprite
    int byteIndex = -1;      // byte offset in the visible text; -1 for a sprite
    int style = 0;           // index into RichText::styles
};

struct RichText {
    std::vector<RichElement> elements;  // in reading order, line breaks included
    std::vector<RichStyle> styles;
    std::string visible;                // the text without tags and sprites

    // Parses `utf8`; untagged text takes `base`.
    static RichText parse(const std::string& utf8, const RichStyle& base);
};

}  // namespace engine
