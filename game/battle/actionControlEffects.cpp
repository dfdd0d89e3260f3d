// actionControl: the effect keywords that deal damage, heal, give armour and change attributes.
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleMath.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Turns table keywords and their string parameters into battle numbers and applies them to one
// target. Damage keywords build an amount, pass it to doDamage and then let checkDie settle the
// result; specialDamage takes its base from specialValue, and poison and stackHit take theirs from
// buff stacks. Armour gains pass through gainShield, while most attribute changes go to
// actionStaticFunction::changeAttr and then animate the number. The acting character comes from
// self(), and a handler that lacks an actor or target it needs returns without effect.
int32_t num(std::string_view text) { return textHelper::toInt(text); }

// Hit points without the temporary layer: the maximum the effect keywords work from.
int32_t maxHP(const characterClass& c) { return battleMath::add(c.hp.Basic(), c.hp.Passive()); }

// The hero's draw pile, discard pile and hand, counted by `wanted`.
template <class Pred>
int32_t countHeroCards(Pred wanted) {
    // One counter is shared by the three calls below, so the piles add up; null entries are
    // skipped.
    int32_t n = 0;
    auto count = [&](const dealer::pile& cards) {
        for (const auto& card : cards)
            if (card && wanted(*card)) ++n;
    };
    count(dealer::heroDrawDeck);
    count(dealer::heroDropDeck);
    count(battleSeams::callHandCards(true));
    return n;
}

// Tests the card's word only. A caller that wants just spells, such as interfereAddAtk, must add
// the type test itself.
bool interferes(const battleCardClass& card) { return card.card.word == "干扰"; }

}  // namespace

// --- Damage and healing ---------------------------------------------------------------------

void actionControl::hit(int32_t index, monsterIconUI* target, const paramList& p, std::string_view damageType) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    // The addition depends on the actor, the damage type and the event record at index. With p[0]
    // "5" and an addition of 2 the hit is 7.
    int32_t amount = battleMath::add(num(p[0]), actionStaticFunction::checkDamageAddition(*actor->character, damageType, index));
    // p[1] is an optional label for the hit; when it is empty the damage type serves as the label
    // too.
    actionStaticFunction::doDamage(actor, target, amount, damageType, p[1].empty() ? damageType : p[1]);
    actionStaticFunction::checkDie(actor, target);
}

// The four wrappers differ only in the type string, which selects the addition and supplies the
// default label.
void actionControl::commonDamage(int32_t index, monsterIconUI* target, const paramList& p) { hit(index, target, p, "普通伤害"); }
void actionControl::magicDamage(int32_t index, monsterIconUI* target, const paramList& p) { hit(index, target, p, "元素伤害"); }
void actionControl::trueDamage(int32_t index, monsterIconUI* target, const paramList& p) { hit(index, target, p, "真实伤害"); }
void actionControl::weaponDamage(int32_t index, monsterIconUI* target, const paramList& p) { hit(index, target, p, "武器伤害"); }

void actionControl::losePercentageHP(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const characterClass& c = *target->character;
    // Stays 0 when p[1] names neither base, and the damage and death check still run with that 0.
    // No damage addition is applied here: 25 percent of a maximum of 80 is meant to be 20, whoever
    // acts.
    int32_t amount = 0;
    if (p[1] == "最大生命") amount = textHelper::percent(maxHP(c), num(p[0]));
    else if (p[1] == "当前生命") amount = textHelper::percent(c.hp.Current(), num(p[0]));
    actionStaticFunction::doDamage(actor, target, amount, "真实伤害", "百分比扣血");
    actionStaticFunction::checkDie(actor, target);
}

