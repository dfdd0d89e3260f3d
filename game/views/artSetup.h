#pragma once
// Sets up where the game's pictures and sounds come from: the installed art packages, the icon
// set in the art cache, the catalogue under assets/art/ and our own drawings.
#include <string>

namespace game {

class artSetup {
public:
    // Points the resolver at the sources and reads assets/art/catalogue.json; says once which
    // source is not installed.
    static void init(const std::string& assetsFolder);
    // The art cache folder: $CARDGAME_ART_CACHE, else the one scripts/install-deps fills.
    static std::string artCache();
};

}  // namespace game
