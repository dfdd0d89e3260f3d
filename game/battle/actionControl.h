#pragma once
// The action runner of a character on the field. It carries out action rows: resolves the row's
// target keyword, judges its conditions on each target and runs its action keyword (through the
// keyword table of actionRegistry) at once or by a projectile. It also plays the melee move of
// an attack or a counter-attack, queues ordered attacks, hands the turn on, and holds the bodies
// of the effect keywords. On the two leaders it keeps the side's current targets: the hero's are
// the player's side targets, the boss's those of the enemy side.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/battle/timerClass.h"
#include "game/data/actionExcel.h"

namespace engine {
class GameObject;
}

namespace game {

class monsterIconUI;
class triggerControl;

class actionControl : public engine::Component {
public:
    // param1 to param4 of an action row.
    using paramList = std::array<std::string_view, 4>;

    // Test tooling may watch every row carried out (the run simulator's row sweep); the game
    // leaves it unset. `beforeEffect`/`afterEffect` bracket one action keyword on one target
    // (nested when the effect raises events), `rowRun` follows each row with whether it ran.
    struct rowWatcher {
        virtual ~rowWatcher() = default;
        virtual void beforeEffect(const actionInformation& acInfo, monsterIconUI& actor, monsterIconUI* target, int32_t index) = 0;
        virtual void afterEffect(const actionInformation& acInfo, monsterIconUI& actor, monsterIconUI* target, int32_t index) = 0;
        virtual void rowRun(const actionInformation& acInfo, monsterIconUI& actor, const std::string& source, bool done) = 0;
    };
    static inline rowWatcher* watcher = nullptr;

    engine::Ref<triggerControl> trigger;    // the character's condition checker
    float commonDuration = 0.1f;            // turn-switch and end-of-spell steps
    float longDuration = 0.5f;              // attack steps
    float turnInterval = 0.3f;              // the pause before a minion's end-of-turn attack
    engine::Ref<monsterIconUI> enemyTarget;  // on a leader: the side's enemy target; else a copy per row
    engine::Ref<monsterIconUI> friendTarget; // on a leader: the side's friend target; else a copy per row
    engine::Ref<engine::GameObject> parentTransform;  // where the display sat before a move
    int32_t asChildIndex = 0;                         // its place among its siblings there
    engine::Ref<monsterIconUI> attackTarget;  // where the current move goes
    std::string actionType;                   // "攻击", "攻击不受反击" or "反击"
    float xposition = 0.f;   // end point of the move
    float yposition = 0.f;
    float oxposition = 0.f;  // start point of the move
    float oyposition = 0.f;
    engine::Vec3 targetPos{};  // the position shown during the move
    float iconWidth = 0.f;     // width of the character's display, taken at creation
    bool attackGo = false;     // moving out
    bool attackBack = false;   // moving back
    float duration = 0.1f;     // length of each leg of the move
    float clock = 0.f;         // time into the current leg

    // Takes the display's width.
    void awake() override;
    // Moves an attack on by the frame time times the battle speed, while the battle runs.
    void update() override;

    // --- The runner -----------------------------------------------------------------------
    // Runs one action row for this character with record `index`, for the spell or passive
    // `magicOrPassiveName`; logs it as done or as "条件不符：".
    void commonAction(const actionInformation& acInfo, int32_t index, const std::string& magicOrPassiveName);
    // The callback of a timed step that runs its row through this runner; only for steps on the
    // scheduler of this runner's own character.
    timerCallback stepCallback();
    // Appends the characters a target keyword names for this actor and record.
    void getTargetList(std::string_view targetType, int32_t index, std::vector<monsterIconUI*>& targetList);
    // Runs the row's action keyword on one target (may be none); false when nothing ran (an
    // unknown keyword, or one that needs a target without one).
    bool doActionFunction(const actionInformation& acInfo, int32_t index, monsterIconUI* target);

    // --- The melee and the turn ------------------------------------------------------------
    // Starts an attack move to `target` ("攻击"); p1 "false" forbids the counter.
    void attack(monsterIconUI* target, const paramList& p);
    // Starts a counter-attack move against the defender of record `index` ("反击").
    void counterattack(int32_t index);
    // Queues `target`'s own attacks: p1 as "攻击", p2 a target keyword, p3 a count or "n".
    void attackOrder(monsterIconUI* target, const paramList& p);
    // Ends this character's turn: its buffs run down and the next turn starts ("切换回合").
    void changeTurn();
    // The melee exchange at the end of the outward leg.
    void attackProcess();
    // At the end of the return leg: the counter events and the row's re-layout.
    void broadcast();
    // Moves the current move on by `g` seconds of battle time (update calls it; tests may too).
    void advanceMove(float g);
    // A move is under way.
    bool moving() const { return attackGo || attackBack; }

