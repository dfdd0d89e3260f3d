/*
 * Picks one font source for regular text and one for bold, then opens faces on demand and caches
 * them with their metrics and glyph advances. init chooses the sources, from the given file or
 * through fontconfig, and accepts a file after a trial open. face, metrics and advance all reach
 * the shared cache through lookup and openFace, while hasGlyph keeps its own cache of answers for
 * the regular face. The face key holds no file name, so init empties the caches through shutdown
 * before it changes sources. Without a font, estimates from the pixel size keep layout going.
 */
#include "engine/ui/FontManager.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

namespace {

struct Face {
    // Null when there was no file or it could not be opened. The entry is cached all the same, so
    // the open is not tried again until shutdown clears the cache.
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<uint32_t, int> advances;
};

// Keyed by (bold << 16) | pixel size. Never destroyed, like the other caches, so a shutdown
// run from an exit handler still finds them.
std::unordered_map<uint32_t, Face>& faces() {
    static auto* f = new std::unordered_map<uint32_t, Face>;
    return *f;
}

// Answers of hasGlyph by codepoint, misses included. They hold for the current regular face, so
// shutdown drops them.
std::unordered_map<uint32_t, bool>& provided() {
    static auto* p = new std::unordered_map<uint32_t, bool>;
    return *p;
}

// The upper limit also keeps a size inside the low 16 bits of the face key, clear of the bold bit.
constexpr int kMaxPixelSize = 512;
constexpr int kProbeSize = 24;

int clampSize(int px) { return std::clamp(px, 1, kMaxPixelSize); }

// Common ideographs any Simplified Chinese font must have.
bool coversChinese(FcPattern* match) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    for (FcChar32 c : {0x4E2DU, 0x6587U, 0x6E38U, 0x620FU})
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

bool opens(const std::string& file, int index) {
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), kProbeSize, index);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

std::string hex(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

// Loads fontconfig's configuration once. Its XML loader leaks a few bytes that are not ours to
// report, so a sanitizer build looks away while it runs.
bool loadFontconfig() {
    static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
        bool ok = FcInit() == FcTrue;
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
        return ok;
    }();
    return loaded;
}

// In a collection (.ttc) the face meant for Simplified Chinese; 0 for a single-face file.
int simplifiedChineseFace(const std::string& file) {
    if (!loadFontconfig()) return 0;
    // Starts at 1 so that the first query runs; the query stores the file's real face count here,
    // which extends the loop over a collection, up to 64 faces.
    int count = 1;
    for (int i = 0; i < count && i < 64; ++i) {
        FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), i, nullptr, &count);
        if (!p) break;
        bool sc = false;
        FcChar8* family = nullptr;
        // A face can list several family names, for instance one per language, so the loop goes on
        // until fontconfig has no more.
        for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            sc |= std::string(reinterpret_cast<const char*>(family)).ends_with(" SC");
        FcPatternDestroy(p);
        if (sc) return i;
    }
    return 0;
}

}  // namespace

bool FontManager::findWithFontconfig(bool bold, FaceSource& out) {
    if (!loadFontconfig()) return false;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return false;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pat, FC_LANG, langs);
    // The pattern holds its own copy of the language set, so this one is freed here.
    FcLangSetDestroy(langs);
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    // Fontconfig returns its nearest font even when nothing fits the request, so a match without
    // the sample ideographs is turned down and out stays untouched.
    if (result == FcResultMatch && coversChinese(match) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // The string belongs to the match, so it has to be copied before the pattern is destroyed
        // below.
        out.file = reinterpret_cast<const char*>(file);
        out.index = index;
        // A request for bold can still be answered with a lighter face; below demibold the bold
        // style is added by SDL_ttf.
        out.synthesizeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        ok = true;
    }
    FcPatternDestroy(match);
    return ok;
}

bool FontManager::init(const std::string& overrideFile) {
    shutdown();
    regular_ = {};
    bold_ = {};
    if (!overrideFile.empty()) {
        int index = simplifiedChineseFace(overrideFile);
        if (opens(overrideFile, index)) {
            regular_ = {overrideFile, index, false};
            // One file serves both styles here, so bold text is the same face with the synthesized
            // style.
            bold_ = {overrideFile, index, true};
            Log::info("font: " + overrideFile + " #" + std::to_string(index));
            return true;
        }
        Log::error("cannot open font \"" + overrideFile + "\" (" + TTF_GetError() + "); looking for a CJK font instead");
    }
    FaceSource reg, bld;
    if (!findWithFontconfig(false, reg) || !opens(reg.file, reg.index)) {
        Log::error("no CJK font found; install fonts-noto-cjk or pass --font FILE");
        return false;
    }
    // A missing bold face is no failure: the regular file stands in with synthesized bold.
    if (!findWithFontconfig(true, bld) || !opens(bld.file, bld.index)) bld = {reg.file, reg.index, true};
    // Stored only after the regular file has opened, so a failed init leaves regular_ empty and
    // ready() false.
    regular_ = reg;
    bold_ = bld;
    Log::info("font: " + regular_.file + " #" + std::to_string(regular_.index) + ", bold: " + bold_.file + " #" +
              std::to_string(bold_.index) + (bold_.synthesizeBold ? " (synthesized)" : ""));
    return true;
}

