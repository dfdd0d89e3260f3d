#include "game/battle/battleSeams.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

// Logs the first call of a seam nobody installed.
void missing(const char* name, bool& warned) {
    if (warned) return;
    warned = true;
    engine::Log::warn(std::string("battle: no ") + name + " installed yet");
}

}  // namespace

void battleSeams::callHeroTurn() {
    if (heroTurn) heroTurn();
    else {
        static bool warned = false;
        missing("heroTurn", warned);
    }
}

void battleSeams::callBossTurn() {
    if (bossTurn) bossTurn();
    else {
        static bool warned = false;
        missing("bossTurn", warned);
    }
}

void battleSeams::callMonsterTurn(monsterIconUI& minion) {
    if (monsterTurn) monsterTurn(minion);
    else {
        static bool warned = false;
        missing("monsterTurn", warned);
    }
}

void battleSeams::callAdjustPosition(monsterField& row) {
    if (adjustPosition) adjustPosition(row);
    else {
        static bool warned = false;
        missing("adjustPosition", warned);
    }
}

void battleSeams::callCheckHeroHandCard() {
    if (checkHeroHandCard) checkHeroHandCard();
    else {
        static bool warned = false;
        missing("checkHeroHandCard", warned);
    }
}

void battleSeams::callEnemyMonsterGoldAward(monsterIconUI& minion) {
    if (enemyMonsterGoldAward) enemyMonsterGoldAward(minion);
    else {
        static bool warned = false;
        missing("enemyMonsterGoldAward", warned);
    }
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
