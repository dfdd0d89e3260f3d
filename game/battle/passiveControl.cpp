#include "game/battle/passiveControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"

namespace game {

namespace {

bool holds(const std::vector<passiveInformation>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const passiveInformation& p) { return p.name == name; });
}

}  // namespace

void passiveControl::awake() {
    if (subscribed_) return;
    *alive_ = true;
    for (int32_t i = 0; i < battleEventCount; ++i) {
        auto e = static_cast<battleEvent>(i);
        handlers_[static_cast<size_t>(i)] = broadcastEvent::add(e, [this, alive = alive_, e](int32_t index) {
            if (*alive) onBattleEvent(e, index);
        });
    }
    subscribed_ = true;
}

void passiveControl::onDestroy() {
    if (!subscribed_) return;
    *alive_ = false;
    for (int32_t i = 0; i < battleEventCount; ++i)
        broadcastEvent::remove(static_cast<battleEvent>(i), handlers_[static_cast<size_t>(i)]);
    subscribed_ = false;
}

void passiveControl::onBattleEvent(battleEvent e, int32_t index) {
    if (eventDispatch) eventDispatch(*this, e, index);
}

passiveBuffIcon* passiveControl::passiveIcon(std::string_view pName) const {
    for (const auto& r : passiveIconList)
        if (auto* ic = r.get(); ic && ic->pInfo.name == pName) return ic;
    return nullptr;
}

void passiveControl::showPassiveIcon(const passiveInformation& pInfo, bool showTips) {
    if (auto* existing = passiveIcon(pInfo.name.str())) {
        existing->num += 1;
        existing->textPlayAnimation();
        return;
    }
    if (pInfo.image.empty()) return;
    engine::GameObject* parent = content ? content.get() : gameObject();
    engine::GameObject* obj = passiveBuffIconPrefab ? passiveBuffIconPrefab(parent) : passiveBuffIcon::create(parent);
    auto* ic = obj ? obj->getComponent<passiveBuffIcon>() : nullptr;
    if (!ic) return;
    ic->pInfo = pInfo;
    ic->show(true, showTips);
    passiveIconList.push_back(ic->ref<passiveBuffIcon>());
}

void passiveControl::addTempPassive(std::string_view pName) {
    auto* owner = monster.get();
    if (!owner || !owner->character) return;
    auto row = findRow(loadJson::passiveAll.allPassive, pName);
    if (!row) return;
    characterClass& c = *owner->character;
    if (row->onlyOne && (holds(c.passiveList, pName) || holds(c.tempPassiveList, pName))) return;
    c.tempPassiveList.push_back(*row);
    showPassiveIcon(*row, false);
}

void passiveControl::removeTempPassive(std::string_view pName) {
    if (auto* owner = monster.get(); owner && owner->character) {
        auto& temp = owner->character->tempPassiveList;
        auto it = std::find_if(temp.begin(), temp.end(), [&](const passiveInformation& p) { return p.name == pName; });
        if (it != temp.end()) temp.erase(it);
    }
    for (auto it = passiveIconList.begin(); it != passiveIconList.end(); ++it) {
        auto* ic = it->get();
        if (!ic || !(ic->pInfo.name == pName)) continue;
        if (--ic->num <= 0) {
            engine::GameObject::destroy(ic->gameObject());
            passiveIconList.erase(it);
        }
        return;
    }
}

}  // namespace game
