#pragma once
// How deeply a JSON text nests, found without parsing it. Walking a parsed document (dumping,
// redacting, signing) recurses once per level, so text from outside is measured first and
// refused past a small depth rather than walked into a stack overflow.
#include <cstddef>
#include <string_view>

namespace engine {

// Depth past which outside JSON (server replies, request bodies) is refused.
constexpr size_t kMaxJsonDepth = 64;

// The deepest nesting of objects and arrays in `text` (brackets inside strings do not count);
// stops counting once it passes `limit`. Meaningful for any text, JSON or not. Header-only so
// the development tools can use it without the engine.
inline size_t jsonDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '{':
            case '[':
                if (++depth > deepest) deepest = depth;
                if (deepest > limit) return deepest;
                break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace engine