void FontManager::shutdown() {
    for (auto& [key, f] : faces())
        if (f.font) TTF_CloseFont(f.font);
    faces().clear();
    provided().clear();
    missing_.clear();
}

namespace {

// Finds or creates the cache entry. The pointer survives later insertions, because unordered_map
// does not move its elements on a rehash, but it dangles after shutdown.
Face* openFace(bool bold, int px, const std::string& file, int index, bool synthesize) {
    // Bold at 24 pixels gives 65536 + 24 = 65560, regular gives 24.
    uint32_t key = (bold ? 1u << 16 : 0u) | static_cast<uint32_t>(px);
    auto it = faces().find(key);
    if (it != faces().end()) return &it->second;
    Face f;
    if (!file.empty()) {
        f.font = TTF_OpenFontIndex(file.c_str(), px, index);
        if (!f.font) {
            Log::warnOnce("font-open:" + file, "cannot open font \"" + file + "\": " + TTF_GetError());
        } else {
            // Layout places glyphs one by one from their advances; kerning would move them.
            TTF_SetFontKerning(f.font, 0);
            if (synthesize) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
        }
    }
    if (f.font) {
        f.metrics.ascent = TTF_FontAscent(f.font);
        f.metrics.descent = TTF_FontDescent(f.font);
        f.metrics.height = TTF_FontHeight(f.font);
        f.metrics.lineSkip = TTF_FontLineSkip(f.font);
    } else {
        // No font: keep layout working with proportions close to the CJK face.
        f.metrics.ascent = (px * 115 + 50) / 100;
        // At 20 pixels: ascent 2350 / 100 = 23, descent -630 / 100 = -6, height 29.
        f.metrics.descent = -(px * 29 + 50) / 100;
        f.metrics.height = f.metrics.ascent - f.metrics.descent;
        f.metrics.lineSkip = f.metrics.height;
    }
    return &faces().emplace(key, std::move(f)).first->second;
}

Face* lookup(bool bold, int px, const std::string& file, int index, bool synth) {
    return openFace(bold, clampSize(px), file, index, synth);
}

}  // namespace

TTF_Font* FontManager::face(bool bold, int pixelSize) {
    if (!ready()) return nullptr;
    const FaceSource& s = bold ? bold_ : regular_;
    return lookup(bold, pixelSize, s.file, s.index, s.synthesizeBold)->font;
}

FontMetrics FontManager::metrics(bool bold, int pixelSize) {
    const FaceSource& s = bold ? bold_ : regular_;
    return lookup(bold, pixelSize, s.file, s.index, s.synthesizeBold)->metrics;
}

int FontManager::advance(bool bold, int pixelSize, uint32_t codepoint) {
    const FaceSource& s = bold ? bold_ : regular_;
    Face* f = lookup(bold, pixelSize, s.file, s.index, s.synthesizeBold);
    auto it = f->advances.find(codepoint);
    if (it != f->advances.end()) return it->second;
    int adv = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    if (!f->font || TTF_GlyphMetrics32(f->font, codepoint, &minx, &maxx, &miny, &maxy, &adv) != 0) {
        int px = clampSize(pixelSize);
        // The estimate at 24 pixels is 12 for a Latin letter and 24 for an ideograph. It is cached
        // like a real advance.
        adv = codepoint < 0x2E80 ? px / 2 : px;
    }
    f->advances.emplace(codepoint, adv);
    return adv;
}

bool FontManager::hasGlyph(uint32_t codepoint) {
    if (codepoint < 0x20) return true;  // control characters are never drawn
    auto it = provided().find(codepoint);
    if (it != provided().end()) return it->second;
    TTF_Font* f = face(false, kProbeSize);
    bool has = f && TTF_GlyphIsProvided32(f, codepoint) != 0;
    provided().emplace(codepoint, has);
    return has;
}

bool FontManager::checkGlyph(uint32_t codepoint) {
    if (hasGlyph(codepoint)) return true;
    // With no font at all every glyph would be missing, so nothing is recorded or logged.
    if (!ready()) return false;
    if (std::find(missing_.begin(), missing_.end(), codepoint) == missing_.end()) {
        missing_.push_back(codepoint);
        Log::warnOnce("glyph:" + hex(codepoint), "font has no glyph for " + hex(codepoint));
    }
    return false;
}

}  // namespace engine
