#include "engine/ui/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

namespace {

struct Record {
    TextureInfo info;
    bool sized = false;
    SDL_Texture* silhouette = nullptr;
};

// Never destroyed: program-exit handlers may still clear it after static destructors ran.
std::unordered_map<std::string, Record>& records() {
    static auto* r = new std::unordered_map<std::string, Record>;
    return *r;
}

Renderer* renderer() { return Application::get().renderer(); }

uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color hsv(float h, float s, float v) {
    float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.f, 2.f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

Uint32 argb(Color c) {
    auto u = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (u(c.a) << 24) | (u(c.r) << 16) | (u(c.g) << 8) | u(c.b);
}

// Writes the path's last name centred on the placeholder, wrapped to fit.
void writeName(SDL_Surface* s, const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name.empty()) return;
    RichStyle style;
    style.size = 28;
    RichText rich = RichText::parse(name, style);
    TextLayout layout = TextLayout::build(rich, static_cast<float>(s->w - 24), 1.f, 1);
    SDL_Surface* text = TextRasterizer::render(rich, layout, 0xFFFFFF);
    if (!text) return;
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    SDL_Rect at{(s->w - text->w) / 2, (s->h - text->h) / 2, text->w, text->h};
    SDL_BlitSurface(text, nullptr, s, &at);
    SDL_FreeSurface(text);
}

SDL_Surface* makePlaceholder(const std::string& path) {
    const int n = Textures::kPlaceholderSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    Color fill = Textures::placeholderColor(path);
    Color edge{fill.r * 0.5f, fill.g * 0.5f, fill.b * 0.5f, 1};
    SDL_FillRect(s, nullptr, argb(edge));
    SDL_Rect inner{6, 6, n - 12, n - 12};
    SDL_FillRect(s, &inner, argb(fill));
    writeName(s, path);
    return s;
}

// The picture's pixels: the file, or the placeholder when it is missing or unreadable.
SDL_Surface* loadSurface(const std::string& path, bool& placeholder) {
    placeholder = false;
    if (auto file = Resources::resolve(path, {".png", ".jpg", ".jpeg"})) {
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) return s;
        Log::warnOnce("picture:" + path, "cannot read picture \"" + path + "\" (" + IMG_GetError() + "); drawing a placeholder");
    } else {
        Log::warnOnce("picture:" + path, "missing picture \"" + path + "\"; drawing a placeholder");
    }
    placeholder = true;
    return makePlaceholder(path);
}

Record& load(const std::string& path, bool wantTexture) {
    Record& rec = records()[path];
    Renderer* r = renderer();
    bool needTexture = wantTexture && r && !rec.info.texture;
    if (rec.sized && !needTexture) return rec;
    bool placeholder = false;
    SDL_Surface* s = loadSurface(path, placeholder);
    if (!s) return rec;
    rec.info.width = s->w;
    rec.info.height = s->h;
    rec.info.placeholder = placeholder;
    rec.sized = true;
    if (r && !rec.info.texture) rec.info.texture = r->createTexture(s);
    SDL_FreeSurface(s);
    return rec;
}

}  // namespace

Color Textures::placeholderColor(const std::string& logicalPath) {
    uint32_t h = fnv1a(logicalPath);
    float hue = static_cast<float>(h % 360);
    float sat = 0.45f + static_cast<float>((h >> 9) % 20) / 100.f;
    float val = 0.50f + static_cast<float>((h >> 17) % 20) / 100.f;
    return hsv(hue, sat, val);
}

const TextureInfo& Textures::get(const std::string& logicalPath) { return load(logicalPath, true).info; }

void Textures::size(const std::string& logicalPath, int& width, int& height) {
    const Record& rec = load(logicalPath, false);
    width = rec.info.width;
    height = rec.info.height;
}

SDL_Texture* Textures::silhouette(const std::string& logicalPath) {
    Record& rec = load(logicalPath, true);
    Renderer* r = renderer();
    if (rec.silhouette || !r) return rec.silhouette;
    bool placeholder = false;
    SDL_Surface* raw = loadSurface(logicalPath, placeholder);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(s);
    rec.silhouette = r->createTexture(s);
    SDL_FreeSurface(s);
    return rec.silhouette;
}

void Textures::clear() {
    for (auto& [path, rec] : records()) {
        if (rec.info.texture) SDL_DestroyTexture(rec.info.texture);
        if (rec.silhouette) SDL_DestroyTexture(rec.silhouette);
    }
    records().clear();
}

}  // namespace engine
