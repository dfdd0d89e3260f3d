#pragma once
// Our own pictures, drawn in code for what no art package has: card frames per type (and their
// mastered variant), quality borders, the cost gem, stat badges, panels, buttons, glows, the map's
// step tiles and the card back. One palette for all of them (assets/art/README.md says why);
// every drawing is made at the size it is shown, so it stays crisp at 1920 x 1080.
#include <SDL.h>

#include <string>
#include <vector>

namespace game {

class ownDrawing {
public:
    // Registers every drawing with the art catalogue under its name.
    static void registerAll();
    // The names registered (for the art check and the tests).
    static const std::vector<std::string>& names();
    // One drawing at width x height; null for an unknown name.
    static SDL_Surface* draw(const std::string& name, int width, int height);
};

}  // namespace game
