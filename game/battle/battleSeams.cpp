/*
 * Forwards each rule call to the function installed for it, or warns when there is none. Every
 * forwarder owns a static flag, so an absent seam is logged once per program run rather than once
 * per battle, and reset does not rearm the warning.
 */
#include "game/battle/battleSeams.h"

#include <string>

#include "engine/core/Log.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/actionControl.h"
#include "game/data/actionExcel.h"
#include "game/data/battleCardClass.h"

namespace game {

namespace {

// Logs the first call of a seam nobody installed.
void missing(const char* name, bool& warned) {
    // The flag is the caller's own, passed by reference, so a warning about one seam does not
    // silence another's.
    if (warned) return;
    warned = true;
    engine::Log::warn(std::string("battle: no ") + name + " installed yet");
}

}  // namespace

void battleSeams::callHeroTurn() {
    static bool warned = false;
    if (heroTurn) heroTurn();
    else missing("heroTurn", warned);
}

void battleSeams::callBossTurn() {
    static bool warned = false;
    if (bossTurn) bossTurn();
    else missing("bossTurn", warned);
}

void battleSeams::callMonsterTurn(monsterIconUI& minion) {
    static bool warned = false;
    if (monsterTurn) monsterTurn(minion);
    else missing("monsterTurn", warned);
}

void battleSeams::callAdjustPosition(monsterField& row) {
    static bool warned = false;
    if (adjustPosition) adjustPosition(row);
    else missing("adjustPosition", warned);
}

void battleSeams::callCheckHeroHandCard() {
    static bool warned = false;
    if (checkHeroHandCard) checkHeroHandCard();
    else missing("checkHeroHandCard", warned);
}

void battleSeams::callEnemyMonsterGoldAward(monsterIconUI& minion) {
    static bool warned = false;
    if (enemyMonsterGoldAward) enemyMonsterGoldAward(minion);
    else missing("enemyMonsterGoldAward", warned);
}

std::vector<std::shared_ptr<battleCardClass>> battleSeams::callHandCards(bool playerSide) {
    static bool warned = false;
    if (handCards) return handCards(playerSide);
    missing("handCards", warned);
    // Callers get an empty list and can loop over it without a check.
    return {};
}

void battleSeams::callCreateParticle(monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                     monsterIconUI& target) {
    static bool warned = false;
    if (createParticle) {
        createParticle(obj, acInfo, index, target);
        // Returning here keeps the row from being carried out twice, once by the flight and once
        // directly below.
        return;
    }
    missing("createParticle", warned);
    // An acting character without an actionControl has nothing to run the row, which is then
    // dropped.
    if (auto* runner = obj.actions()) runner->doActionFunction(acInfo, index, &target);
}

// Assigning null empties each function, so the next call takes the uninstalled path.
void battleSeams::reset() {
    heroTurn = nullptr;
    bossTurn = nullptr;
    monsterTurn = nullptr;
    adjustPosition = nullptr;
    checkHeroHandCard = nullptr;
    enemyMonsterGoldAward = nullptr;
    handCards = nullptr;
    createParticle = nullptr;
}

}  // namespace game
