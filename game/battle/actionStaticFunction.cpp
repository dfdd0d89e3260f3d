/*
 * Applies the lasting effects of battle operations to character records: attribute changes,
 * healing, energy, damage, deaths, turn passing and target repair. A melee hit runs through
 * attackProcess, which calls doDamage for each blow and checkDie once a blow's consequences are
 * due; a death then leads to the hero, boss or minion ending, and a minion's death repairs target
 * slots and may pass the turn. Views are weakly held and can vanish while broadcasts run, so the
 * code holds the character record by shared pointer and tests the view again where it still needs
 * it. Damage figures travel in the shared battleDataRecord list, where broadcasts can alter them
 * before they are applied.
 */
#include "game/battle/actionStaticFunction.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleMath.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/data/dataSeams.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

// The value none stands for a layer word that was not recognised, which addLayer and setLayer
// treat as a request to do nothing.
enum class layer { basic, passive, temp, current, none };

layer layerOf(std::string_view word) {
    if (word == "基础") return layer::basic;
    if (word == "被动") return layer::passive;
    if (word == "临时") return layer::temp;
    if (word == "当前") return layer::current;
    return layer::none;
}

// Both current and none land in the default case, so a caller has to rule out none first, as
// addLayer does, or it would read the current value by mistake.
int32_t layerValue(const attrClass& a, layer l) {
    switch (l) {
        case layer::basic: return a.Basic();
        case layer::passive: return a.Passive();
        case layer::temp: return a.Temp();
        default: return a.Current();
    }
}

void setLayer(attrClass& a, layer l, int32_t v) {
    switch (l) {
        case layer::basic: a.setBasic(v); break;
        case layer::passive: a.setPassive(v); break;
        case layer::temp: a.setTemp(v); break;
        case layer::current: a.setCurrent(v); break;
        case layer::none: break;
    }
}

// Adds to a four-layer attribute; `withCurrent` says whether "当前" is one of its layers.
void addLayer(attrClass& a, layer l, int32_t v, bool withCurrent = true) {
    // Returning before the read matters: layerValue would answer with the current value for none.
    if (l == layer::none || (l == layer::current && !withCurrent)) return;
    setLayer(a, l, battleMath::add(layerValue(a, l), v));
}

// Adds to a two-layer attribute ("基础" and "当前").
void addLayer2(attrClass2& a, layer l, int32_t v) {
    // Passive and temp have no place in a two-layer attribute, so those words leave it unchanged.
    if (l == layer::basic) a.setBasic(battleMath::add(a.Basic(), v));
    else if (l == layer::current) a.setCurrent(battleMath::add(a.Current(), v));
}

// The record of a character that may be gone, or a blank one for reports.
const characterClass& recordOrBlank(const monsterIconUI* m) {
    // One shared blank serves all callers, hence the const reference; nobody may write through it.
    static const characterClass blank;
    return monsterIconUI::exists(m) && m->character ? *m->character : blank;
}

// Dereferences its argument without a test, so callers establish existence first; standsAsTarget
// does this by the order of its conditions.
bool hidden(const monsterIconUI* m) { return m->haveBuff("隐匿"); }

// Can stand as a target after a repair: not gone, not dying, not hidden.
bool standsAsTarget(const monsterIconUI* m) {
    return monsterIconUI::exists(m) && m->character && !m->isDying && !hidden(m);
}

textColor colorOfHit(std::string_view actionType, bool wholeOnArmour) {
    if (actionType == "中毒" || actionType == "流血" || actionType == "诅咒") return textColor::orange2;
    if (actionType == "反伤") return textColor::orange;
    return wholeOnArmour ? textColor::red2 : textColor::red;
}

// An empty list gives null, which retarget accepts as an emptied slot. The size is passed as the
// upper bound, so the index fits only because range excludes that bound.
monsterIconUI* randomPick(const std::vector<monsterIconUI*>& candidates) {
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(candidates.size())))];
}

// Moves a hero's target slot to `pick`, moving the current-target frame with it.
void retarget(engine::Ref<monsterIconUI>& slot, monsterIconUI* pick, bool showFrame) {
    // The old occupant has to be read before the slot is overwritten, otherwise its frame could no
    // longer be switched off. When old and pick are the same view, the frame is only switched on
    // again.
    monsterIconUI* old = slot.get();
    slot = monsterIconUI::handleOf(pick);
    if (!showFrame) return;
    if (old && old != pick)
        if (auto* tips = old->extra()) tips->showTargetFrame(false);
    if (pick)
        if (auto* tips = pick->extra()) tips->showTargetFrame(true);
}

}  // namespace

