#include "game/views/effectDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/io/ArtCatalogue.h"

namespace game {

namespace {

// A white picture whose alpha at each pixel is `alpha(u, v)`, u and v from -1 to 1 across it.
SDL_Surface* whiteShape(int w, int h, const std::function<float(float, float)>& alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2.f - 1.f;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2.f - 1.f;
            auto a = static_cast<Uint32>(std::clamp(alpha(u, v), 0.f, 1.f) * 255.f + 0.5f);
            row[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// Bright in the middle, fading smoothly to nothing at the edge.
float glow(float u, float v) {
    float r = std::sqrt(u * u + v * v);
    if (r >= 1.f) return 0.f;
    float f = 1.f - r;
    return f * f * (0.35f + 0.65f * f) + (r < 0.18f ? (0.18f - r) / 0.18f * 0.4f : 0.f);
}

// Two thin crossed rays over a small glow: a glint of light.
float glint(float u, float v) {
    auto ray = [](float along, float across) {
        float a = std::fabs(along), c = std::fabs(across);
        if (a >= 1.f) return 0.f;
        float width = 0.09f * (1.f - a);
        return c < width ? (1.f - c / width) * (1.f - a) : 0.f;
    };
    return std::max({ray(u, v), ray(v, u), glow(u * 2.2f, v * 2.2f)});
}

}  // namespace

const std::vector<std::string>& effectDrawing::names() {
    static const std::vector<std::string> n = {"glow-dot", "glow-glint"};
    return n;
}

SDL_Surface* effectDrawing::draw(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    if (name == "glow-dot") return whiteShape(width, height, glow);
    if (name == "glow-glint") return whiteShape(width, height, glint);
    return nullptr;
}

void effectDrawing::registerAll() {
    for (const std::string& name : names())
        engine::ArtCatalogue::registerDrawing(name, [name](int w, int h) { return draw(name, w, h); });
}

}  // namespace game