// Needs a non-null self(), which specialDamage checks before calling. An unknown source gives 0,
// and index matters only to the sources that read an event record.
int32_t actionControl::specialValue(std::string_view source, int32_t index) {
    monsterIconUI* actor = self();
    const characterClass& me = *actor->character;
    monsterIconUI* hero = battlefieldControl::hero();
    // Stays null when there is no hero, so the sources that read the hero's body give 0.
    const characterClass* heroBody = hero ? hero->character.get() : nullptr;
    if (source == "自身护甲") return me.shield.Current();
    if (source == "勇者护甲") return heroBody ? heroBody->shield.Current() : 0;
    if (source == "自身攻击") return me.atk.Current();
    if (source == "自身反伤") return me.thorny.Current();
    if (source == "自身最大生命") return maxHP(me);
    if (source == "自身当前生命") return me.hp.Current();
    if (source == "自身损失生命") return battleMath::sub(maxHP(me), me.hp.Current());
    if (source == "事件主体最大生命") {
        // The record may be missing or have no subject; both cases count as 0.
        const battleData* r = battleDataRecord::find(index);
        monsterIconUI* subject = r ? r->eventObject.get() : nullptr;
        return subject ? maxHP(*subject->character) : 0;
    }
    if (source == "友方圣盾") {
        // A minion counts itself twice: once as the actor, once in its row.
        int32_t n = actor->buffs() ? actor->buffs()->buffNum("圣盾") : 0;
        // Stacks are added, not carriers: an acting minion with 2 stacks beside one with 3 gives 2
        // + 2 + 3 = 7.
        for (monsterIconUI* m : monsterControl::minions(me.playerTeam))
            if (auto* b = m->buffs()) n = battleMath::add(n, b->buffNum("圣盾"));
        return n;
    }
    if (source == "双方卡牌总数") {
        // Counts by pile size, so unlike countHeroCards it does not inspect the entries, and it
        // also takes in heroReturnCard.
        size_t n = dealer::heroDrawDeck.size() + dealer::heroDropDeck.size() + dealer::heroReturnCard.size() +
                   battleSeams::callHandCards(true).size() + dealer::bossDrawDeck.size() + dealer::bossDropDeck.size() +
                   battleSeams::callHandCards(false).size();
        return battleMath::clamp32(static_cast<int64_t>(n));
    }
    if (source == "勇者能量") return heroBody ? heroBody->boss.mp.Current() : 0;
    if (source == "勇者干扰牌数") return countHeroCards(interferes);
    if (source == "能量改变值") {
        const battleData* r = battleDataRecord::find(index);
        // The size of the change counts, not its direction: going from 5 to 2 and from 2 to 5 both
        // give 3. Widening to 64 bits first keeps the subtraction from overflowing.
        return r ? battleMath::clamp32(std::llabs(static_cast<int64_t>(r->mpAfter) - r->mpBefore)) : 0;
    }
    if (source == "打出随从牌次数") {
        auto* field = battlefieldControl::instance.get();
        return field ? field->discardMonsterNum : 0;
    }
    return 0;
}

void actionControl::specialDamage(int32_t index, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    int32_t value = specialValue(p[0], index);
    // Scaling comes before the damage addition, so the addition itself is never scaled. An empty
    // p[2] leaves the value as it is.
    if (!p[2].empty()) value = battleMath::scale(value, num(p[2]));
    int32_t amount = battleMath::add(value, actionStaticFunction::checkDamageAddition(*actor->character, p[1], index));
    actionStaticFunction::doDamage(actor, target, amount, p[1], "特殊攻击");
    actionStaticFunction::checkDie(actor, target);
}

void actionControl::poison(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target || !target->haveBuff("中毒")) return;
    // Reading the stacks relies on the haveBuff test above. Four stacks with p[0] "3" deal 12, and
    // this keyword leaves the stacks in place, unlike stackHit.
    int32_t amount = battleMath::mul(target->buffs()->buffNum("中毒"), num(p[0]));
    actionStaticFunction::doDamage(actor, target, amount, "普通伤害", "中毒");
    actionStaticFunction::checkDie(actor, target);
}

void actionControl::stackHit(monsterIconUI* target, const paramList& p, std::string_view buffName) {
    monsterIconUI* actor = self();
    if (!actor || !target || !target->haveBuff(buffName)) return;
    // The amount is fixed before any stack is removed, so the hit uses the full count: 3 stacks
    // with p[0] "2" deal 6.
    int32_t amount = battleMath::mul(target->buffs()->buffNum(buffName), num(p[0]));
    actionStaticFunction::doDamage(actor, target, amount, "普通伤害", buffName);
    actionStaticFunction::checkDie(actor, target);
    // The buffs are fetched and tested again because damage and the death check have run since the
    // first look.
    if (auto* buffs = target->buffs()) buffs->reduceNum(buffName, "减少层数");
}