// Gives the data layer a way to reach changeAttr without depending on battle code. It has to run
// before anything calls through dataSeams::changeAttr.
void actionStaticFunction::installSeams() {
    dataSeams::changeAttr = [](characterClass& c, const std::string& attrName, const std::string& attrType, int value) {
        changeAttr(c, attrName, attrType, value);
    };
}

// Picks the attribute by name and the layer by word, then adds the value, which may be negative.
// For the hero the outcome goes to the history as the Current() figure after the change, whichever
// layer was addressed; branches that do not set reported send 0.
void actionStaticFunction::changeAttr(characterClass& character, std::string_view attrName, std::string_view attrType,
                                      int32_t value) {
    layer l = layerOf(attrType);
    int32_t reported = 0;
    if (attrName == "生命") {
        // Current hit points are not changed here, so the word "当前" has no effect on "生命"; healing
        // and damage go through restoreHP and doDamage.
        if (l == layer::basic || l == layer::passive || l == layer::temp) {
            addLayer(character.hp, l, value);
            // The floor applies to the addressed layer, not to the total: a basic value of 5
            // changed by -8 would be -3 and is set to 1.
            if (layerValue(character.hp, l) <= 0) setLayer(character.hp, l, 1);
        }
        reported = character.hp.Current();
    } else if (attrName == "攻击") {
        addLayer(character.atk, l, value);
        reported = character.atk.Current();
    } else if (attrName == "反伤") {
        addLayer(character.thorny, l, value);
        reported = character.thorny.Current();
    } else if (attrName == "回血") {
        addLayer(character.turnHP, l, value);
        reported = character.turnHP.Current();
    } else if (attrName == "初始护甲") {
        if (l == layer::basic) addLayer2(character.shield, l, value);
    } else if (attrName == "攻击次数") {
        addLayer(character.atkTimes, l, value);
        reported = character.atkTimes.Current();
    } else if (attrName == "初始能量") {
        addLayer2(character.boss.mp, l, value);
    } else if (attrName == "回能") {
        addLayer(character.boss.turnMP, l, value);
    } else if (attrName == "初始手牌") {
        addLayer2(character.boss.startCard, l, value);
    } else if (attrName == "抽牌") {
        addLayer(character.boss.drawCard, l, value);
    } else if (attrName == "法强") {
        addLayer(character.boss.magicATK, l, value);
        reported = character.boss.magicATK.Current();
    } else if (attrName == "留牌") {
        auto& keep = character.boss.turnEndHandCard;
        if (l == layer::basic) {
            keep.setBasic(battleMath::add(keep.Basic(), value));
            // A hand limit cannot go below zero. The current layer follows the same rule: 2
            // changed by -5 becomes 0.
            if (keep.Basic() < 0) keep.setBasic(0);
        } else if (l == layer::current) {
            keep.setCurrent(std::max(0, battleMath::add(keep.Current(), value)));
        }
    } else {
        // An unknown attribute name leaves before the history call, so it is not reported as a
        // change.
        return;
    }
    if (character.isHero()) historyAchievement::changeAttrEvent(attrName, reported);
}

