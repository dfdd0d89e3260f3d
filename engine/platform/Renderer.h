#pragma once
// Draws textured and plain quads on the 1920 x 1080 logical canvas with SDL_Renderer, through
// any 2D affine transform (rotation and scale included). One per process: a window's renderer,
// or a software renderer on a surface when headless; there upright quads are copied straight
// into the frame (SoftwareBlit), which is several times faster than SDL's triangles.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Renderer {
public:
    // Takes ownership of `r`; `target` is the headless surface (null with a window).
    Renderer(SDL_Renderer* r, SDL_Surface* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return r_; }

    void clear(Color c);
    // Draws `tex` (its `src` part, the whole texture when src is empty) onto the local rectangle
    // `local` mapped by the world transform `world`. `tile`: the quad is one of several that share
    // edges (the parts of a nine-slice frame); headless, each edge is then rounded on its own, so
    // neighbours meet with neither a gap nor a doubled seam under a see-through tint.
    void drawTexture(SDL_Texture* tex, const Affine& world, Rect local, Color tint, SDL_FRect src = {0, 0, 0, 0},
                     bool additive = false, bool tile = false);
    void fillRect(const Affine& world, Rect local, Color c);
    // Clips to the axis-aligned bounds of a world rectangle; nested clips intersect.
    void pushClip(Rect worldRect);
    void popClip();
    void present();
    // Reads the current frame and writes it as PNG; false (logged) on failure.
    bool savePng(const std::string& path);
    // Makes a texture from a surface (the surface is not freed).
    SDL_Texture* createTexture(SDL_Surface* s);

private:
    void applyClip();
    bool blitUpright(SDL_Texture* tex, const SDL_Vertex* v, SDL_FRect src, SDL_Color col, bool additive, bool tile);
    SDL_Rect clipRect() const;
    SDL_Renderer* r_;
    SDL_Surface* target_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace engine
