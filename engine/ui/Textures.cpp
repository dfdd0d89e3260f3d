/*
 * Loads pictures by logical path, turns them into textures and keeps them in a map bounded by a
 * byte budget. load() is the centre: it returns a cached record or gets pixels from loadSurface(),
 * which tries the asset file, then the catalogue, then a generated placeholder. It then makes the
 * texture, adds its bytes to the shared counter and calls trim() to drop the records used longest
 * ago. Icons and drawings get one record per stepped size, while files share a single record under
 * their plain path.
 */
#include "engine/ui/Textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

namespace {

// One cached picture. `sized` means the pixels were loaded once and info's width and height are
// real; the texture may still be null if there was no renderer then. Destroying a Record does not
// free its textures, so release() has to run first.
struct Record {
    TextureInfo info;
    bool sized = false;
    SDL_Texture* silhouette = nullptr;
    uint64_t lastUse = 0;
};

// Never destroyed: program-exit handlers may still clear it after static destructors ran.
std::unordered_map<std::string, Record>& records() {
    static auto* r = new std::unordered_map<std::string, Record>;
    return *r;
}

Renderer* renderer() { return Application::get().renderer(); }

// FNV-1a, 32 bits. The result depends on the bytes alone, so a path hashes the same in every run,
// which std::hash does not promise. The multiplication is meant to wrap.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Expects h from 0 up to but not including 360, and s and v from 0 to 1. For h 90, s 0.5, v 0.6: c
// is 0.3, x is 0.15 and m is 0.3, giving (0.45, 0.6, 0.3).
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
    // "a/b/c" gives "c", and a path without a slash is used whole. A path that ends in a slash
    // leaves no name, so nothing is written.
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name.empty()) return;
    RichStyle style;
    style.size = 28;
    RichText rich = RichText::parse(name, style);
    TextLayout layout = TextLayout::build(rich, static_cast<float>(s->w - 24), 1.f, 1);
    SDL_Surface* text = TextRasterizer::render(rich, layout, 0xFFFFFF);
    if (!text) return;
    // With blending, the transparent pixels around the letters leave the fill visible; a plain
    // copy would overwrite it.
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
    // The edge colour fills the whole square first and the fill goes over it 6 pixels in, so at
    // size 256 a 244 pixel square leaves the darker border.
    SDL_Rect inner{6, 6, n - 12, n - 12};
    SDL_FillRect(s, &inner, argb(fill));
    writeName(s, path);
    return s;
}

// A size for an icon or a drawing: drawn sizes are rounded up to a few steps so a picture that
// grows a little (a tween, a hover scale) reuses its raster.
int sizeStep(int px) {
    // The steps must stay in ascending order, as the first one that fits is taken: 50 gives 64.
    // Anything above 2048 is held at 2048.
    static constexpr int steps[] = {16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024, 1536, 2048};
    for (int s : steps)
        if (px <= s) return s;
    return 2048;
}

// Icons are rasterised for a square of the longer side. Null, when the catalogue has no SVG or it
// cannot be drawn, makes the caller fall back to the placeholder.
SDL_Surface* rasterIcon(const std::string& path, const ArtEntry& e, int w, int h) {
    int size = std::max(w, h);
    auto svg = ArtCatalogue::iconSvg(e, size);
    if (!svg) return nullptr;
    // The stream reads svg's bytes in place without copying them, so svg must outlive it. The
    // sized loader does not close the stream, hence the separate close.
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) Log::warnOnce("picture:" + path, "cannot draw icon \"" + e.icon + "\" for \"" + path + "\" (" + IMG_GetError() + ")");
    return s;
}