// Brings both leaders and every card in their decks back to their out-of-battle state. The succeed
// flag is only passed on to freshCurrentAttr.
void actionStaticFunction::clearBattleData(bool succeed) {
    // Temp and passive layers are emptied before the current values are refreshed, so that the
    // refresh does not start from bonuses of the finished battle.
    auto resetCharacter = [succeed](characterClass& c) {
        c.clearTempAttr();
        c.clearPassiveAttr();
        c.freshCurrentAttr(succeed);
        c.freshFeatureInBattle();
        c.tempPassiveList.clear();
    };
    if (player::playerCharacter) resetCharacter(*player::playerCharacter);
    if (levelProgress::bossCharacter) resetCharacter(*levelProgress::bossCharacter);
    // Cards that changed sides in the battle go back to the side whose deck holds them.
    const std::pair<const std::vector<std::shared_ptr<battleCardClass>>*, std::shared_ptr<characterClass>> decks[] = {
        {&player::deck, player::playerCharacter}, {&levelProgress::bossDeck, levelProgress::bossCharacter}};
    for (const auto& [deck, leader] : decks) {
        // The deck's address tells the sides apart, which is why the array holds pointers to the
        // real decks and not copies.
        const bool playerSide = deck == &player::deck;
        for (const auto& card : *deck) {
            if (!card) continue;
            card->owner = leader;
            if (card->monster) card->monster->playerTeam = playerSide;
            auto& energy = card->cardEnergy;
            energy.setPassive(0);
            energy.setTemp(0);
            // A negative basic cost is carried into the current layer and any other cost starts at
            // 0: basic -1 gives current -1, basic 3 gives current 0.
            energy.setCurrent(energy.Basic() < 0 ? energy.Basic() : 0);
            if (card->card.type == "随从") {
                if (card->monster) resetCharacter(*card->monster);
            } else if (card->card.type == "法术") {
                auto& damage = card->magic.cardDamage;
                damage.setPassive(0);
                damage.setTemp(0);
                damage.setCurrent(damage.Basic());
                // The in-battle discard rule may have been changed during play, so it is reset
                // from the out-of-battle one.
                card->magic.afterDiscard.setInBattle(card->magic.afterDiscard.OutBattle());
            }
        }
    }
}

// Healing stops at the full value while the text and history receive the requested amount: at 18
// of 20, a heal of 5 ends at 20, broadcasts 18 to 20 and shows 5.
void actionStaticFunction::restoreHP(monsterIconUI* monsterIcon, int32_t value) {
    if (!monsterIconUI::exists(monsterIcon) || !monsterIcon->character) return;
    std::shared_ptr<characterClass> c = monsterIcon->character;
    int32_t hpBefore = c->hp.Current();
    int32_t hpAfter = std::min(battleMath::add(hpBefore, value), c->hp.full());
    c->hp.setCurrent(hpAfter);
    damageTextUI::show(monsterIcon->gameObject(), std::to_string(value), textColor::green);
    musicControl::voice("战斗-加血");
    broadcastEvent::restoreHPBroadcast(hpBefore, hpAfter, monsterIcon);
    historyAchievement::restoreHPEvent(*c, value);
}

// Energy does not drop below zero: 2 changed by -5 becomes 0, and the loss is broadcast as 2 to 0.
// A value of 0 sends no broadcast but still redraws the panel and, for the hero, rechecks the hand
// and informs the history.
void actionStaticFunction::changeMP(bossIconUI* bossIcon, int32_t value) {
    monsterIconUI* leader = bossIcon ? bossIcon->monster.get() : nullptr;
    if (!leader || !leader->character) return;
    std::shared_ptr<characterClass> c = leader->character;
    int32_t mpBefore = c->boss.mp.Current();
    int32_t mpAfter = std::max(0, battleMath::add(mpBefore, value));
    c->boss.mp.setCurrent(mpAfter);
    bossIcon->showEnergy();
    bool heroPanel = c->isHero();
    if (value > 0) {
        if (heroPanel) bossIcon->getMPPulse();
        broadcastEvent::getMPBroadcast(mpBefore, mpAfter, leader);
        auto* field = battlefieldControl::instance.get();
        // A missing battlefield counts as the boss not being awake, so the sound still plays then.
        if (heroPanel && !(field && field->bossAwake)) musicControl::voice("回能");
    } else if (value < 0) {
        broadcastEvent::loseMPBroadcast(mpBefore, mpAfter, leader);
    }
    if (heroPanel) {
        battleSeams::callCheckHeroHandCard();
        historyAchievement::changeEnergyEvent(value);
    }
}

// Only a leader's own attributes count, by damage type, and the card in the record at this index
// adds its current damage on top. A leader with attack 4 using a card with 3 on a "武器伤害" gets 7;
// an index without a record or card adds nothing.
int32_t actionStaticFunction::checkDamageAddition(const characterClass& character, std::string_view damageType,
                                                  int32_t index) {
    int32_t bonus = 0;
    if (character.isBoss) {
        if (damageType == "武器伤害") bonus = character.atk.Current();
        else if (damageType == "元素伤害") bonus = character.boss.magicATK.Current();
    }
    if (const battleData* r = battleDataRecord::find(index); r && r->bCard)
        bonus = battleMath::add(bonus, r->bCard->magic.cardDamage.Current());
    return bonus;
}

