/*
 * Turns a spell row into the data of a playable spell. `initialize` sorts the feature words into
 * the after-play place and the hand flags, then `getMagicType` looks up each action to see whether
 * the player must pick a target. The action table has to be loaded first, because names without a
 * row are skipped silently.
 */
#include "game/data/magicClass.h"

#include <array>
#include <string_view>

#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Target keywords for which the player picks the target when playing the spell.
constexpr std::array<std::string_view, 6> chosenTargets = {"敌方目标",     "敌方目标随从",     "友方目标",
                                                          "友方目标随从", "法术当前目标", "法术当前目标随从"};

bool isChosenTarget(const optText& target) {
    for (auto t : chosenTargets)
        if (target == t) return true;
    return false;
}

}  // namespace

void magicClass::initialize(const magicInformation& mInfo) {
    returnToHand = mInfo.returnToHand;
    for (const auto& word : textHelper::splitList(mInfo.feature)) {
        if (word == "消耗" || word == "临时" || word == "返回") afterDiscard.setOutBattle(optText(word));
        else if (word == "固有") startInHand = true;
        else if (word == "保留") notDrop = true;
    }
    // Must be stored before the next call, which reads the member and not the row.
    actionList = mInfo.actionList;
    getMagicType();
}

void magicClass::getMagicType() {
    bool first = true;
    for (const auto& actionName : textHelper::splitList(actionList)) {
        if (needTarget) break;
        int i = findRowIndex(loadJson::actionAll.allAction, actionName);
        bool wasFirst = first;
        // The first name uses up this flag even when it has no row, so a later action sets
        // `targetType` only if its target is one the player picks.
        first = false;
        if (i < 0) continue;
        const optText& target = loadJson::actionAll.allAction[static_cast<size_t>(i)].target;
        if (wasFirst) targetType = target;
        if (isChosenTarget(target)) {
            targetType = target;
            needTarget = true;
        }
    }
}

}  // namespace game
