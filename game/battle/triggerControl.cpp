/*
 * Decides whether the conditions on an action row hold. conditionsHold pairs each type with its
 * parameter and hands the pair to conditionJudge, which picks a helper by the type's text and,
 * where needed, finds the event record by its index. The helpers read the target's character, that
 * record, the battlefield or the character this component sits beside, and compare numbers through
 * comparator and compare. Several helpers test their parameter before their subject, so an
 * unusable parameter holds even when the subject is missing.
 */
#include "game/battle/triggerControl.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/battleCardClass.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

enum class comparison { greater, notGreater, equal, less, unknown };

// Only the whole word matches; any other text, an empty field included, gives unknown, which no
// caller of compare lists, so such a condition holds.
comparison comparator(std::string_view word) {
    if (word == "大于") return comparison::greater;
    if (word == "不大于") return comparison::notGreater;
    if (word == "等于") return comparison::equal;
    if (word == "小于") return comparison::less;
    return comparison::unknown;
}

// Compares with the comparators a condition type lists; any other comparator holds.
bool compare(int64_t value, comparison c, int64_t n, std::initializer_list<comparison> listed) {
    // With greater, equal and less listed, notGreater returns true here even for 9 against 3, so
    // an unlisted comparator never reaches the switch.
    bool isListed = false;
    for (comparison l : listed) isListed = isListed || l == c;
    if (!isListed) return true;
    switch (c) {
        case comparison::greater: return value > n;
        case comparison::notGreater: return value <= n;
        case comparison::equal: return value == n;
        case comparison::less: return value < n;
        case comparison::unknown: break;
    }
    return true;
}

// The i-th "，"-field of a parameter, empty when missing.
std::string field(const std::vector<std::string>& fields, size_t i) { return i < fields.size() ? fields[i] : std::string(); }

// Null when exists rejects the target or when it carries no character; the name, feature, minion
// and energy helpers turn that null into a failure.
const characterClass* recordOf(const monsterIconUI* m) { return monsterIconUI::exists(m) ? m->character.get() : nullptr; }

const battleData* recordAt(int32_t index) { return battleDataRecord::find(index); }

bool isFeatureWord(std::string_view word) {
    // The last two words have no flag of their own: featureMatches compares them with the
    // character's dieState, so a word added here needs a branch there unless it is such a state.
    for (std::string_view w : {"嘲讽", "魔免", "猎头", "冲锋", "碾压", "横扫", "重生", "召唤物"})
        if (w == word) return true;
    return false;
}

}  // namespace

bool triggerControl::conditionsHold(monsterIconUI* target, int32_t index, std::string_view conTypes,
                                    std::string_view conParams) {
    if (conTypes.empty()) return true;
    std::vector<std::string> types = textHelper::splitList(conTypes);
    std::vector<std::string> params = textHelper::split(conParams, textHelper::semicolon);
    bool all = true;
    for (size_t i = 0; i < types.size(); ++i) {
        // Judged before the && so an earlier failure cannot skip it; a short circuit would change
        // how many random numbers the 概率 conditions draw. With two types and one parameter, the
        // second type is judged with empty text, and surplus parameters are ignored.
        bool held = conditionJudge(target, index, types[i], i < params.size() ? std::string_view(params[i]) : "");
        all = all && held;
    }
    return all;
}