// Records the hit, lets broadcasts adjust it, takes it from armour and hit points, then shows and
// reports it. Hit points may end at or below zero: the death check is left to the caller, since
// attackProcess needs the negative remainder for "碾压".
void actionStaticFunction::doDamage(monsterIconUI* attacker, monsterIconUI* defender, int32_t damageValue,
                                    std::string_view damageType, std::string_view actionType) {
    if (!monsterIconUI::exists(defender) || !defender->character) return;
    // This shared pointer keeps the record usable for the final history call even if a broadcast
    // removes the defender's view.
    std::shared_ptr<characterClass> d = defender->character;
    battleData hit;
    hit.attacker = monsterIconUI::handleOf(attacker);
    hit.defender = monsterIconUI::handleOf(defender);
    hit.damageValue = damageValue;
    hit.damageType = optText(damageType);
    hit.actionType = optText(actionType);
    const int32_t i = battleDataRecord::add(std::move(hit));
    // Looks the record up by index at each use, because broadcasts may add records of their own
    // and a held reference might not survive that.
    auto record = [i]() -> battleData& { return battleDataRecord::battleDataList[static_cast<size_t>(i)]; };

    // Percentage loss skips both modifier broadcasts, so its amount reaches the defender as it was
    // computed.
    if (actionType != "百分比扣血") {
        broadcastEvent::damageValuePlusBroadcast(i);
        broadcastEvent::damageValueMultiplyBroadcast(i);
    }
    // Modifiers can push the value below zero, which would otherwise heal the defender. The
    // clamped figure is written back because later steps read the record.
    const int32_t damage = std::max(0, record().damageValue);
    record().damageValue = damage;

    bool shielded = false;
    bool wholeOnArmour = false;
    // True damage is tested first and so passes by both "圣盾" and armour.
    if (damageType == "真实伤害") {
        int32_t hpBefore = d->hp.Current();
        d->hp.setCurrent(battleMath::sub(hpBefore, damage));
        if (damage > 0) broadcastEvent::loseHPBroadcast(hpBefore, d->hp.Current(), defender);
    } else if (damage > 0 && defender->haveBuff("圣盾")) {
        defender->buffs()->reduceNum("圣盾", "减少层数");
        broadcastEvent::shieldOffsetBroadcast(defender, attacker, defender, damage);
        // The whole hit is absorbed, however large. Zeroing the record makes the shown number 0
        // and keeps the hit out of the history.
        record().damageValue = 0;
        shielded = true;
    } else {
        int32_t armour = d->shield.Current();
        if (armour < damage) {
            d->shield.setCurrent(0);
            int32_t hpBefore = d->hp.Current();
            // Armour takes its share first: damage 8 against armour 3 and 20 hit points leaves
            // armour 0 and 15 hit points.
            d->hp.setCurrent(battleMath::sub(hpBefore, battleMath::sub(damage, armour)));
            broadcastEvent::loseHPBroadcast(hpBefore, d->hp.Current(), defender);
        } else {
            d->shield.setCurrent(armour - damage);
            // Zero damage on a defender without armour also comes through this branch, and this
            // test keeps it from being coloured as an armour hit.
            wholeOnArmour = armour > 0;
        }
    }

    // Read from the record again rather than from the local damage, which still holds the amount
    // "圣盾" absorbed.
    const int32_t shown = record().damageValue;
    if (!shielded && shown > 0 && actionType != "反伤" && monsterIconUI::exists(defender)) {
        defender->beHit();
        if (defender->isEnemyBoss())
            if (auto* ui = damageTextUI::instance.get()) ui->bossBeHit(shown);
    }
    if (monsterIconUI::exists(defender))
        damageTextUI::show(defender->gameObject(), std::to_string(shown), colorOfHit(actionType, wholeOnArmour));
    if (shown > 0) historyAchievement::causeDamageEvent(recordOrBlank(attacker), *d, shown, damageType, actionType);
}

