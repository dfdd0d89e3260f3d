#pragma once
// Upright copies and fills straight into a 32-bit ARGB surface, for the headless frame. SDL's
// software renderer blends a tinted, scaled picture pixel by pixel through its generic path,
// several times slower than these loops. They follow SDL's rules (which pixels a rectangle covers,
// which source pixel each samples, how tint and blend combine), so a frame looks the same either
// way, within a step of rounding.
#include <SDL.h>

namespace engine::softwareBlit {

enum class Blend { none, blend, add };

// A picture's pixels: ARGB8888 rows `pitch` bytes apart.
struct Pixels {
    const void* data = nullptr;
    int pitch = 0;
    int w = 0, h = 0;
};

// Draws the `from` part of `src` over `to` of `target`, inside `clip`: each pixel takes the source
// pixel under its centre (mirrored when flipX / flipY), tinted by `tint` and blended by `mode`.
void copy(SDL_Surface* target, const SDL_Rect& clip, const Pixels& src, SDL_Rect from, SDL_Rect to, bool flipX,
          bool flipY, SDL_Color tint, Blend mode);
// Fills `to` of `target`, inside `clip`, with `color` blended by `mode`.
void fill(SDL_Surface* target, const SDL_Rect& clip, SDL_Rect to, SDL_Color color, Blend mode);

}  // namespace engine::softwareBlit