    // --- Damage and healing ----------------------------------------------------------------
    // "普通伤害", "元素伤害", "真实伤害", "武器伤害": p1 plus the bonus for that damage type.
    void commonDamage(int32_t index, monsterIconUI* target, const paramList& p);
    void magicDamage(int32_t index, monsterIconUI* target, const paramList& p);
    void trueDamage(int32_t index, monsterIconUI* target, const paramList& p);
    void weaponDamage(int32_t index, monsterIconUI* target, const paramList& p);
    // "百分比扣血": a true hit of p1 % of the maximum or current hit points.
    void losePercentageHP(int32_t index, monsterIconUI* target, const paramList& p);
    // "特殊攻击": a hit whose amount is a battle quantity (p1) scaled by p3.
    void specialDamage(int32_t index, monsterIconUI* target, const paramList& p);
    // "中毒": stacks of "中毒" times p1.
    void poison(int32_t index, monsterIconUI* target, const paramList& p);
    // "流血": stacks of "流血" times p1, then the buff runs down.
    void blood(int32_t index, monsterIconUI* target, const paramList& p);
    // "诅咒": as "流血" for "诅咒".
    void curse(int32_t index, monsterIconUI* target, const paramList& p);
    // "治疗": heals p1, plus the spell bonus when p2 is "true".
    void heal(int32_t index, monsterIconUI* target, const paramList& p);
    // "百分比治疗": heals p1 % of the maximum hit points.
    void healPercentage(int32_t index, monsterIconUI* target, const paramList& p);

    // --- Armour and attributes -------------------------------------------------------------
    // "加护甲": an armour gain of p1; "-n" takes all armour away.
    void addShield(int32_t index, monsterIconUI* target, const paramList& p);
    // "护甲翻倍": an armour gain of the armour held.
    void doubleShield(int32_t index, monsterIconUI* target, const paramList& p);
    // "护甲转攻击": armour divided by p1 becomes passive attack; armour becomes 0.
    void shieldToAtk(int32_t index, monsterIconUI* target, const paramList& p);
    // "改变属性": each attribute of p1 changes by the value of p2 at its place, in "被动".
    void changeAttr(int32_t index, monsterIconUI* target, const paramList& p);
    // "继承属性": values of the characters p1 names given to the target.
    void inheritAttr(int32_t index, monsterIconUI* target, const paramList& p);
    // "属性翻倍": adds the attribute's current value to its passive layer.
    void doubleAttr(int32_t index, monsterIconUI* target, const paramList& p);
    // "生命攻击转换": current attack becomes current hit points scaled by p1.
    void hpATKswitch(int32_t index, monsterIconUI* target, const paramList& p);
    // "干扰牌加攻击": passive attack grows by p1 per hero spell with the word "干扰".
    void interfereAddAtk(int32_t index, monsterIconUI* target, const paramList& p);
    // "改留牌数": the current number of cards kept at turn end changes by p1.
    void changeTurnEndHandCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "改变能量": a leader's energy changes by p1.
    void changeMP(int32_t index, monsterIconUI* target, const paramList& p);

    // --- Buffs, features and passives ------------------------------------------------------
    // "加buff": p2 stacks of p1; a count below 1 takes −p2 stacks away.
    void addbuff(int32_t index, monsterIconUI* target, const paramList& p);
    // "buff集中": every other character's stacks of p1 move to the target; with p2, only those of
    // the characters that target keyword names.
    void sumBuff(int32_t index, monsterIconUI* target, const paramList& p);
    // "buff翻倍": the target's stacks of p1 double.
    void doubleBuff(int32_t index, monsterIconUI* target, const paramList& p);
    // "buff转属性": stacks of p1 times p3 become armour, energy or a passive attribute (p2).
    void buffToAttr(int32_t index, monsterIconUI* target, const paramList& p);
    // "清除增减益": buffs of class p1 lose p2 stacks or go, newest first; "一个": one only.
    void clearDebuff(int32_t index, monsterIconUI* target, const paramList& p);
    // "获得特性": a feature on for the battle, or the death state "重生" or "召唤物".
    void getFeature(int32_t index, monsterIconUI* target, const paramList& p);
    // "加局内被动": lends the passives of p1 to the target for the battle.
    void addTempPassive(int32_t index, monsterIconUI* target, const paramList& p);
    // "触发能力": the target's passives of keyword p1 answer as if their event had happened.
    void triggerPassive(int32_t index, monsterIconUI* target, const paramList& p);
    // "准备完毕": the minion is ready (makes its end-of-turn attack in its first turn).
    void getReady(int32_t index, monsterIconUI* target, const paramList& p);
    // "移到最右": a minion moves to the front of its row.
    void moveToRight(int32_t index, monsterIconUI* target, const paramList& p);
    // "加觉醒回合": does nothing.
    void awakeTurnIncrease(int32_t index, monsterIconUI* target, const paramList& p);
    // "加金钱": the run's gold grows by p1.
    void addGold(int32_t index, monsterIconUI* target, const paramList& p);