// Order of one melee exchange: main hit, thorns, life steal, sweep, overkill carry, then the
// closing broadcasts with their death checks. Both records are held throughout, because either
// view may disappear on the way.
void actionStaticFunction::attackProcess(monsterIconUI* attacker, monsterIconUI* defender, std::string_view actionType) {
    if (!monsterIconUI::exists(attacker) || !monsterIconUI::exists(defender)) return;
    std::shared_ptr<characterClass> a = attacker->character;
    std::shared_ptr<characterClass> d = defender->character;
    if (!a || !d) return;
    const int32_t h0 = d->hp.Current();
    const int32_t s0 = d->shield.Current();

    doDamage(attacker, defender, a->atk.Current(), "武器伤害", actionType);
    // Taken before thorns and the other follow-ups, so the loss measured below belongs to the main
    // hit alone.
    const int32_t h1 = d->hp.Current();
    const int32_t s1 = d->shield.Current();

    // Thorns go straight through doDamage, which does not look at the thorns of whoever it hits,
    // so two thorny fighters do not bounce damage back and forth.
    if (int32_t thorns = d->thorny.Current(); thorns > 0) doDamage(defender, attacker, thorns, "普通伤害", "反伤");

    // Armour lost counts as well: 20 hit points and 5 armour falling to 17 and 0 gives 25 - 17 =
    // 8, and life steal heals 8. The 64-bit sums avoid overflow before the clamp.
    const int32_t lost = battleMath::clamp32(static_cast<int64_t>(h0) + s0 - (static_cast<int64_t>(h1) + s1));
    if (lost > 0 && attacker->haveBuff("吸血")) {
        attacker->buffs()->reduceNum("吸血", "减少层数");
        restoreHP(attacker, lost);
    }

    if (a->swipe.InBattle()) {
        for (monsterIconUI* m : monsterControl::minions(d->playerTeam)) {
            // The defender already took the main hit, and its death check waits until the end of
            // the exchange.
            if (m == defender) continue;
            doDamage(attacker, m, a->atk.Current(), "普通伤害", "横扫");
            checkDie(attacker, m);
        }
    }

    // Needs hit points strictly below zero: an exact kill leaves nothing to carry. A leader has
    // nobody behind it, so leaders are excluded.
    if (a->crush.InBattle() && d->hp.Current() < 0 && !d->isBoss) {
        std::vector<monsterIconUI*> chain;
        std::vector<monsterIconUI*> row = monsterControl::minions(d->playerTeam);
        auto at = std::find(row.begin(), row.end(), defender);
        // Walks from the defender's neighbour back to the start of the row, with the leader last.
        // In a row A, B, C with C struck, the chain is B, A, leader.
        if (at != row.end())
            for (auto behind = at; behind != row.begin();) chain.push_back(*--behind);
        if (monsterIconUI* leader = battlefieldControl::leaderOf(d->playerTeam)) chain.push_back(leader);
        // If the defender was already below zero before this hit, only this hit's loss is carried:
        // from -2 to -7 without armour carries 5, not 7.
        int32_t carry = h0 < 0 ? lost : battleMath::neg(d->hp.Current());
        for (monsterIconUI* member : chain) {
            if (!monsterIconUI::exists(member) || !member->character) continue;
            doDamage(attacker, member, carry, "普通伤害", "碾压");
            // Each member passes on only what exceeds its own hit points: a carry of 6 against 4
            // unarmoured hit points leaves -2, so 2 goes on. A survivor gives a value below 1 and
            // ends the chain.
            carry = battleMath::neg(member->character->hp.Current());
            checkDie(attacker, member);
            if (carry < 1) break;
        }
    }

    // The defender's broadcast comes before its death check, so its passives can still act. The
    // attacker is checked last, which lets its after-attack broadcast run even when thorns brought
    // it to zero.
    broadcastEvent::afterBeAttackedBroadcast(attacker, defender);
    checkDie(attacker, defender);
    broadcastEvent::afterAttackBroadcast(attacker, defender);
    checkDie(defender, attacker);
}

// Safe to repeat: a living, dying or vanished character returns early. The enemy boss is marked
// dying before the win is declared, so a nested check cannot declare it twice.
void actionStaticFunction::checkDie(monsterIconUI* attacker, monsterIconUI* obj) {
    if (!monsterIconUI::exists(obj) || !obj->character) return;
    if (obj->character->hp.Current() > 0 || obj->isDying) return;
    if (obj->isEnemyBoss()) {
        obj->isDying = true;
        musicControl::voice(obj->character->dieVoice.str());
        if (auto* field = battlefieldControl::instance.get()) field->succeed();
        return;
    }
    if (obj->isHero()) {
        heroDie(obj);
        return;
    }
    minionDie(attacker, obj);
}

