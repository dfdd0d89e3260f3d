#include "game/battle/battlefieldControl.h"

#include "engine/core/Time.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/gameParam.h"

namespace game {

void battlefieldControl::awake() {
    instance = ref<battlefieldControl>();
    engine::Time::setTimeScale(1.f);
    turnNum = 0;
    discardMagicNum = 0;
    discardMonsterNum = 0;
    tempGold = 0;
}

void battlefieldControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void battlefieldControl::succeed() {
    engine::Time::setTimeScale(0.1f);
    gameParam::timeScale = 1;
    result_ = "战斗胜利";
}

void battlefieldControl::fail() {
    engine::Time::setTimeScale(0.1f);
    gameParam::timeScale = 1;
    result_ = "战斗失败";
}

monsterIconUI* battlefieldControl::hero() {
    auto* field = instance.get();
    auto* panel = field ? field->heroHead.get() : nullptr;
    return panel ? panel->monster.get() : nullptr;
}

monsterIconUI* battlefieldControl::boss() {
    auto* field = instance.get();
    auto* panel = field ? field->bossHead.get() : nullptr;
    return panel ? panel->monster.get() : nullptr;
}

}  // namespace game
