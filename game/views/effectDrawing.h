#pragma once
// Our own small pictures for visual effects, drawn in code: a soft round glow and a four-point
// glint, both white so an emitter or a sprite tints them to any colour. Registered with the art
// catalogue as drawings ("glow-dot", "glow-glint").
#include <SDL.h>

#include <string>
#include <vector>

namespace game {

class effectDrawing {
public:
    // Registers every effect drawing with the art catalogue under its name.
    static void registerAll();
    static const std::vector<std::string>& names();
    // One drawing at width x height; null for an unknown name.
    static SDL_Surface* draw(const std::string& name, int width, int height);
};

}  // namespace game