// A "复活币" buys one revival: it is used up, its passive is removed and hit points are refilled.
// Since isDying stays false in that case, a later death is handled afresh and can use another
// coin.
void actionStaticFunction::heroDie(monsterIconUI* hero) {
    auto& treasures = player::treasureList;
    auto coin = std::find_if(treasures.begin(), treasures.end(),
                             [](const treasureInformation& t) { return t.name == "复活币"; });
    if (coin == treasures.end()) {
        hero->isDying = true;
        if (auto* field = battlefieldControl::instance.get()) field->fail();
        return;
    }
    // Copied before the erase, which destroys or overwrites the element that coin points to.
    const std::string passiveName = coin->passiveList.str();
    treasures.erase(coin);
    auto& own = hero->character->passiveList;
    auto p = std::find_if(own.begin(), own.end(), [&](const passiveInformation& x) { return x.name == passiveName; });
    if (p != own.end()) own.erase(p);
    if (auto* passives = hero->passives()) passives->removeTempPassive(passiveName);
    hero->character->hp.setCurrent(hero->character->hp.full());
}

// Removes a minion in a fixed order: broadcasts and turn passing while it still has its place,
// then roster, row and target slots, then its card, and the view itself last.
void actionStaticFunction::minionDie(monsterIconUI* attacker, monsterIconUI* obj) {
    // Dying from here on: a passive woken by the events below cannot finish it a second time.
    obj->isDying = true;
    std::shared_ptr<characterClass> c = obj->character;
    const bool side = c->playerTeam;
    // The kill is announced only for a living attacker of the other side; a minion lost to its own
    // side or to no attacker just quits the field.
    if (monsterIconUI::exists(attacker) && attacker->playerTeam() != side) broadcastEvent::killEnemyBroadcast(attacker, obj);
    broadcastEvent::quitBattlefieldBroadcast(obj, true);
    // Has to precede the removal below, because changeTurn finds the next character from obj's
    // position in the row.
    if (auto* field = battlefieldControl::instance.get(); field && field->currentCharacter.get() == obj) changeTurn(obj);

    if (auto* roster = monsterControl::roster(side))
        std::erase_if(*roster, [obj](const engine::Ref<monsterIconUI>& r) { return r.get() == obj; });
    if (monsterField* row = monsterControl::row(side)) {
        monsterExtraFunc* tips = obj->extra();
        std::erase_if(row->monsterList, [tips](const engine::Ref<monsterExtraFunc>& r) { return r.get() == tips; });
        battleSeams::callAdjustPosition(*row);
    }
    // Runs after the removal and passes obj, so just the slots that point at this minion are
    // refilled.
    checkCurrentTarget(obj);

    dealer::pile& cards = side ? dealer::playerMonsterDeck : dealer::enemyMonsterDeck;
    auto card = std::find_if(cards.begin(), cards.end(), [&](const auto& k) { return k && k->monster == c; });
    if (card != cards.end()) {
        // Keeps the card alive after it leaves the pile. With "重生" it moves to its side's drop
        // pile; otherwise it goes to no pile here.
        std::shared_ptr<battleCardClass> taken = *card;
        cards.erase(card);
        if (c->dieState.InBattle() == "重生") {
            (side ? dealer::heroDropDeck : dealer::bossDropDeck).push_back(taken);
            // The view resets its record when it goes; the card may be played again by then.
            obj->character = std::make_shared<characterClass>(*c);
        }
    }
    if (!side) enemyMonsterDie(obj);
    obj->ghostAppear();
    obj->destroySelf();
}

// Counts the fallen minion on the boss control, if there is one, and grants the gold award when
// the minion carries "额外金钱".
void actionStaticFunction::enemyMonsterDie(monsterIconUI* obj) {
    if (auto* boss = enemyBossControl::instance.get()) boss->dieMonsterNum += 1;
    if (monsterIconUI::exists(obj) && obj->haveBuff("额外金钱")) battleSeams::callEnemyMonsterGoldAward(*obj);
}

// Passes the turn from obj to the next minion of its row: with A, B in the row, A hands over to B,
// and B, being last, hands over to the opposing leader. A character not in the row changes
// nothing.
void actionStaticFunction::changeTurn(monsterIconUI* obj) {
    if (!monsterIconUI::exists(obj)) return;
    const bool side = obj->playerTeam();
    std::vector<monsterIconUI*> row = monsterControl::minions(side);
    auto at = std::find(row.begin(), row.end(), obj);
    if (at == row.end()) return;
    if (at + 1 != row.end()) {
        battleSeams::callMonsterTurn(**(at + 1));
        return;
    }
    auto* field = battlefieldControl::instance.get();
    if (side) {
        // The stage is set before the turn begins, so code run by that call already sees the new
        // stage.
        if (field) field->stage = "敌方首领回合";
        battleSeams::callBossTurn();
    } else {
        if (field) field->stage = "勇者回合";
        battleSeams::callHeroTurn();
    }
}

