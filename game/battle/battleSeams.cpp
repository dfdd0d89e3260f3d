#include "game/battle/battleSeams.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

void missing(const char* name) {
    engine::Log::warnOnce(std::string("battleSeam.") + name, std::string("battle: no ") + name + " installed yet");
}

}  // namespace

void battleSeams::callHeroTurn() {
    if (heroTurn) heroTurn();
    else missing("heroTurn");
}

void battleSeams::callBossTurn() {
    if (bossTurn) bossTurn();
    else missing("bossTurn");
}

void battleSeams::callMonsterTurn(monsterIconUI& minion) {
    if (monsterTurn) monsterTurn(minion);
    else missing("monsterTurn");
}

void battleSeams::callAdjustPosition(monsterField& row) {
    if (adjustPosition) adjustPosition(row);
    else missing("adjustPosition");
}

void battleSeams::callCheckHeroHandCard() {
    if (checkHeroHandCard) checkHeroHandCard();
    else missing("checkHeroHandCard");
}

void battleSeams::callEnemyMonsterGoldAward(monsterIconUI& minion) {
    if (enemyMonsterGoldAward) enemyMonsterGoldAward(minion);
    else missing("enemyMonsterGoldAward");
}

void battleSeams::reset() {
    heroTurn = nullptr;
    bossTurn = nullptr;
    monsterTurn = nullptr;
    adjustPosition = nullptr;
    checkHeroHandCard = nullptr;
    enemyMonsterGoldAward = nullptr;
}

}  // namespace game
