/*
 * Picks the art cache folder and fills the art catalogue from it, the assets folder and the
 * drawings registered in code.
 */
#include "game/views/artSetup.h"

#include <cstdlib>
#include <filesystem>

#include "engine/io/ArtCatalogue.h"
#include "game/views/effectDrawing.h"
#include "game/views/ownDrawing.h"

namespace game {

std::string artSetup::artCache() {
    // A variable set to an empty text counts as not set.
    if (const char* env = std::getenv("CARDGAME_ART_CACHE"); env && *env) return env;
    return GAME_ART_CACHE;
}

void artSetup::init(const std::string& assetsFolder) {
    engine::ArtCatalogue::clear();
    engine::ArtCatalogue::useDefaultSources(artCache());
    engine::ArtCatalogue::load(std::filesystem::u8path(assetsFolder) / "art" / "catalogue.json");
    ownDrawing::registerAll();
    effectDrawing::registerAll();
    engine::ArtCatalogue::warnMissingSources();
}

}  // namespace game
