#pragma once
// Calls the battle rules make into parts of the battle that are built on top of them: starting
// the turns of the hero, the boss and a minion, laying out a minion row, refreshing which hand
// cards can be paid, and the coins of a gold-carrying minion. Each owner installs its operation
// when it is built; until then a call logs once and does nothing more.
#include <functional>

namespace game {

class monsterField;
class monsterIconUI;

class battleSeams {
public:
    // battlefieldControl::heroTurn: the hero's turn starts.
    static inline std::function<void()> heroTurn;
    // enemyBossControl::bossTurn: the boss's turn starts.
    static inline std::function<void()> bossTurn;
    // monsterControl::monsterTurn: a minion's turn starts.
    static inline std::function<void(monsterIconUI& minion)> monsterTurn;
    // monsterField::adjustPosition: the row is laid out again and slides there.
    static inline std::function<void(monsterField& row)> adjustPosition;
    // dealer::checkHeroHandCard: marks which hero hand cards can be paid.
    static inline std::function<void()> checkHeroHandCard;
    // panelUIControl::enemyMonsterGoldAward: the coins of a dying gold-carrying enemy minion.
    static inline std::function<void(monsterIconUI& minion)> enemyMonsterGoldAward;

    static void callHeroTurn();
    static void callBossTurn();
    static void callMonsterTurn(monsterIconUI& minion);
    static void callAdjustPosition(monsterField& row);
    static void callCheckHeroHandCard();
    static void callEnemyMonsterGoldAward(monsterIconUI& minion);
    // Uninstalls every seam (tests).
    static void reset();
};

}  // namespace game