bool triggerControl::conditionJudge(monsterIconUI* target, int32_t index, std::string_view conType,
                                    std::string_view conParam) {
    if (conType == "目标是随从") return targetIsMonster(target, conParam);
    if (conType == "目标名字") return nameMatches(recordOf(target), conParam);
    if (conType == "事件主体名字") {
        const battleData* r = recordAt(index);
        return r && nameMatches(recordOf(r->eventObject.get()), conParam);
    }
    if (conType == "目标拥有特性") return !isFeatureWord(conParam) || featureMatches(recordOf(target), conParam);
    if (conType == "事件主体拥有特性") {
        if (!isFeatureWord(conParam)) return true;
        const battleData* r = recordAt(index);
        return r && featureMatches(recordOf(r->eventObject.get()), conParam);
    }
    if (conType == "目标拥有buff") return targetHaveBuff(target, conParam);
    if (conType == "目标耗能") return targetChangeEnergy(target, conParam);
    if (conType == "当前回合") {
        // currentTurn takes every parameter but 事件主体 as the target case, so other words have to be
        // sorted out here, where they hold.
        if (conParam != "事件主体" && conParam != "动作目标") return true;
        return currentTurn(target, recordAt(index), conParam);
    }
    if (conType == "当前回合数") return currentTurnNum(conParam);
    if (conType == "首领已觉醒") return bossAwake(conParam);
    if (conType == "场上随从数") return monsterNum(conParam);
    if (conType == "自身属性大小") return selfAttrValue(conParam);
    if (conType == "伤害大小") return damageValue(recordAt(index), conParam);
    if (conType == "伤害类型") {
        const battleData* r = recordAt(index);
        return r && r->damageType.str() == conParam;
    }
    if (conType == "动作类型") {
        const battleData* r = recordAt(index);
        return r && r->actionType.str() == conParam;
    }
    if (conType == "消耗牌") return consumeCard(recordAt(index));
    if (conType == "卡牌词缀") return cardWord(recordAt(index), conParam);
    if (conType == "概率") return probability(conParam);
    return true;
}

bool triggerControl::targetIsMonster(monsterIconUI* target, std::string_view p) const {
    if (p != "true" && p != "false") return true;
    const characterClass* c = recordOf(target);
    if (!c) return false;
    return p == "true" ? !c->isBoss : c->isBoss;
}

bool triggerControl::nameMatches(const characterClass* c, std::string_view name) {
    if (!c) return false;
    // A name that splits into two parts matches either part but not the joined text, and a third
    // part is never compared. Reading parts[0] relies on split returning at least one part.
    std::vector<std::string> parts = textHelper::split(c->name.str(), textHelper::plus);
    return parts[0] == name || (parts.size() >= 2 && parts[1] == name);
}

bool triggerControl::featureMatches(const characterClass* c, std::string_view word) {
    if (!c) return false;
    if (word == "嘲讽") return c->taunt.InBattle();
    if (word == "魔免") return c->immune.InBattle();
    if (word == "猎头") return c->huntBoss.InBattle();
    if (word == "冲锋") return c->charge.InBattle();
    if (word == "碾压") return c->crush.InBattle();
    if (word == "横扫") return c->swipe.InBattle();
    // Reached by 重生 and 召唤物, since the callers let only words from isFeatureWord through; any
    // other word would be compared with dieState as well.
    return c->dieState.InBattle().str() == word;
}

bool triggerControl::targetHaveBuff(monsterIconUI* target, std::string_view p) const {
    std::vector<std::string> f = textHelper::splitList(p);
    std::string want = field(f, 1);
    if (want != "有" && want != "没有") return true;
    // A missing target fails both 有 and 没有: having no target is not the same as a target without
    // the buff.
    if (!monsterIconUI::exists(target)) return false;
    bool has = target->haveBuff(field(f, 0));
    return want == "有" ? has : !has;
}

bool triggerControl::targetChangeEnergy(monsterIconUI* target, std::string_view p) const {
    std::vector<std::string> f = textHelper::splitList(p);
    comparison c = comparator(field(f, 0));
    if (c != comparison::greater && c != comparison::notGreater) return true;
    const characterClass* ch = recordOf(target);
    if (!ch) return false;
    int64_t energy = 0;
    // A name of several parts sums the energy of each part's card; a part without a row in the
    // card table adds nothing.
    for (const std::string& part : textHelper::split(ch->name.str(), textHelper::plus)) {
        int row = findRowIndex(loadJson::cardAll.allCard, part);
        if (row >= 0) energy += loadJson::cardAll.allCard[static_cast<size_t>(row)].energy;
    }
    // The sum is compared as a negative change: parts costing 2 and 3 give -5, which is greater
    // than -6 but not greater than -5.
    return compare(-energy, c, textHelper::toInt(field(f, 1)), {comparison::greater, comparison::notGreater});
}

