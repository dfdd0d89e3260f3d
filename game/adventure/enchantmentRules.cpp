// The stone rules of enchantmentControl: which card can take a stone and what a stone does.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/adventure/enchantmentControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// The duplicate check and the removal both search card descriptions for exactly these characters.
constexpr std::string_view exhaustTag = "【消耗】";

// The run-long feature of `minion` named `word`; none for a word that names no feature.
featureClass* featureNamed(characterClass& minion, std::string_view word) {
    if (word == "嘲讽") return &minion.taunt;
    if (word == "魔免") return &minion.immune;
    if (word == "猎头") return &minion.huntBoss;
    if (word == "冲锋") return &minion.charge;
    if (word == "碾压") return &minion.crush;
    if (word == "横扫") return &minion.swipe;
    return nullptr;
}

// Reuses the word table above for read-only callers. The cast is harmless because the lookup
// writes nothing and the result is const again.
const featureClass* featureNamed(const characterClass& minion, std::string_view word) {
    return featureNamed(const_cast<characterClass&>(minion), word);
}

bool holdsPassive(const characterClass& minion, std::string_view name) {
    return std::any_of(minion.passiveList.begin(), minion.passiveList.end(),
                       [&](const passiveInformation& p) { return p.name == name; });
}

// Tests the one condition a stone names, reading the state set outside battle where a record has
// one.
bool meetsCondition(const battleCardClass& card, const enchantmentInformation& stone) {
    const std::string& con = stone.conType.str();
    // A card without a minion record is judged by a default one, so the minion conditions need no
    // null test.
    static const characterClass blank;
    const characterClass& minion = card.monster ? *card.monster : blank;
    // The card counts when it or its fused second card has description parameters.
    if (con == "伤害治疗牌") return !card.card.desParam.empty() || (card.fuseCard && !card.fuseCard->desParam.empty());
    if (con == "不是固有") return !card.magic.startInHand;
    if (con == "不是保留") return !card.magic.notDrop;
    if (con == "没有特性") {
        const featureClass* f = featureNamed(minion, stone.conParam.str());
        // A word that names no feature does not block the stone.
        return !f || !f->OutBattle();
    }
    if (con == "打出后动作") return card.magic.afterDiscard.OutBattle() == stone.conParam.str();
    if (con == "死亡状态") return minion.dieState.OutBattle() == stone.conParam.str();
    if (con == "没有反击") return !holdsPassive(minion, "反击");
    // An empty or unknown condition word sets no limit.
    return true;
}

// The search continues at the cut, where the rest of the text has moved up. `word` must not be
// empty, or the loop would not end.
void removeAll(std::string& text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

void appendAction(optText& actionList, const std::string& action) {
    // The separator goes only between entries: an empty list plus B gives B, and A plus B gives A,
    // the comma, then B.
    actionList = actionList.empty() ? optText(action) : optText(actionList.str() + std::string(textHelper::comma) + action);
}

// One action word of a stone with its parameter piece.
void applyWord(battleCardClass& card, const std::string& word, const std::string& p) {
    // Relies on applyStone() having created the minion record. A word that matches no branch below
    // changes nothing.
    characterClass& minion = *card.monster;
    magicClass& spell = card.magic;
    if (word == "改变耗能") {
        card.cardEnergy.setBasic(card.cardEnergy.Basic() + textHelper::toInt(p));
        // The current value becomes 0 unless the new basic cost is negative: basic 3 with -1 gives
        // basic 2 and current 0, while basic 1 with -2 gives -1 for both.
        card.cardEnergy.setCurrent(std::min(card.cardEnergy.Basic(), 0));
    } else if (word == "首领特供") {
        appendAction(spell.actionList, "首领特供");
    } else if (word == "卡牌伤害") {
        spell.cardDamage.setBasic(spell.cardDamage.Basic() + textHelper::toInt(p));
    } else if (word == "固有") {
        spell.startInHand = true;
    } else if (word == "保留") {
        spell.notDrop = true;
    } else if (word == "打出后动作") {
        spell.afterDiscard.setOutBattle(optText(p));
        // The description is rewritten together with the action so that the card's text keeps
        // saying what it does.
        std::string des = card.card.des.str();
        // Only an exhausting card carries the tag, and only once.
        if (p == "消耗") {
            if (des.find(exhaustTag) == std::string::npos) des += exhaustTag;
        } else {
            removeAll(des, exhaustTag);
        }
        card.card.des = optText(des);
    } else if (word == "死亡状态") {
        minion.dieState.setOutBattle(optText(p));
    } else if (word == "添加动作") {
        appendAction(spell.actionList, p);
    } else if (word == "加属性") {
        // The first piece names the attribute and the second is the amount, which counts as 0 when
        // absent.
        auto pieces = textHelper::splitList(p);
        int32_t value = pieces.size() > 1 ? textHelper::toInt(pieces[1]) : 0;
        actionStaticFunction::changeAttr(minion, pieces[0], "基础", value);
    } else if (word == "附加特性") {
        if (featureClass* f = featureNamed(minion, p)) f->setOutBattle(true);
        else engine::Log::warnOnce("stone.feature." + p, "stone feature \"" + p + "\" names no feature");
    } else if (word == "加被动") {
        // Names without a table row are skipped silently. Nothing here stops a passive from being
        // added twice; that is up to the stone's repeat rule and condition.
        for (const auto& name : textHelper::splitList(p))
            if (auto row = findRow(loadJson::passiveAll.allPassive, name)) minion.passiveList.push_back(std::move(*row));
    } else if (word == "概率返回手牌") {
        // The larger chance wins and they do not add up: 30 followed by 20 stays 30.
        spell.returnToHand = std::max(spell.returnToHand, textHelper::toInt(p));
    }
}

}  // namespace

