/*
 * Turns the boss stored for the current row into the run's battle data and an on-screen preview.
 * setLevel looks the boss up in the tables, hands it to levelProgress, then fills the tiles from
 * what levelProgress holds. beginBattle saves and switches to the battlefield scene, so setLevel
 * has to run before it.
 */
#include "game/adventure/battleLevel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/adventure/initialMonsterPrefab.h"
#include "game/adventure/runSetUp.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/saveGameData.h"
#include "game/views/viewBuild.h"

namespace game {

void battleLevel::awake() { instance = ref<battleLevel>(); }

void battleLevel::onDestroy() {
    // Another copy may have taken over the reference by now, and that one must survive this
    // object's end.
    if (instance.get() == this) instance.reset();
}

// With two pictures, row 5 gives pair 2, capped to index 1. A row below 1 gives 0, and so does an
// empty list, so the caller must check for emptiness before indexing.
size_t battleLevel::backgroundIndex(int row, size_t count) {
    if (count == 0) return 0;
    size_t pair = row >= 1 ? static_cast<size_t>((row - 1) / 2) : 0;
    return std::min(pair, count - 1);
}

void battleLevel::setLevel() {
    const int r = levelProgress::row;
    if (r < 1 || static_cast<size_t>(r) > levelProgress::bossList.size()) {
        engine::Log::error("boss step: row " + std::to_string(r) + " has no boss");
        return;
    }
    // A reference into bossList: a redrawn boss replaces the stored one, not just a local copy.
    auto& entry = levelProgress::bossList[static_cast<size_t>(r - 1)];
    auto row = entry ? findRow(loadJson::monsterAll.allBoss, entry->name.str()) : std::nullopt;
    if (!row) {
        engine::Log::warn("boss step: the stored boss \"" + (entry ? entry->name.str() : std::string()) +
                          "\" of row " + std::to_string(r) + " is not in the tables; drawn again");
        entry = runSetUp::drawRowBoss(r);
        row = findRow(loadJson::monsterAll.allBoss, entry->name.str());
    }
    // If the redrawn name has no table row either, a default bossInformation is used from here on.
    bInfo = row.value_or(bossInformation{});
    levelProgress::setCurrentBoss(bInfo);
    levelProgress::setBossDeck(bInfo);
    levelProgress::setInitialMonsterList(bInfo);

    if (auto* head = bossHead.get())
        if (auto* tile = head->getComponentInChildren<initialMonsterPrefab>(true)) tile->show(levelProgress::bossCharacter);
    viewBuild::setText(bossNameText, bInfo.name);
    if (auto* bg = background.get(); bg && !bossBG.empty()) bg->setSprite(bossBG[backgroundIndex(r, bossBG.size())]);

    if (auto* list = monsterList.get()) {
        for (const auto& c : list->children()) engine::GameObject::destroy(c.get());
        for (const auto& minion : levelProgress::initialMonsterList) {
            if (!initialMonster) break;
            auto* obj = initialMonster(list);
            if (auto* tile = obj ? obj->getComponent<initialMonsterPrefab>() : nullptr) tile->show(minion);
        }
    }
}

void battleLevel::beginBattle() {
    saveGameData::saveData();
    engine::SceneManager::load("battlefield");
}

}  // namespace game
