#include "game/battle/panelUIControl.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/battle/battlefieldControl.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/musicControl.h"

namespace game {

void panelUIControl::update() {
    if (auto* t = tempGold.get())
        if (auto* field = battlefieldControl::instance.get()) t->setText(std::to_string(field->tempGold));
}

void panelUIControl::openSuccessPanel() {
    engine::Time::setTimeScale(0.f);
    if (auto* panel = successPanel.get()) {
        panel->setActive(true);
        panel->setAsLastSibling();
    }
    int32_t gold = 0;
    if (unlockProgress::finishCombatTutorial) {
        if (levelProgress::difficulty) gold += levelProgress::difficulty->gold;
        const auto& levels = loadJson::levelAll.allLevel;
        if (levelProgress::row >= 0 && levelProgress::row < static_cast<int32_t>(levels.size()))
            gold += levels[static_cast<size_t>(levelProgress::row)].gold;
        if (auto* field = battlefieldControl::instance.get()) gold += field->tempGold;
    } else {
        gold = player::gold;
    }
    if (auto* t = goldAward.get()) t->setText(std::to_string(gold));
}

void panelUIControl::openFailurePanel() {
    engine::Time::setTimeScale(0.f);
    if (auto* panel = failurePanel.get()) {
        panel->setActive(true);
        panel->setAsLastSibling();
    }
}

int32_t panelUIControl::goldMonsterCoins() {
    for (const auto& r : loadJson::paramAll.allParam)
        if (r.name == "金怪奖励") {
            if (!textHelper::isInt(r.value.str())) return 0;
            int32_t n = textHelper::toInt(r.value.str());
            return n > 0 ? n : 0;
        }
    return 50;
}

void panelUIControl::enemyMonsterGoldAward(monsterIconUI& minion) {
    (void)minion;
    musicControl::voice("战斗-额外金钱");
    // The gold is the battle's when the award fires; the coins only show it.
    if (auto* field = battlefieldControl::instance.get()) field->tempGold += goldMonsterCoins();
}

}  // namespace game