// The picture's pixels: the file under assets/, else the catalogue's file, icon or drawing (at
// w x h for the last two), else the placeholder.
SDL_Surface* loadSurface(const std::string& path, bool& placeholder, int w = 0, int h = 0) {
    placeholder = false;
    if (auto file = Resources::resolve(path, {".png", ".jpg", ".jpeg"})) {
        // A file that exists but cannot be read goes straight to the placeholder; the catalogue is
        // asked only when no file was found.
        if (SDL_Surface* s = IMG_Load(file->string().c_str())) return s;
        Log::warnOnce("picture:" + path, "cannot read picture \"" + path + "\" (" + IMG_GetError() + "); drawing a placeholder");
    } else if (const ArtEntry* e = ArtCatalogue::find(path)) {
        // Without a requested size, icons and drawings are made at the placeholder's size, so that
        // is also what Textures::size() reports for a drawing that fills it.
        if (w <= 0 || h <= 0) w = h = Textures::kPlaceholderSize;
        SDL_Surface* s = nullptr;
        if (e->kind == ArtEntry::Kind::file) {
            if (auto f = ArtCatalogue::sourceFile(*e)) {
                s = IMG_Load(f->string().c_str());
                if (!s) Log::warnOnce("picture:" + path, "cannot read \"" + f->string() + "\" for \"" + path + "\" (" + IMG_GetError() + ")");
            } else {
                ArtCatalogue::warnMissingSources();
                Log::warnOnce("picture:" + path, "\"" + path + "\": " + e->source + " file \"" + e->file + "\" is not installed; drawing a placeholder");
            }
        } else if (e->kind == ArtEntry::Kind::icon) {
            if (ArtCatalogue::hasIcon(e->icon)) s = rasterIcon(path, *e, w, h);
            else {
                ArtCatalogue::warnMissingSources();
                Log::warnOnce("picture:" + path, "\"" + path + "\": icon \"" + e->icon + "\" is not in the installed icon set; drawing a placeholder");
            }
        } else {
            s = ArtCatalogue::draw(e->drawing, w, h);
            if (!s) Log::warnOnce("picture:" + path, "\"" + path + "\": no drawing named \"" + e->drawing + "\"; drawing a placeholder");
        }
        if (s) return s;
    } else {
        Log::warnOnce("picture:" + path, "missing picture \"" + path + "\"; drawing a placeholder");
    }
    placeholder = true;
    return makePlaceholder(path);
}

size_t& memoryBytes() {
    static size_t bytes = 0;
    return bytes;
}
size_t& memoryBudget() {
    static size_t bytes = Textures::kDefaultBudget;
    return bytes;
}
uint64_t& useTick() {
    static uint64_t t = 0;
    return t;
}

// Counts four bytes a pixel, and the silhouette at the same size as the picture.
size_t bytesOf(const Record& rec) {
    size_t px = static_cast<size_t>(rec.info.width) * static_cast<size_t>(rec.info.height);
    return (rec.info.texture ? px * 4 : 0) + (rec.silhouette ? px * 4 : 0);
}

void release(Record& rec) {
    // Subtract before the pointers are cleared, since bytesOf() looks at them. The min() keeps the
    // unsigned counter from wrapping below zero.
    memoryBytes() -= std::min(memoryBytes(), bytesOf(rec));
    if (rec.info.texture) SDL_DestroyTexture(rec.info.texture);
    if (rec.silhouette) SDL_DestroyTexture(rec.silhouette);
    rec.info.texture = nullptr;
    rec.silhouette = nullptr;
}

// Drops the least recently used textures until the cache fits its budget again; `keep` stays.
void trim(const std::string& keep) {
    auto& all = records();
    while (memoryBytes() > memoryBudget()) {
        auto oldest = all.end();
        for (auto it = all.begin(); it != all.end(); ++it) {
            // Records without textures are passed over: dropping them would free no bytes and
            // would lose a known size.
            if (it->first == keep || (!it->second.info.texture && !it->second.silhouette)) continue;
            if (oldest == all.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
        }
        // Nothing else can go, so the kept picture may exceed the budget on its own.
        if (oldest == all.end()) return;
        release(oldest->second);
        all.erase(oldest);
    }
}

// Returns the record for `key`, reading pixels only if the size is unknown or a wanted texture is
// still missing. A record sized before the renderer existed is therefore loaded again on the first
// request for its texture.
Record& load(const std::string& key, const std::string& path, bool wantTexture, int w = 0, int h = 0) {
    Record& rec = records()[key];
    rec.lastUse = ++useTick();
    Renderer* r = renderer();
    bool needTexture = wantTexture && r && !rec.info.texture;
    if (rec.sized && !needTexture) return rec;
    bool placeholder = false;
    SDL_Surface* s = loadSurface(path, placeholder, w, h);
    // `sized` stays false, so the next use tries again.
    if (!s) return rec;
    rec.info.width = s->w;
    rec.info.height = s->h;
    rec.info.placeholder = placeholder;
    rec.sized = true;
    // The pixels are at hand, so a texture is made whenever there is a renderer, even if only the
    // size was asked for; a later get() then needs no second load.
    if (r && !rec.info.texture) {
        rec.info.texture = r->createTexture(s);
        if (rec.info.texture) memoryBytes() += static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    }
    SDL_FreeSurface(s);
    // Runs after the new bytes are counted. Passing the key protects this record, which the caller
    // is about to use.
    trim(key);
    return records()[key];
}

// True when the path is drawn at the size it is shown (an icon or a drawing of the catalogue).
std::unordered_map<std::string, bool>& scalableMemo() {
    static auto* known = new std::unordered_map<std::string, bool>;
    return *known;
}

// The origin is looked up once per path and remembered until Textures::clear(), so art added
// meanwhile is not noticed before then.
bool scalable(const std::string& path) {
    auto& known = scalableMemo();
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    ArtOrigin o = ArtCatalogue::origin(path, {".png", ".jpg", ".jpeg"});
    bool result = o == ArtOrigin::catalogueIcon || o == ArtOrigin::drawing;
    known[path] = result;
    return result;
}

// The control character keeps sized records apart from the one under the plain path; 64 by 32
// appends it and then "64x32".
std::string sizedKey(const std::string& path, int w, int h) {
    return path + '\x1f' + std::to_string(w) + 'x' + std::to_string(h);
}

}  // namespace

