#pragma once
// Calls the battle rules make into parts of the battle that are built on top of them: starting
// the turns of the hero, the boss and a minion, laying out a minion row, refreshing which hand
// cards can be paid, the coins of a gold-carrying minion, the cards of a hand and the flight of
// an action's projectile. Each owner installs its operation when it is built; until then a call
// logs once and does nothing more (a projectile then lands at once, see callCreateParticle).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

struct actionInformation;
class battleCardClass;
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
    // handField::cardList: the battle cards in a side's hand, first to last.
    static inline std::function<std::vector<std::shared_ptr<battleCardClass>>(bool playerSide)> handCards;
    // battleParticleControl::createParticle: launches the projectile of an action row from `obj`
    // to `target`; on arrival it carries the row out on `target` (actionControl::doActionFunction).
    static inline std::function<void(monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                     monsterIconUI& target)>
        createParticle;

    static void callHeroTurn();
    static void callBossTurn();
    static void callMonsterTurn(monsterIconUI& minion);
    static void callAdjustPosition(monsterField& row);
    static void callCheckHeroHandCard();
    static void callEnemyMonsterGoldAward(monsterIconUI& minion);
    // The hand's cards; none while no hand is installed.
    static std::vector<std::shared_ptr<battleCardClass>> callHandCards(bool playerSide);
    // Launches the projectile. Without an installed flight the row is carried out on `target`
    // at once, as if it had landed, so no effect is lost.
    static void callCreateParticle(monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                   monsterIconUI& target);
    // Uninstalls every seam (tests).
    static void reset();
};

}  // namespace game
