/*
 * Draws one treasure and, in award mode, hands it to the run. show() stores a copy, pickSlot()
 * tells where the reward screen keeps its pick, and carryOut() applies the stored copy, so show()
 * has to come first.
 */
#include "game/views/treasureShowPrefab.h"

#include "game/adventure/chooseAward.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelSceneControl.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"

namespace game {

void treasureShowPrefab::show(const treasureInformation& treasureInfo, cardSelectType t) {
    unlockProgress::findNew(treasureInfo.name.str(), "宝物");
    tInfo = treasureInfo;
    draw(tInfo.image, tInfo.name, markKeywords(tInfo.des), t);
}

engine::Ref<treasureShowPrefab>* treasureShowPrefab::pickSlot() {
    if (type == cardSelectType::award)
        if (auto screen = chooseAward::instance) return &screen->selectedTreasure;
    return nullptr;
}

bool treasureShowPrefab::carryOut() {
    if (type == cardSelectType::award) {
        // Tested before anything is added, so a refused confirm leaves the treasure list and the
        // passives as they were.
        if (!levelSceneControl::stepOpen()) return false;
        player::treasureList.push_back(tInfo);
        for (const auto& passive : textHelper::splitList(tInfo.passiveList)) player::playerAddPassive(passive);
        player::playerOutBattleAcion(tInfo.actionType, tInfo.param1, tInfo.param2);
        if (auto head = heroHead::instance) head->show();
        if (auto level = levelSceneControl::instance) level->nextLevel();
        musicControl::voice("其他-获得奖励2");
    }
    // Modes other than award change nothing here yet still report success.
    return true;
}

}  // namespace game