void actionControl::blood(int32_t, monsterIconUI* target, const paramList& p) { stackHit(target, p, "流血"); }
void actionControl::curse(int32_t, monsterIconUI* target, const paramList& p) { stackHit(target, p, "诅咒"); }

void actionControl::heal(int32_t index, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    int32_t amount = num(p[0]);
    // Only the exact text "true" lets the healing grow, and it grows by the actor's elemental
    // addition, not the target's.
    if (p[1] == "true")
        amount = battleMath::add(amount, actionStaticFunction::checkDamageAddition(*actor->character, "元素伤害", index));
    actionStaticFunction::restoreHP(target, amount);
}

void actionControl::healPercentage(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    // The base leaves out temporary hit points, so a temporary boost does not enlarge the healing.
    actionStaticFunction::restoreHP(target, textHelper::percent(maxHP(*target->character), num(p[0])));
}

// --- Armour and attributes --------------------------------------------------------------------

int32_t actionControl::gainShield(monsterIconUI& target, int32_t amount) {
    // The bonus belongs to the player's side and joins the amount itself, so the floating text
    // includes it: armour 10, a gain of 5 and a bonus of 2 show 7.
    if (target.playerTeam()) amount = battleMath::add(amount, gameParam::extraShield);
    auto& shield = target.character->shield;
    shield.setCurrent(battleMath::add(shield.Current(), amount));
    // Read before the broadcast, because handlers may change the armour or remove the target. The
    // caller gets the total as it stood right after this gain.
    const int32_t now = shield.Current();
    broadcastEvent::addShieldBroadcast(&target);
    // The broadcast may have ended the target, so its existence is tested again before its game
    // object is used.
    if (monsterIconUI::exists(&target)) damageTextUI::show(target.gameObject(), std::to_string(amount), textColor::grey);
    return now;
}

void actionControl::addShield(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    // The text "-n" strips all armour. It skips gainShield, so there is no bonus, broadcast,
    // floating text or history entry.
    if (p[0] == "-n") {
        target->character->shield.setCurrent(0);
        return;
    }
    int32_t now = gainShield(*target, num(p[0]));
    // The history receives the hero's total armour after the gain, not the amount gained.
    if (target->isHero()) historyAchievement::addShieldEvent(now);
}

void actionControl::doubleShield(int32_t, monsterIconUI* target, const paramList&) {
    // Since gainShield adds the player's bonus, this can exceed a plain doubling: 8 armour with a
    // bonus of 2 becomes 18.
    if (target) gainShield(*target, target->character->shield.Current());
}

void actionControl::shieldToAtk(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    characterClass& c = *target->character;
    int32_t divisor = num(p[0]);
    if (divisor == 0) divisor = 1;  // a divisor of 0 counts as 1
    // Worked out before the armour is cleared below. The division drops the fraction, so 7 armour
    // with a divisor of 2 gives 3 attack, and the remainder is spent as well.
    int32_t gain = battleMath::clamp32(
        static_cast<int64_t>(std::trunc(static_cast<float>(c.shield.Current()) / static_cast<float>(divisor))));
    c.shield.setCurrent(0);
    actionStaticFunction::changeAttr(c, "攻击", "被动", gain);
    target->attrTextPlayAnimation("攻击");
}

void actionControl::changeAttr(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    std::vector<std::string> names = textHelper::splitList(p[0]);
    std::vector<std::string> values = textHelper::splitList(p[1]);
    // A name without a value at its place is skipped.
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        // Names and values pair up by position, and every change goes to the passive layer, in
        // list order.
        actionStaticFunction::changeAttr(*target->character, names[i], "被动", num(values[i]));
        target->attrTextPlayAnimation(names[i]);
    }
}

