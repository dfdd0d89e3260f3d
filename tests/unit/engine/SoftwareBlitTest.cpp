// The headless renderer copies upright pictures and fills straight into its frame; each case
// here is drawn that way and by SDL's own software renderer, and the frames must match; a
// mirrored picture must be the picture reversed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::Affine;
using engine::Color;
using engine::Rect;

// Draws the same quad twice, once through SDL's geometry call and once through the engine's
// renderer, each into its own surface of canvas size, and counts the pixels that disagree. The
// parameter table supplies size, transform, tint and blending, and a texture width of 0 selects a
// plain fill. Both renderers are flushed before the surfaces are read, because SDL may still be
// holding queued draws. A separate test compares a mirrored drawing with a plain one, with no SDL
// reference involved.
constexpr int kW = static_cast<int>(engine::Canvas::kWidth), kH = static_cast<int>(engine::Canvas::kHeight);

SDL_Surface* frame() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    // An opaque colour with three different channels, so blending errors and swapped channels show
    // against it.
    SDL_FillRect(s, nullptr, 0xFF304050);
    return s;
}

// A picture with opaque, half-transparent and clear pixels in a pattern that shows any shift.
SDL_Surface* picture(int w, int h, bool opaque) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For a see-through picture, (0,0) is clear, (1,0) gets 128 because 7 is odd, and
            // (1,1) gets 255 because 8 is even. Neighbours differ, so a shift by one pixel changes
            // the result.
            Uint32 a = opaque ? 255u : (x + y) % 3 == 0 ? 0u : (x * 7 + y) % 2 ? 128u : 255u;
            // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4
            // pixels rather than by w.
            px[y * (s->pitch / 4) + x] = (a << 24) | (static_cast<Uint32>(x * 255 / w) << 16) |
                                         (static_cast<Uint32>(y * 255 / h) << 8) | static_cast<Uint32>((x ^ y) * 37 & 0xFF);
        }
    return s;
}

SDL_FPoint screen(const Affine& m, engine::Vec2 p) {
    engine::Vec2 s = engine::Canvas::canvasToScreen(m.apply(p));
    return {s.x, s.y};
}

// SDL's own drawing of the quad the renderer would draw.
void reference(SDL_Renderer* r, SDL_Texture* tex, const Affine& m, Rect local, SDL_Color col, bool additive) {
    // Local y grows upwards while texture rows run downwards, so the edge at y + h takes texture
    // row 0. Swapping them would draw the reference upside down.
    SDL_Vertex v[4] = {
        {screen(m, {local.x, local.y + local.h}), col, {0, 0}},
        {screen(m, {local.x + local.w, local.y + local.h}), col, {1, 0}},
        {screen(m, {local.x + local.w, local.y}), col, {1, 1}},
        {screen(m, {local.x, local.y}), col, {0, 1}},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // SDL takes the blend mode from the texture when there is one and from the renderer's draw
    // state otherwise, so it has to be set in a different place for fills.
    if (tex) SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    else SDL_SetRenderDrawBlendMode(r, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    SDL_RenderFlush(r);
}

// Pixels whose colour differs by more than rounding.
int differing(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Uint32 p = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            Uint32 q = static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            // Blue, green and red only; alpha is not compared. Channels of 100 and 102 pass, 100
            // and 103 do not, and the break counts a pixel once even if several channels differ.
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 2) {
                    ++n;
                    break;
                }
        }
    return n;
}

struct Case {
    const char* name;
    int texW, texH;  // 0: a plain fill
    // Shapes the generated picture only; a fill gets its opacity from the tint's alpha.
    bool opaque;
    Affine at;
    Rect local;
    Color tint;
    bool additive = false;
};

// GoogleTest finds this by its name and argument type and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SoftwareBlit : public ::testing::TestWithParam<Case> {};

