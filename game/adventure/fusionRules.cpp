// The fusion rules of fuseCardLevel: candidates, the spell target rule and the fused card.
#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// The material's Basic value is added to the target's. Only Basic is read and written here, so any
// other part of the attribute is left to setBasic.
void addBasic(attrClass& to, const attrClass& from) { to.setBasic(to.Basic() + from.Basic()); }

// Flags join by "or": one of the two cards having the feature out of battle is enough. A flag is
// only ever set here, so the target's own features survive.
void joinFeature(featureClass& to, const featureClass& from) {
    if (to.OutBattle() || from.OutBattle()) to.setOutBattle(true);
}

void fuseMinion(characterClass& result, const characterClass& material) {
    result.name = optText(result.name.str() + std::string(textHelper::plus) + material.name.str());
    addBasic(result.hp, material.hp);
    addBasic(result.atk, material.atk);
    addBasic(result.thorny, material.thorny);
    addBasic(result.turnHP, material.turnHP);
    result.shield.setBasic(result.shield.Basic() + material.shield.Basic());
    // Attack counts take the larger value, not the sum: 2 and 1 give 2, not 3.
    result.atkTimes.setBasic(std::max(result.atkTimes.Basic(), material.atkTimes.Basic()));
    joinFeature(result.taunt, material.taunt);
    joinFeature(result.immune, material.immune);
    joinFeature(result.huntBoss, material.huntBoss);
    joinFeature(result.charge, material.charge);
    joinFeature(result.crush, material.crush);
    joinFeature(result.swipe, material.swipe);
    // From the material only 重生 passes over, replacing the target's dieState; with another value
    // there the target keeps its own.
    if (material.dieState.OutBattle() == "重生") result.dieState.setOutBattle("重生");
    for (const auto& p : material.passiveList) {
        // The check runs against the growing result list, so an onlyOne passive that the material
        // holds twice also lands once. Passives without onlyOne are added again even beside one of
        // the same name.
        bool held = std::any_of(result.passiveList.begin(), result.passiveList.end(),
                                [&](const passiveInformation& q) { return q.name == p.name.str(); });
        if (p.onlyOne && held) continue;
        result.passiveList.push_back(p);
    }
}

void fuseSpell(magicClass& result, const magicClass& material) {
    result.startInHand = result.startInHand || material.startInHand;
    result.notDrop = result.notDrop || material.notDrop;
    result.returnToHand = std::max(result.returnToHand, material.returnToHand);
    result.actionList = optText(result.actionList.str() + std::string(textHelper::comma) + material.actionList.str());
    const auto& a = result.afterDiscard.OutBattle();
    const auto& b = material.afterDiscard.OutBattle();
    // 消耗 outranks 返回: one card with each gives 消耗. When neither card has either value, the
    // target's afterDiscard stays.
    if (a == "消耗" || b == "消耗") result.afterDiscard.setOutBattle("消耗");
    else if (a == "返回" || b == "返回") result.afterDiscard.setOutBattle("返回");
}

}  // namespace

// True means the pair is refused. A material that needs no target fits every spell; one that needs
// a target fits only a spell that also needs one, of the same type or of its narrower 随从 type. So
// 敌方目标 may go into 敌方目标随从, but not the other way round.
bool fuseCardLevel::targetTypeJudge(const battleCardClass& material, const battleCardClass& target) {
    if (!material.magic.needTarget) return false;
    const std::string& m = material.magic.targetType.str();
    const std::string& t = target.magic.targetType.str();
    if (target.magic.needTarget) {
        if (m == t) return false;
        if ((m == "敌方目标" && t == "敌方目标随从") || (m == "友方目标" && t == "友方目标随从") ||
            (m == "法术当前目标" && t == "法术当前目标随从"))
            return false;
    }
    return true;
}

// Rebuilds the card from its table row, so changes made to it during the run are left out. Without
// a row of that name the card's own row serves.
std::shared_ptr<battleCardClass> fuseCardLevel::getOriginalCard(const battleCardClass& bCard) {
    auto fresh = std::make_shared<battleCardClass>();
    auto row = findRow(loadJson::cardAll.allCard, bCard.card.name.str());
    if (!row) {
        engine::Log::warn("fusion: no card row \"" + bCard.card.name.str() + "\"; the card's own row is used");
        row = bCard.card;
    }
    fresh->initialize(*row, bCard.owner);
    return fresh;
}

std::vector<std::shared_ptr<battleCardClass>> fuseCardLevel::candidates(
    const std::vector<std::shared_ptr<battleCardClass>>& deck, bool fuseMonster, bool selectingMaterial,
    const std::shared_ptr<battleCardClass>& other) {
    std::string_view kind = fuseMonster ? "随从" : "法术";
    std::vector<std::shared_ptr<battleCardClass>> out;
    for (const auto& c : deck) {
        // fuseCard is set by fuse, so a card that is already a fusion is not offered again.
        if (!c || c->fuseCard || !(c->card.type == kind) || c == other) continue;
        if (!fuseMonster && other) {
            // The argument order matters because the rule is one-sided: c is the material while a
            // material is being picked, otherwise other is.
            bool refused = selectingMaterial ? targetTypeJudge(*c, *other) : targetTypeJudge(*other, *c);
            if (refused) continue;
        }
        out.push_back(c);
    }
    return out;
}

// The target is copied with its present values, while the material counts only as its table row
// describes it. fuseMonster must match both cards, since the minion branch dereferences both
// monster pointers.
std::shared_ptr<battleCardClass> fuseCardLevel::fuse(const battleCardClass& target, const battleCardClass& material,
                                                     bool fuseMonster) {
    auto plain = getOriginalCard(material);
    auto result = std::make_shared<battleCardClass>(target);
    result->fuseCard = plain->card;
    result->cardEnergy.setBasic(result->cardEnergy.Basic() + plain->cardEnergy.Basic());
    result->cardEnergy.setCurrent(std::min(result->cardEnergy.Basic(), 0));
    if (fuseMonster) fuseMinion(*result->monster, *plain->monster);
    else fuseSpell(result->magic, plain->magic);
    return result;
}

}  // namespace game
