#include "engine/platform/SoftwareBlit.h"

#include <algorithm>
#include <vector>

namespace engine::softwareBlit {

namespace {

inline Uint32 mul255(Uint32 a, Uint32 b) { return a * b / 255; }

// floor(x / 255) in both 16-bit lanes of x (each at most 255 x 255): two channels per multiply.
inline Uint32 div255x2(Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// A source pixel over a target pixel, SDL's blend in two lanes: the source premultiplied by its
// alpha, plus the target by what the source leaves; the same arithmetic as put<blend>.
inline void blendOver(Uint32& d, Uint32 s) {
    Uint32 sa = s >> 24;
    if (sa == 0) return;
    if (sa == 255) {
        d = s;
        return;
    }
    Uint32 inv = 255 - sa;
    Uint32 rb = div255x2((s & 0x00FF00FFu) * sa) + div255x2((d & 0x00FF00FFu) * inv);
    Uint32 ag = div255x2(((d >> 8) & 0x00FF00FFu) * inv);  // the target's alpha and green
    Uint32 g = mul255((s >> 8) & 0xFF, sa) + (ag & 0xFF);
    Uint32 a = sa + (ag >> 16);
    d = (a << 24) | (g << 8) | rb;
}

// One source pixel (already tinted) onto one target pixel, as SDL blends ARGB8888.
template <Blend mode>
inline void put(Uint32& d, Uint32 sr, Uint32 sg, Uint32 sb, Uint32 sa) {
    if constexpr (mode == Blend::none) {
        d = (sa << 24) | (sr << 16) | (sg << 8) | sb;
    } else {
        if (sa == 0) return;
        if (mode == Blend::blend && sa == 255) {
            d = 0xFF000000u | (sr << 16) | (sg << 8) | sb;  // what the blend gives for a solid pixel
            return;
        }
        if (sa < 255) {
            sr = mul255(sr, sa);
            sg = mul255(sg, sa);
            sb = mul255(sb, sa);
        }
        Uint32 dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
        if constexpr (mode == Blend::blend) {
            Uint32 inv = 255 - sa;
            dr = sr + mul255(inv, dr);
            dg = sg + mul255(inv, dg);
            db = sb + mul255(inv, db);
            da = sa + mul255(inv, da);
        } else {
            dr = std::min<Uint32>(255, sr + dr);
            dg = std::min<Uint32>(255, sg + dg);
            db = std::min<Uint32>(255, sb + db);
        }
        d = (da << 24) | (dr << 16) | (dg << 8) | db;
    }
}

template <Blend mode, bool tinted>
void copyRows(SDL_Surface* target, const Pixels& src, SDL_Rect area, const std::vector<int>& cols,
              const std::vector<int>& rows, SDL_Color tint) {
    Uint32* previous = nullptr;
    for (int y = 0; y < area.h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (area.y + y) * target->pitch) + area.x;
        // A copy ignores what is below, so a row that samples the same source row is the row above.
        if (mode == Blend::none && previous && rows[static_cast<size_t>(y)] == rows[static_cast<size_t>(y - 1)]) {
            std::copy(previous, previous + area.w, out);
            previous = out;
            continue;
        }
        previous = out;
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.data) + rows[static_cast<size_t>(y)] * src.pitch);
        for (int x = 0; x < area.w; ++x) {
            if (mode == Blend::none && x > 0 && cols[static_cast<size_t>(x)] == cols[static_cast<size_t>(x - 1)]) {
                out[x] = out[x - 1];
                continue;
            }
            Uint32 s = in[cols[static_cast<size_t>(x)]];
            if constexpr (mode == Blend::blend && !tinted) {
                blendOver(out[x], s);
                continue;
            }
            Uint32 sa = s >> 24, sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
            if constexpr (tinted) {
                sr = mul255(sr, tint.r);
                sg = mul255(sg, tint.g);
                sb = mul255(sb, tint.b);
                sa = mul255(sa, tint.a);
            }
            if constexpr (mode == Blend::blend) blendOver(out[x], (sa << 24) | (sr << 16) | (sg << 8) | sb);
            else put<mode>(out[x], sr, sg, sb, sa);
        }
    }
}

template <Blend mode>
void copyRows(SDL_Surface* target, const Pixels& src, SDL_Rect area, const std::vector<int>& cols,
              const std::vector<int>& rows, SDL_Color tint) {
    bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (tinted) copyRows<mode, true>(target, src, area, cols, rows, tint);
    else copyRows<mode, false>(target, src, area, cols, rows, tint);
}

// The part of `to` inside the clip and the target.
bool visible(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& to, SDL_Rect& out) {
    SDL_Rect bounds{0, 0, target->w, target->h}, c;
    if (!SDL_IntersectRect(&bounds, &clip, &c)) return false;
    return SDL_IntersectRect(&c, &to, &out) == SDL_TRUE;
}

// Source index of each target pixel along one axis: the source pixel under its centre, in SDL's
// 16.16 fixed point so the same pixels are picked. Mirrored, the scaled picture is mirrored, as
// SDL mirrors it.
void samples(std::vector<int>& out, int from, int fromLen, int to, int toLen, int first, int count, bool flip) {
    out.resize(static_cast<size_t>(count));
    const long long step = (static_cast<long long>(fromLen) << 16) / toLen;
    for (int i = 0; i < count; ++i) {
        long long along = first - to + i;
        if (flip) along = toLen - 1 - along;
        long long k = (step / 2 + along * step) >> 16;
        out[static_cast<size_t>(i)] = from + static_cast<int>(std::clamp<long long>(k, 0, fromLen - 1));
    }
}

}  // namespace

void copy(SDL_Surface* target, const SDL_Rect& clip, const Pixels& src, SDL_Rect from, SDL_Rect to, bool flipX,
          bool flipY, SDL_Color tint, Blend mode) {
    if (!target || !src.data || from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.x < 0 || from.y < 0 || from.x + from.w > src.w || from.y + from.h > src.h) return;
    if (mode != Blend::none && tint.a == 0) return;
    SDL_Rect area;
    if (!visible(target, clip, to, area)) return;
    // Kept between draws: a frame makes hundreds of copies.
    static thread_local std::vector<int> cols, rows;
    samples(cols, from.x, from.w, to.x, to.w, area.x, area.w, flipX);
    samples(rows, from.y, from.h, to.y, to.h, area.y, area.h, flipY);
    switch (mode) {
        case Blend::none: copyRows<Blend::none>(target, src, area, cols, rows, tint); break;
        case Blend::blend: copyRows<Blend::blend>(target, src, area, cols, rows, tint); break;
        case Blend::add: copyRows<Blend::add>(target, src, area, cols, rows, tint); break;
    }
}

void fill(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect to, SDL_Color color, Blend mode) {
    if (!target) return;
    SDL_Rect area;
    if (!visible(target, clip, to, area)) return;
    for (int y = 0; y < area.h; ++y) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (area.y + y) * target->pitch) + area.x;
        switch (mode) {
            case Blend::none:
                std::fill(out, out + area.w, (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b);
                break;
            case Blend::blend:
                for (int x = 0; x < area.w; ++x) put<Blend::blend>(out[x], color.r, color.g, color.b, color.a);
                break;
            case Blend::add:
                for (int x = 0; x < area.w; ++x) put<Blend::add>(out[x], color.r, color.g, color.b, color.a);
                break;
        }
    }
}

}  // namespace engine::softwareBlit
