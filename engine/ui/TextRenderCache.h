#pragma once
// Rendered text blocks, one texture per (text, size, bold, colour, wrap width, alignment, line
// spacing), shared by every Text that shows the same thing and kept in a small LRU. Alpha is
// applied when drawing, so fades never render again; renderCount() lets tests prove it.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/TextAlign.h"

namespace engine {

class Renderer;

class TextRenderCache {
public:
    struct Key {
        std::string text;  // with its tags
        int size = 0;
        bool bold = false;
        uint32_t rgb = 0;
        int wrapWidth = 0;  // 0: no wrapping
        TextAlign align = TextAlign::middleCenter;
        float lineSpacing = 1.f;
        bool operator==(const Key&) const = default;
    };

    // A rendered block; stays valid while held even after the cache lets go of it.
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t generation = 0;
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();
    };

    // The block for `key`; on a miss `render` makes its pixels (may return null for nothing
    // to show), which become a texture on `renderer`.
    static std::shared_ptr<const Entry> get(const Key& key, Renderer& renderer,
                                            const std::function<SDL_Surface*()>& render);
    // How many blocks have been rendered since start (cache misses).
    static long renderCount() { return renders_; }
    // Blocks held by the cache.
    static size_t size();
    // Most blocks kept when no Text holds them any more.
    static void setCapacity(size_t blocks);
    static size_t capacity() { return capacity_; }
    // Drops every block and its texture (before the renderer goes away).
    static void clear();
    // Bumped by clear(); a held Entry of an older generation has lost its texture.
    static uint64_t generation() { return generation_; }

private:
    static inline long renders_ = 0;
    static inline size_t capacity_ = 512;
    static inline uint64_t generation_ = 1;
};

}  // namespace engine
