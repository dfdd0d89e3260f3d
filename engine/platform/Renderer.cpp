#include "engine/platform/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/SoftwareBlit.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
SDL_Color toSdl(Color c, float alphaScale = 1.f) {
    auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(c.a * alphaScale)};
}
SDL_FPoint toScreen(Vec2 world) {
    Vec2 s = Canvas::canvasToScreen(world);
    return {s.x, s.y};
}

// The screen rectangle of an upright quad (corners top-left, top-right, bottom-right,
// bottom-left, possibly mirrored); false for a turned one. Its corner and size are cut to whole
// pixels as SDL cuts a rectangle it draws, so it covers the pixels SDL's quads did. A tile has
// each edge rounded to the pixel centre rule instead, so tiles sharing an edge meet exactly.
bool uprightRect(const SDL_Vertex* v, SDL_Rect& dst, bool& flipX, bool& flipY, bool tile = false) {
    const SDL_FPoint tl = v[0].position, tr = v[1].position, br = v[2].position, bl = v[3].position;
    if (tl.y != tr.y || bl.y != br.y || tl.x != bl.x || tr.x != br.x) return false;
    flipX = tr.x < tl.x;
    flipY = bl.y < tl.y;
    float x0 = std::min(tl.x, tr.x), y0 = std::min(tl.y, bl.y);
    float x1 = std::max(tl.x, tr.x), y1 = std::max(tl.y, bl.y);
    if (tile) {
        auto edge = [](float e) { return static_cast<int>(std::ceil(e - 0.5f)); };
        dst = {edge(x0), edge(y0), edge(x1) - edge(x0), edge(y1) - edge(y0)};
        return true;
    }
    dst = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return true;
}

softwareBlit::Blend blendOf(bool additive, bool opaque) {
    return additive ? softwareBlit::Blend::add : opaque ? softwareBlit::Blend::none : softwareBlit::Blend::blend;
}

// The user data of a texture whose every pixel is opaque.
char kOpaqueMark;

bool isOpaque(SDL_Surface* s) {
    bool opaque = SDL_LockSurface(s) == 0;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* r, SDL_Surface* target) : r_(r), target_(target) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    if (r_) SDL_DestroyRenderer(r_);
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::clear(Color c) {
    SDL_Color s = toSdl(c);
    SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, 255);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderClear(r_);
    clips_.clear();
}

void Renderer::drawTexture(SDL_Texture* tex, const Affine& world, Rect local, Color tint, SDL_FRect src,
                           bool additive, bool tile) {
    if (!tex || tint.a <= 0.f) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw == 0 || th == 0) return;
    if (src.w <= 0 || src.h <= 0) src = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
    float u0 = src.x / tw, v0 = src.y / th, u1 = (src.x + src.w) / tw, v1 = (src.y + src.h) / th;
    SDL_Color col = toSdl(tint);
    // y up in the canvas: the local top edge is y + h, which maps to the texture's top (v0).
    SDL_Vertex v[4] = {
        {toScreen(world.apply({local.x, local.y + local.h})), col, {u0, v0}},
        {toScreen(world.apply({local.x + local.w, local.y + local.h})), col, {u1, v0}},
        {toScreen(world.apply({local.x + local.w, local.y})), col, {u1, v1}},
        {toScreen(world.apply({local.x, local.y})), col, {u0, v1}},
    };
    if (target_ && blitUpright(tex, v, src, col, additive, tile)) return;
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

// Headless, an upright picture over whole source pixels is copied straight into the frame: the
// software renderer would rasterise two triangles through its slowest path for the same pixels.
bool Renderer::blitUpright(SDL_Texture* tex, const SDL_Vertex* v, SDL_FRect src, SDL_Color col, bool additive,
                           bool tile) {
    SDL_Rect from{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    if (from.x != src.x || from.y != src.y || from.w != src.w || from.h != src.h) return false;
    SDL_Rect to;
    bool flipX = false, flipY = false;
    if (!uprightRect(v, to, flipX, flipY, tile)) return false;
    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(r_);  // what was queued lands first
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Blending an opaque picture at full alpha changes no pixel.
    bool opaque = col.a == 255 && SDL_GetTextureUserData(tex) == &kOpaqueMark;
    softwareBlit::copy(target_, clipRect(), {pixels, pitch, tw, th}, from, to, flipX, flipY, col,
                       blendOf(additive, opaque));
    SDL_UnlockTexture(tex);
    return true;
}

SDL_Rect Renderer::clipRect() const {
    if (clips_.empty()) return {0, 0, target_->w, target_->h};
    SDL_Rect c = clips_.back();
    if (c.w <= 0 || c.h <= 0) return {0, 0, 0, 0};
    return c;
}

void Renderer::fillRect(const Affine& world, Rect local, Color c) {
    if (c.a <= 0.f) return;
    SDL_Color col = toSdl(c);
    SDL_Vertex v[4] = {
        {toScreen(world.apply({local.x, local.y + local.h})), col, {0, 0}},
        {toScreen(world.apply({local.x + local.w, local.y + local.h})), col, {0, 0}},
        {toScreen(world.apply({local.x + local.w, local.y})), col, {0, 0}},
        {toScreen(world.apply({local.x, local.y})), col, {0, 0}},
    };
    // Blending an opaque fill costs the software renderer most of a frame for nothing.
    bool opaque = col.a == 255;
    SDL_Rect to;
    bool flipX = false, flipY = false;
    if (target_ && uprightRect(v, to, flipX, flipY)) {
        SDL_RenderFlush(r_);
        softwareBlit::fill(target_, clipRect(), to, col, blendOf(false, opaque));
        return;
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
    if (opaque) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Renderer::pushClip(Rect w) {
    SDL_FPoint tl = toScreen({w.x, w.y + w.h});
    SDL_Rect r{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(w.w + 0.5f),
               static_cast<int>(w.h + 0.5f)};
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        SDL_Rect off{-10, -10, 1, 1};  // an empty clip would disable clipping
        SDL_RenderSetClipRect(r_, &off);
    } else {
        SDL_RenderSetClipRect(r_, &clips_.back());
    }
}

void Renderer::present() { SDL_RenderPresent(r_); }

bool Renderer::savePng(const std::string& path) {
    int w = static_cast<int>(Canvas::kWidth), h = static_cast<int>(Canvas::kHeight);
    SDL_Surface* s = nullptr;
    if (target_) {
        SDL_RenderFlush(r_);
        s = target_;
    } else {
        SDL_GetRendererOutputSize(r_, &w, &h);
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s || SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
            Log::error(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
            if (s) SDL_FreeSurface(s);
            return false;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::error("screenshot: cannot write " + path + ": " + IMG_GetError());
    if (s != target_) SDL_FreeSurface(s);
    return ok;
}

SDL_Texture* Renderer::createTexture(SDL_Surface* s) {
    if (!s) return nullptr;
    if (!target_) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
        if (!t) Log::error(std::string("texture: ") + SDL_GetError());
        return t;
    }
    // Headless textures keep their pixels readable (streaming) in the frame's own format, for the
    // direct copies of drawTexture.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h)
                          : nullptr;
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) Log::error(std::string("texture: ") + SDL_GetError());
    else if (isOpaque(argb)) SDL_SetTextureUserData(t, &kOpaqueMark);
    if (argb) SDL_FreeSurface(argb);
    return t;
}

}  // namespace engine