TEST_P(SoftwareBlit, MatchesSdlsOwnDrawing) {
    const Case& c = GetParam();
    SDL_Surface* expectedFrame = frame();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expectedFrame);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_Surface* actualFrame = frame();
    engine::Renderer ours(SDL_CreateSoftwareRenderer(actualFrame), actualFrame);  // owns both

    SDL_Surface* pic = c.texW ? picture(c.texW, c.texH, c.opaque) : nullptr;
    // Rounds to the nearest byte, so 0.5 becomes 128. Expects channels from 0 to 1.
    auto u = [](float v) { return static_cast<Uint8>(v * 255.f + 0.5f); };
    SDL_Color col{u(c.tint.r), u(c.tint.g), u(c.tint.b), u(c.tint.a)};
    if (pic) {
        SDL_Texture* ref = SDL_CreateTextureFromSurface(sdl, pic);
        reference(sdl, ref, c.at, c.local, col, c.additive);
        SDL_Texture* tex = ours.createTexture(pic);
        ours.drawTexture(tex, c.at, c.local, c.tint, {0, 0, 0, 0}, c.additive);
        SDL_DestroyTexture(tex);
        SDL_DestroyTexture(ref);
        SDL_FreeSurface(pic);
    } else {
        SDL_SetRenderDrawColor(sdl, col.r, col.g, col.b, col.a);
        reference(sdl, nullptr, c.at, c.local, col, false);
        ours.fillRect(c.at, c.local, c.tint);
    }
    SDL_RenderFlush(ours.sdl());
    EXPECT_EQ(differing(expectedFrame, actualFrame), 0) << c.name;
    // The renderer draws into the surface, so it goes first. The other pair is released by ours at
    // the end of the scope.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(expectedFrame);
}

// The rotation is fixed at 0, so the quads stay upright; a negative sx mirrors them.
Affine at(float x, float y, float sx = 1, float sy = 1) { return Affine::trs({x, y}, 0, {sx, sy}); }

// A picture drawn mirrored (an enemy's portrait) is the same picture, column for column reversed.
TEST(SoftwareBlitMirror, AMirroredPictureIsThePictureReversed) {
    SDL_Surface* plain = frame();
    SDL_Surface* mirrored = frame();
    engine::Renderer a(SDL_CreateSoftwareRenderer(plain), plain), b(SDL_CreateSoftwareRenderer(mirrored), mirrored);
    SDL_Surface* pic = picture(48, 40, false);
    SDL_Texture* ta = a.createTexture(pic);
    SDL_Texture* tb = b.createTexture(pic);
    // Centred on the origin, so flipping x covers the same screen area and the two frames can be
    // compared in place.
    const Rect local{-72, -60, 144, 120};  // three times larger
    a.drawTexture(ta, at(-300, 50), local, Color::white());
    b.drawTexture(tb, at(-300, 50, -1, 1), local, Color::white());
    // Top left corner on screen: the canvas origin is the middle of the frame and its y points up,
    // hence the minus before 50.
    SDL_Point tl{static_cast<int>(kW / 2 - 300 - 72), static_cast<int>(kH / 2 - 50 - 60)};
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 144; ++x) {
            Uint32 p = static_cast<Uint32*>(plain->pixels)[(tl.y + y) * (plain->pitch / 4) + tl.x + x];
            // Column 0 is paired with 143, column 1 with 142. The match must be exact, unlike the
            // comparison with SDL, which allows for rounding.
            Uint32 q = static_cast<Uint32*>(mirrored->pixels)[(tl.y + y) * (mirrored->pitch / 4) + tl.x + 143 - x];
            wrong += p != q;
        }
    EXPECT_EQ(wrong, 0);
    SDL_DestroyTexture(ta);
    SDL_DestroyTexture(tb);
    SDL_FreeSurface(pic);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBlit,
    ::testing::Values(
        Case{"same size on a half pixel", 64, 32, false, at(10.5f, -20.5f), {0, 0, 64, 32}, Color::white()},
        Case{"opaque, four times larger and tinted", 48, 27, true, at(0, 0), {-96, -54, 192, 108}, Color::rgb(0x23304A)},
        Case{"smaller, see-through and faded", 256, 384, false, at(300.3f, 100.7f), {0, 0, 200, 293}, {1, 1, 1, 0.9f}},
        Case{"added light", 40, 40, false, at(-200, 0), {0, 0, 90, 90}, {1, 0.5f, 0.2f, 0.8f}, true},
        Case{"over the canvas edge", 100, 100, false, at(900, 500), {0, 0, 150, 130}, Color::white()},
        Case{"scaled by its transform", 50, 60, false, at(-500, -300, 1.7f, 1.7f), {-25, -30, 50, 60}, Color::white()},
        Case{"opaque fill", 0, 0, true, at(-80.4f, -160.6f), {0, 0, 160, 200}, Color::rgb(0x884422)},
        Case{"see-through fill over the edge", 0, 0, false, at(-960, 460), {0, 0, 1920, 90}, {0.2f, 0.2f, 0.3f, 0.9f}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold only letters, digits and underscores, so "added light" becomes
        // "added_light". Names must stay distinct after this replacement, as GoogleTest rejects
        // duplicates.
        std::string n;
        for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

}  // namespace