// Refills up to four target slots, the enemy and friend slot of each leader, touching only those
// that need it. If nobody qualifies the slot is left empty. Only the hero's slots move a visible
// frame.
void actionStaticFunction::checkCurrentTarget(monsterIconUI* obj) {
    monsterIconUI* heroIcon = battlefieldControl::hero();
    monsterIconUI* bossIcon = battlefieldControl::boss();
    actionControl* heroAC = heroIcon ? heroIcon->actions() : nullptr;
    actionControl* bossAC = bossIcon ? bossIcon->actions() : nullptr;
    // With a character, the slots holding it; without, the slots whose character is gone or dying.
    auto needsRepair = [obj](const engine::Ref<monsterIconUI>& slot) {
        monsterIconUI* m = slot.get();
        return obj ? m == obj : (m == nullptr || m->isDying);
    };
    auto stands = [obj](monsterIconUI* m) { return m != obj && standsAsTarget(m); };
    auto immune = [](monsterIconUI* m) { return m->character->immune.InBattle(); };

    if (heroAC && needsRepair(heroAC->enemyTarget)) {
        monsterIconUI* old = heroAC->enemyTarget.get();
        monsterIconUI* pick = nullptr;
        auto* rows = monsterControl::instance.get();
        monsterIconUI* pointed = rows ? rows->nextEnemyTarget.get() : nullptr;
        // The player's pointed target has first claim, provided it is another enemy that can stand
        // as a target; immunity is not tested for it.
        if (pointed && pointed != old && !pointed->playerTeam() && stands(pointed)) pick = pointed;
        if (!pick) {
            std::vector<monsterIconUI*> order = monsterControl::minions(false);
            if (bossIcon) order.push_back(bossIcon);
            // Fixed order, not chance: the first non-immune minion, then the boss. Only if all are
            // immune does the second pass accept an immune one.
            for (monsterIconUI* m : order)
                if (stands(m) && !immune(m)) {
                    pick = m;
                    break;
                }
            if (!pick)
                for (monsterIconUI* m : order)
                    if (stands(m)) {
                        pick = m;
                        break;
                    }
        }
        retarget(heroAC->enemyTarget, pick, true);
    }
    // The hero is chosen only when no minion qualifies. There is no second pass for immune
    // characters here, so the slot may end up empty while some are still standing.
    if (bossAC && needsRepair(bossAC->enemyTarget)) {
        std::vector<monsterIconUI*> candidates;
        for (monsterIconUI* m : monsterControl::minions(true))
            if (stands(m) && !immune(m)) candidates.push_back(m);
        bool heroStands = heroIcon && stands(heroIcon) && !immune(heroIcon);
        monsterIconUI* pick = nullptr;
        if (candidates.empty()) pick = heroStands ? heroIcon : nullptr;
        else if (candidates.size() == 1 && !heroStands) pick = candidates.front();
        else pick = randomPick(candidates);  // several: the hero is left out
        retarget(bossAC->enemyTarget, pick, false);
    }
    // Friend slots draw at random from the leader and its minions together. Immunity plays no
    // part, as it does for the enemy slots.
    if (heroAC && needsRepair(heroAC->friendTarget)) {
        std::vector<monsterIconUI*> candidates;
        if (heroIcon && stands(heroIcon)) candidates.push_back(heroIcon);
        for (monsterIconUI* m : monsterControl::minions(true))
            if (stands(m)) candidates.push_back(m);
        retarget(heroAC->friendTarget, randomPick(candidates), true);
    }
    if (bossAC && needsRepair(bossAC->friendTarget)) {
        std::vector<monsterIconUI*> candidates;
        if (bossIcon && stands(bossIcon)) candidates.push_back(bossIcon);
        for (monsterIconUI* m : monsterControl::minions(false))
            if (stands(m)) candidates.push_back(m);
        retarget(bossAC->friendTarget, randomPick(candidates), false);
    }
}

}  // namespace game
