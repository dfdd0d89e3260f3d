#include "game/battle/monsterControl.h"

#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"

namespace game {

void monsterControl::awake() { instance = ref<monsterControl>(); }

void monsterControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

std::vector<engine::Ref<monsterIconUI>>* monsterControl::roster(bool playerTeam) {
    auto* rows = instance.get();
    if (!rows) return nullptr;
    return playerTeam ? &rows->playerMonsterList : &rows->enemyMonsterList;
}

std::vector<monsterIconUI*> monsterControl::minions(bool playerTeam) {
    std::vector<monsterIconUI*> out;
    if (auto* list = roster(playerTeam)) {
        out.reserve(list->size());
        for (const auto& r : *list)
            if (auto* m = r.get()) out.push_back(m);
    }
    return out;
}

monsterField* monsterControl::row(bool playerTeam) {
    auto* rows = instance.get();
    if (!rows) return nullptr;
    return playerTeam ? rows->pMonsterField.get() : rows->eMonsterField.get();
}

}  // namespace game
