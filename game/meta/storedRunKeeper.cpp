#include "game/meta/storedRunKeeper.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"

namespace game {

namespace {

// Reads a save text back over fresh defaults; the save form is the one deep copy that keeps
// shared records (a deck card's owner) consistent with the save files.
template <class Fields>
bool readBack(const std::string& text, Fields& target, const char* what) {
    Fields fresh{};
    std::vector<std::string> problems;
    if (!loadGameData::readText(text, fresh, problems)) {
        engine::Log::error(std::string("stored run: the kept ") + what + " does not read back");
        return false;
    }
    target = std::move(fresh);
    return true;
}

}  // namespace

void storedRunKeeper::keep() {
    player_ = saveGameData::jsonOf(player::state);
    gameParam_ = saveGameData::jsonOf(gameParam::state);
    levelProgress_ = saveGameData::jsonOf(levelProgress::state);
    held_ = true;
    saveGameData::holdRunFiles = true;
    engine::Log::info("stored run: kept aside while the tutorial uses the run state");
}

bool storedRunKeeper::restore() {
    if (!held_) return false;
    bool ok = readBack(player_, player::state, "hero");
    ok = readBack(gameParam_, gameParam::state, "run modifiers") && ok;
    ok = readBack(levelProgress_, levelProgress::state, "map progress") && ok;
    loadGameData::relinkDeckOwners();
    drop();
    return ok;
}

void storedRunKeeper::drop() {
    held_ = false;
    saveGameData::holdRunFiles = false;
    player_.clear();
    gameParam_.clear();
    levelProgress_.clear();
}

bool storedRunKeeper::holding() { return held_; }

}  // namespace game
