#pragma once
// The battle's rules, as static operations without state: a named attribute changed in a named
// layer, healing, energy, one hit with its modifiers, armour and divine shield, the melee
// exchange with thorns, lifesteal, sweep and crush, death and what it does to the turn, the
// piles and the targets, and the reset of both sides after a battle. Characters are passed as
// their on-field handles; events are raised through broadcastEvent and run their listeners
// before the operation goes on.
#include <cstdint>
#include <string_view>

namespace game {

class bossIconUI;
class characterClass;
class monsterIconUI;

class actionStaticFunction {
public:
    // Adds `value` to one layer ("基础", "被动", "临时", "当前") of the attribute named `attrName`;
    // a word the rules do not list changes nothing. A layer change moves the current value too.
    static void changeAttr(characterClass& character, std::string_view attrName, std::string_view attrType,
                           int32_t value);
    // After a battle: both leaders and every deck card back to their run values, each deck card
    // (and its minion body) back on the side whose deck holds it.
    static void clearBattleData(bool succeed);
    // Heals up to the maximum hit points, shows the requested amount in green.
    static void restoreHP(monsterIconUI* monsterIcon, int32_t value);
    // Changes a leader's energy, never below 0.
    static void changeMP(bossIconUI* bossIcon, int32_t value);
    // The bonus an action adds to its damage: a leader's attack or spell power by damage kind,
    // plus the spell damage of record `index`'s card.
    static int32_t checkDamageAddition(const characterClass& character, std::string_view damageType, int32_t index);
    // One hit: modifiers, then true damage, divine shield or armour and hit points, the bounce
    // and the floating number. Death is left to checkDie.
    static void doDamage(monsterIconUI* attacker, monsterIconUI* defender, int32_t damageValue,
                         std::string_view damageType, std::string_view actionType);
    // The melee exchange when the attacker reaches the defender ("攻击", "攻击不受反击", "反击").
    static void attackProcess(monsterIconUI* attacker, monsterIconUI* defender, std::string_view actionType);
    // Finishes `obj` if its hit points are 0 or less and it is not dying already.
    static void checkDie(monsterIconUI* attacker, monsterIconUI* obj);
    // Counts an enemy minion's death for the boss; a gold-carrying one pays out.
    static void enemyMonsterDie(monsterIconUI* obj);
    // Passes the turn on from a minion that leaves the field during its own turn.
    static void changeTurn(monsterIconUI* obj);
    // Replaces every leader target that is `obj`; with none, every target that is gone or dying.
    static void checkCurrentTarget(monsterIconUI* obj);

    // Installs changeAttr as the run state's attribute rule.
    static void installSeams();

private:
    static void heroDie(monsterIconUI* hero);
    static void minionDie(monsterIconUI* attacker, monsterIconUI* obj);
};

}  // namespace game