void actionControl::inheritAttr(int32_t index, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    std::vector<monsterIconUI*> sources;
    // The keyword may name several characters; each one contributes in turn, so their gifts add up
    // on the target.
    getTargetList(p[0], index, sources);
    if (sources.empty()) return;
    const std::vector<std::string> names = textHelper::splitList(p[1]);
    const std::string_view mode = p[2];
    const int32_t f = num(p[3]);
    // The mode chooses which hit points are passed on. Current ones are floored at 0 so a source
    // below zero cannot take life away, and an unknown mode gives 0.
    auto hpOf = [mode](const characterClass& s) -> int32_t {
        if (mode == "当前") return std::max(0, s.hp.Current());
        if (mode == "最大") return maxHP(s);
        return 0;
    };
    for (monsterIconUI* source : sources) {
        // Tested anew for each source, since the armour branch broadcasts and its handlers may
        // remove either character before the next round.
        if (!monsterIconUI::exists(source) || !monsterIconUI::exists(target)) continue;
        for (const std::string& name : names) {
            const characterClass& s = *source->character;
            if (name == "生命") {
                actionStaticFunction::changeAttr(*target->character, "生命", "被动", battleMath::scale(hpOf(s), f));
                target->attrTextPlayAnimation("生命");
            } else if (name == "攻击") {
                int32_t v = battleMath::scale(s.atk.Current(), f);
                // Both modes start from the source's current attack; the mode decides which layer
                // of the target receives it. Any other mode changes nothing, though the animation
                // still plays.
                if (mode == "当前") actionStaticFunction::changeAttr(*target->character, "攻击", "当前", v);
                else if (mode == "最大") actionStaticFunction::changeAttr(*target->character, "攻击", "被动", v);
                target->attrTextPlayAnimation("攻击");
            } else if (name == "护甲") {
                // The armour given is the source's hit points, as the table's writers use it.
                const std::string amount = std::to_string(battleMath::scale(hpOf(s), f));
                // Going through addShield keeps the player's bonus, the broadcast and the hero's
                // history entry. The unused parameters are filled with empty text.
                addShield(index, target, {amount, "", "", ""});
            }
        }
    }
}

void actionControl::doubleAttr(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    characterClass& c = *target->character;
    int32_t current = 0;
    if (p[0] == "攻击") current = c.atk.Current();
    else if (p[0] == "反伤") current = c.thorny.Current();
    else if (p[0] == "回血") current = c.turnHP.Current();
    else if (p[0] == "法强") current = c.boss.magicATK.Current();
    else return;
    // Adding the current value once more makes the doubling: attack 6 gains 6 in the passive
    // layer.
    actionStaticFunction::changeAttr(c, p[0], "被动", current);
    target->attrTextPlayAnimation(p[0]);
}

void actionControl::hpATKswitch(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target || p[0].empty()) return;
    characterClass& c = *target->character;
    // Overwrites the current attack with scaled hit points instead of adding to it. The hit points
    // stay as they are, and an empty p[0] means no change.
    c.atk.setCurrent(battleMath::scale(c.hp.Current(), num(p[0])));
}

void actionControl::interfereAddAtk(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    // The cards counted are always the hero's, whoever the target is. Three matching spells with
    // p[0] "2" add 6 attack.
    int32_t spells = countHeroCards([](const battleCardClass& card) { return card.card.type == "法术" && interferes(card); });
    actionStaticFunction::changeAttr(*target->character, "攻击", "被动", battleMath::mul(spells, num(p[0])));
    target->attrTextPlayAnimation("攻击");
}

void actionControl::changeTurnEndHandCard(int32_t, monsterIconUI* target, const paramList& p) {
    // Written to the current layer, where most keywords here use the passive one.
    if (target) actionStaticFunction::changeAttr(*target->character, "留牌", "当前", num(p[0]));
}

void actionControl::changeMP(int32_t, monsterIconUI* target, const paramList& p) {
    // Only a leader has an energy panel; a minion target changes nothing.
    if (auto* panel = target ? target->getComponent<bossIconUI>() : nullptr)
        actionStaticFunction::changeMP(panel, num(p[0]));
}

}  // namespace game