Color Textures::placeholderColor(const std::string& logicalPath) {
    // Different bits of the hash drive each part: hue 0 to 359, saturation 0.45 to 0.64, value
    // 0.50 to 0.69. A hash of 1000000 gives hue 280, saturation 0.58 and value 0.57.
    uint32_t h = fnv1a(logicalPath);
    float hue = static_cast<float>(h % 360);
    float sat = 0.45f + static_cast<float>((h >> 9) % 20) / 100.f;
    float val = 0.50f + static_cast<float>((h >> 17) % 20) / 100.f;
    return hsv(hue, sat, val);
}

// The reference lasts until trim() or clear() erases the record, so use it before asking for other
// pictures.
const TextureInfo& Textures::get(const std::string& logicalPath) { return load(logicalPath, logicalPath, true).info; }

const TextureInfo& Textures::get(const std::string& logicalPath, int width, int height) {
    if (width <= 0 || height <= 0 || !scalable(logicalPath)) return get(logicalPath);
    // The longer side goes up to its step and the shorter one follows, so a thin drawing (a path, a
    // bar) keeps its shape.
    int longer = std::max(width, height), stepped = sizeStep(longer);
    // For 100 x 10 the longer side steps to 128 and the shorter becomes ceil(12.8) = 13. The lower
    // bound of 1 keeps a side from vanishing.
    auto follow = [&](int side) {
        return std::clamp(static_cast<int>(std::ceil(static_cast<double>(side) * stepped / longer)), 1, 2048);
    };
    int w = follow(width), h = follow(height);
    return load(sizedKey(logicalPath, w, h), logicalPath, true, w, h).info;
}

// The qualified name reaches the file's own counter; the plain name would find this method and
// recurse.
size_t Textures::memoryBytes() { return ::engine::memoryBytes(); }

void Textures::setBudget(size_t bytes) {
    ::engine::memoryBudget() = bytes;
    trim({});
}

size_t Textures::budget() { return ::engine::memoryBudget(); }

int& Textures::placeholdersDrawn() {
    static int n = 0;
    return n;
}

void Textures::size(const std::string& logicalPath, int& width, int& height) {
    const Record& rec = load(logicalPath, logicalPath, false);
    width = rec.info.width;
    height = rec.info.height;
}

SDL_Texture* Textures::silhouette(const std::string& logicalPath) {
    Record& rec = load(logicalPath, logicalPath, true);
    Renderer* r = renderer();
    if (rec.silhouette || !r) return rec.silhouette;
    bool placeholder = false;
    // The surface behind the texture was freed after upload, so the pixels have to be loaded a
    // second time.
    SDL_Surface* raw = loadSurface(logicalPath, placeholder);
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Sets red, green and blue to full and leaves alpha alone: 0x80123456 becomes 0x80FFFFFF.
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(s);
    rec.silhouette = r->createTexture(s);
    if (rec.silhouette) ::engine::memoryBytes() += static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    SDL_FreeSurface(s);
    return rec.silhouette;
}

void Textures::clear() {
    // Erasing records alone would leak their textures, so each is released first.
    for (auto& [path, rec] : records()) release(rec);
    records().clear();
    scalableMemo().clear();
    ::engine::memoryBytes() = 0;
}

}  // namespace engine