bool triggerControl::currentTurn(monsterIconUI* target, const battleData* record, std::string_view p) const {
    auto* ctl = battlefieldControl::instance.get();
    monsterIconUI* current = ctl ? ctl->currentCharacter.get() : nullptr;
    // Without a battlefield or a current character it is nobody's turn, so both parameters fail.
    if (!current) return false;
    if (p == "事件主体") return record && record->eventObject.get() == current;
    return monsterIconUI::exists(target) && target == current;
}

bool triggerControl::currentTurnNum(std::string_view p) const {
    auto* ctl = battlefieldControl::instance.get();
    return ctl && ctl->turnNum == textHelper::toInt(p);
}

bool triggerControl::bossAwake(std::string_view p) const {
    if (p != "true" && p != "false") return true;
    auto* ctl = battlefieldControl::instance.get();
    // No battlefield counts as not awake, so false holds and true fails.
    bool awake = ctl && ctl->bossAwake;
    return p == "true" ? awake : !awake;
}

bool triggerControl::monsterNum(std::string_view p) const {
    std::vector<std::string> f = textHelper::splitList(p);
    // The player's minions, whichever side's checker asks.
    auto count = static_cast<int64_t>(monsterControl::minions(true).size());
    // Three minions pass 大于 with 2 and fail 小于 with 3; 不大于 is not listed, so it holds for any
    // count.
    return compare(count, comparator(field(f, 0)), textHelper::toInt(field(f, 1)),
                   {comparison::greater, comparison::equal, comparison::less});
}

bool triggerControl::selfAttrValue(std::string_view p) const {
    std::vector<std::string> f = textHelper::splitList(p);
    comparison c = comparator(field(f, 1));
    if (c != comparison::greater && c != comparison::notGreater) return true;
    auto* self = getComponent<monsterIconUI>();
    const characterClass* ch = self ? self->character.get() : nullptr;
    // Stays 0 when there is no character or the attribute name is not one of the six below, and is
    // still compared: 不大于 with 0 holds, 大于 with 0 fails.
    int64_t value = 0;
    if (ch) {
        const std::string attr = field(f, 0);
        if (attr == "生命") value = ch->hp.Current();
        else if (attr == "攻击") value = ch->atk.Current();
        else if (attr == "能量") value = ch->boss.mp.Current();
        else if (attr == "护甲") value = ch->shield.Current();
        else if (attr == "反伤") value = ch->thorny.Current();
        else if (attr == "法强") value = ch->boss.magicATK.Current();
    }
    return compare(value, c, textHelper::toInt(field(f, 2)), {comparison::greater, comparison::notGreater});
}

bool triggerControl::damageValue(const battleData* record, std::string_view p) const {
    std::vector<std::string> f = textHelper::splitList(p);
    comparison c = comparator(field(f, 0));
    if (c != comparison::greater && c != comparison::notGreater) return true;
    if (!record) return false;
    return compare(record->damageValue, c, textHelper::toInt(field(f, 1)), {comparison::greater, comparison::notGreater});
}

bool triggerControl::consumeCard(const battleData* record) const {
    // Each link is tested before the next is read, so no record or no card on it fails the
    // condition.
    return record && record->bCard && record->bCard->magic.afterDiscard.InBattle().str() == "消耗";
}

bool triggerControl::cardWord(const battleData* record, std::string_view p) const {
    return record && record->bCard && record->bCard->card.word.str() == p;
}

bool triggerControl::probability(std::string_view p) const {
    return engine::Random::game().range(0, 100) <= textHelper::toInt(p);
}

}  // namespace game