bool enchantmentControl::canTake(const battleCardClass& card, const enchantmentInformation& stone) {
    const auto& slots = card.enchantmentList;
    // The opener skips the type, repeat and condition checks. Looking at the last slot is enough
    // because applyStone() unlocks from the front, so the last one is the last to open.
    if (stone.name == slotOpener) return !slots.empty() && slots.back() == "未解锁";
    // The number of stones already applied is also the index of the next slot. With one stone on a
    // card whose slots read name, 空, 未解锁, n is 1 and the stone fits; with two stones n is 2 and
    // the locked slot refuses it.
    size_t n = card.eInfoList.size();
    if (n >= slots.size() || !(slots[n] == "空") || !(stone.type == card.card.type.str())) return false;
    if (!stone.canRepeat && std::any_of(slots.begin(), slots.end(), [&](const optText& s) { return s == stone.name.str(); }))
        return false;
    return meetsCondition(card, stone);
}

std::vector<std::shared_ptr<battleCardClass>> enchantmentControl::eligibleCards(
    const std::vector<std::shared_ptr<battleCardClass>>& deck, const enchantmentInformation& stone) {
    std::vector<std::shared_ptr<battleCardClass>> out;
    for (const auto& card : deck)
        if (card && canTake(*card, stone)) out.push_back(card);
    return out;
}

// Makes no check of its own; a caller must know that the card can take the stone. It works on any
// card object, which lets keepBagUse() repeat the change on the stored card.
void enchantmentControl::applyStone(battleCardClass& card, const enchantmentInformation& stone) {
    if (stone.name == slotOpener) {
        for (auto& slot : card.enchantmentList) {
            if (slot == "未解锁") {
                slot = optText("空");
                break;
            }
        }
        // The opener fills no slot, so it must not enter eInfoList, whose size selects the next
        // slot.
        return;
    }
    // applyWord() dereferences the minion record without a test, so even a spell card gets a blank
    // one first.
    if (!card.monster) card.monster = std::make_shared<characterClass>();
    // Words and parameters pair up by position: words A and B with the single parameter 2 give A
    // the 2 and B an empty text.
    auto words = textHelper::split(stone.actionType.str(), textHelper::semicolon);
    auto params = textHelper::split(stone.param.str(), textHelper::semicolon);
    // A piece missing from the parameters reads as empty.
    for (size_t i = 0; i < words.size(); ++i) applyWord(card, words[i], i < params.size() ? params[i] : std::string());
    card.eInfoList.push_back(stone);
    // The stone just added decides its slot: if it is the second in eInfoList, slot 1 takes its
    // name. Both lists must advance together for canTake() to find the next free slot.
    size_t slot = card.eInfoList.size() - 1;
    if (slot < card.enchantmentList.size()) card.enchantmentList[slot] = stone.name;
}

}  // namespace game