    // --- The record of the event ------------------------------------------------------------
    // "加伤害": the record's damage grows by p1.
    void addDamage(int32_t index, monsterIconUI* target, const paramList& p);
    // "百分比加伤害": the record's damage is scaled by (100 + p1) / 100.
    void addPercentageDamage(int32_t index, monsterIconUI* target, const paramList& p);
    // "限制伤害": the hit points lost in the record are capped at p1 % of the subject's maximum.
    void damageLimit(int32_t index, monsterIconUI* target, const paramList& p);
    // "法术阻塞": the spell of the record does not act; the actor's "法术阻塞" runs down.
    void preventMagic(int32_t index, monsterIconUI* target, const paramList& p);
    // "广播事件": "打出法术牌后" announces the record's card as played.
    void eventBroadcast(int32_t index, monsterIconUI* target, const paramList& p);
    // "被动buff图标触发": the actor's passive icon p1 pulses if it fired, or its buff icon p1.
    void pbIconAnimation(int32_t index, monsterIconUI* target, const paramList& p);

    // --- Cards, piles and summons --------------------------------------------------------
    // "抽牌": the target's side draws p1 cards, unless the target holds "无法抽牌".
    void drawCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "弃牌": up to p1 random cards of the target side's hand go to its discard pile.
    void dropCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "弃牌进抽牌": the hero's discard pile goes under its draw pile.
    void dropToDraw(int32_t index, monsterIconUI* target, const paramList& p);
    // "移除卡牌": up to p2 random cards of the target side's pile or hand p1 leave the battle.
    void removeCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "移除干扰牌": the target side's "干扰" cards leave the battle; the actor heals or gains
    // passive attack per card (p1, p2).
    void removeSpecificCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "获得卡牌": p2 new cards of row p1 for the target's side, into p3; the row's passives are
    // lent to the target.
    void addCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "获得随机牌": a random card of pool p3 (quality p1, kind p2) into the hero's hand; p4 "true"
    // makes it temporary.
    void addRandomCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "复制卡牌": p1 copies of random cards of the target side's p2 for the actor's side, into p3.
    void copyCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "复制自身": a copy of the record's card with fate p1 for the actor's side, into p2.
    void copySelf(int32_t index, monsterIconUI* target, const paramList& p);
    // "检索卡牌": one card of kind p1 from the target side's pile p2 into the actor side's hand.
    void findDrawCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "回收消耗牌": up to p1 random consumed hero spells back to the hero's draw pile.
    void retrieveConsumeCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "复制消耗牌": copies of the consumed spells of the actor side's deck into its draw pile.
    void copyConsumeCard(int32_t index, monsterIconUI* target, const paramList& p);
    // "卡牌加伤害": the spell damage of the cards p1 names grows by p2 in layer p3.
    void cardAddDamage(int32_t index, monsterIconUI* target, const paramList& p);
    // "改变耗能": the energy of one or all (p2) of the cards p1 names changes by p3 in layer p4.
    void changeCardEnergy(int32_t index, monsterIconUI* target, const paramList& p);
    // "根据特性个数": the actor's side draws or gains energy (p2) per character with feature p1.
    void drawAccordingToFeature(int32_t index, monsterIconUI* target, const paramList& p);
    // "召唤随从": a new minion of monster row p1 on the target's side.
    void summonMonster(int32_t index, monsterIconUI* target, const paramList& p);
    // "召唤复制体": p2 copies of the target minion on its side; p1 "true" kills it first.
    void summonCopy(int32_t index, monsterIconUI* target, const paramList& p);
    // "随机召唤物": a random minion of pool p2 (quality p1, cost p3) on the target's side.
    void randomSummon(int32_t index, monsterIconUI* target, const paramList& p);
    // "打出随从牌": a random minion card of the actor side's hand is played at once, free.
    void discardMonster(int32_t index, monsterIconUI* target, const paramList& p);
    // "随从回手": the target minion goes back to its side's hand; its cost changes by p1.
    void monsterToHand(int32_t index, monsterIconUI* target, const paramList& p);
    // "杀死随从": the target minion dies at once, by this actor's hand (a sacrifice when on its
    // own side). Also the sacrifice of a full row.
    void killMonster(int32_t index, monsterIconUI* target, const paramList& p);

private:
    // The handle on this runner's own object.
    monsterIconUI* self() const;
    // The leader's side targets, copied at the start of each row.
    void takeSideTargets(monsterIconUI& actor);
    // Lifts the display into the attack layer (unless a move is under way) and starts out.
    void startMove(monsterIconUI& target, std::string_view kind);
    void showAt(float x, float y);
    // One damage keyword: p1 plus the bonus for `damageType`, then the death check.
    void hit(int32_t index, monsterIconUI* target, const paramList& p, std::string_view damageType);
    // "流血" and "诅咒".
    void stackHit(monsterIconUI* target, const paramList& p, std::string_view buffName);
    // Armour gain (plus the run's extra armour on the player's side) with its event and number;
    // returns the armour now held.
    int32_t gainShield(monsterIconUI& target, int32_t amount);
    // The value a "特殊攻击" source word names.
    int32_t specialValue(std::string_view source, int32_t index);

    mutable engine::Ref<monsterIconUI> self_;  // found once on the object
};

}  // namespace game
