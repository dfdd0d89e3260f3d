/*
 * Draws a laid-out rich text block into one new transparent ARGB surface. For each glyph of the
 * layout, render() finds its element and style, gets the face from FontManager, lets SDL_ttf draw
 * the glyph on a small surface of its own and passes that to composite(), which blends it into the
 * block. Elements refused by drawable() leave their space empty. Nothing is kept between calls.
 */
#include "engine/ui/TextRasterizer.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/ui/FontManager.h"

namespace engine {

namespace {

// Straight-alpha "over" of a glyph onto the block; neighbouring glyphs may overlap a little.
void composite(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    // Pixels are read as 32-bit words with alpha in the top byte, so both surfaces must be
    // ARGB8888. Parts outside dst are skipped, not an error.
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t sp = s[x];
            uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            uint32_t dp = d[tx];
            uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[tx] = sp;
                continue;
            }
            // out = s + d * (1 - sa), in straight alpha.
            float fa = static_cast<float>(sa) / 255.f;
            // Half-covered white (sa 128) over opaque black: fa is 0.502, fd 0.498 and oa 1, so
            // each channel becomes 128 and alpha 255.
            float fd = static_cast<float>(da) / 255.f * (1.f - fa);
            float oa = fa + fd;
            auto ch = [&](int shift) {
                float sc = static_cast<float>((sp >> shift) & 0xFF), dc = static_cast<float>((dp >> shift) & 0xFF);
                return static_cast<uint32_t>((sc * fa + dc * fd) / oa + 0.5f) << shift;
            };
            d[tx] = (static_cast<uint32_t>(oa * 255.f + 0.5f) << 24) | ch(16) | ch(8) | ch(0);
        }
    }
}

// The comparison with ' ' drops control characters such as a newline as well as the plain space.
bool drawable(const RichElement& e) {
    return e.spriteIndex < 0 && e.codepoint > ' ' && e.codepoint != 0x3000 && e.codepoint != 0xA0;
}

}  // namespace

SDL_Surface* TextRasterizer::render(const RichText& rich, const TextLayout& layout, uint32_t baseRgb) {
    int w = static_cast<int>(std::ceil(layout.width));
    int h = static_cast<int>(std::ceil(layout.height));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * kPad, h + 2 * kPad, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    SDL_FillRect(dst, nullptr, 0);
    for (const TextLayout::Glyph& g : layout.glyphs) {
        const RichElement& e = rich.elements[static_cast<size_t>(g.element)];
        if (!drawable(e)) continue;
        const RichStyle& st = rich.styles[static_cast<size_t>(e.style)];
        TTF_Font* font = FontManager::face(st.bold, st.size);
        if (!font) continue;
        uint32_t rgb = st.tinted ? st.rgb : baseRgb;
        SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
        SDL_Surface* gs = TTF_RenderGlyph32_Blended(font, e.codepoint, c);
        if (!gs) continue;
        // composite() reads raw ARGB words, so another format has to be converted first. The old
        // surface is freed before the check, so a failed conversion loses only this glyph.
        if (gs->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(gs, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(gs);
            gs = conv;
            if (!gs) continue;
        }
        // A glyph reaching left of its pen position widens its surface by that much.
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(font, e.codepoint, &minx, &maxx, &miny, &maxy, &adv);
        // With g.x 10.4 and minx -1 this gives 10 - 1 + 2 = 11. If the metrics call fails, minx
        // stays 0.
        int x = static_cast<int>(std::lround(g.x)) + (minx < 0 ? minx : 0) + kPad;
        int y = static_cast<int>(std::lround(g.baseline)) - TTF_FontAscent(font) + kPad;
        SDL_LockSurface(gs);
        composite(gs, dst, x, y);
        SDL_UnlockSurface(gs);
        SDL_FreeSurface(gs);
    }
    return dst;
}

}  // namespace engine
