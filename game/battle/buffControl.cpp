/*
 * Keeps a character's named buff stacks in step with what they bring: a temporary attribute bonus
 * per stack, a lent passive, an icon and a particle effect. addBuff finds the row and applies
 * these; reduceNum takes stacks off and hands over to removeBuff once the count reaches 0, and
 * removeBuff undoes what is left. The bonus follows the stacks, while the passive and the effect
 * come with the first addition and leave with the buff. Attributes and passives are reached
 * through the monsterIconUI component; without one, only stacks, icons and effects change.
 */
#include "game/battle/buffControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/Effect.h"
#include "engine/fx/EffectTemplate.h"
#include "engine/io/Resources.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleMath.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveControl.h"
#include "game/data/historyAchievement.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

monsterIconUI* buffControl::holder() const { return getComponent<monsterIconUI>(); }

// The pointer leads into buffList, so it holds only until the list next grows or shrinks; after
// that the buff has to be looked up again.
buffClass* buffControl::held(std::string_view buffName) {
    for (auto& b : buffList)
        if (b.buffInfo.name == buffName) return &b;
    return nullptr;
}

passiveBuffIcon* buffControl::icon(std::string_view buffName) const {
    for (const auto& r : buffIconList)
        if (auto* ic = r.get(); ic && ic->bInfo.name == buffName) return ic;
    return nullptr;
}

bool buffControl::haveBuff(std::string_view buffName) const {
    return std::any_of(buffList.begin(), buffList.end(), [&](const buffClass& b) { return b.buffInfo.name == buffName; });
}

int32_t buffControl::buffNum(std::string_view buffName) const {
    for (const auto& b : buffList)
        if (b.buffInfo.name == buffName) return b.num;
    return 0;
}

// The attribute changes by the stacks added now, not by the total: with attrValue 2, adding 3
// stacks gives 6 and 1 more later gives 2, so 4 stacks stand for 8. The effect and the passive are
// set up only for a name not yet held.
void buffControl::addBuff(std::string_view buffName, int32_t num) {
    std::optional<buffInformation> row = findRow(loadJson::buffAll.allBuff, buffName);
    if (!row) return;
    monsterIconUI* m = holder();
    characterClass* c = m ? m->character.get() : nullptr;
    if (buffClass* b = held(buffName)) {
        b->num = battleMath::add(b->num, num);
        if (c) historyAchievement::addBuffEvent(*c, buffName, b->num);
    } else {
        buffList.emplace_back(*row, num);
        setBuffParticle(buffName, true);
        if (c) historyAchievement::addBuffEvent(*c, buffName, num);
        if (!row->passive.empty())
            if (auto* passives = m ? m->passives() : nullptr) {
                bool lent = passives->addTempPassive(row->passive.str());
                // Found by name again after the grant, so a change to buffList in between cannot
                // leave a stale pointer.
                if (buffClass* b = held(buffName)) b->passiveLent = lent;
            }
    }
    if (!row->attrType.empty() && c) {
        actionStaticFunction::changeAttr(*c, row->attrType.str(), "临时", battleMath::mul(num, row->attrValue));
        m->attrTextPlayAnimation(row->attrType.str());
    }
    showBuffIcon(*row, num, false);
}

void buffControl::reduceNum(std::string_view buffName, std::string_view endValue) {
    int32_t n = 0;
    if (endValue == "减少层数") {
        // A name without a row leaves n at 0, so no stacks are taken.
        int row = findRowIndex(loadJson::buffAll.allBuff, buffName);
        if (row >= 0) n = loadJson::buffAll.allBuff[static_cast<size_t>(row)].endValue;
    } else {
        n = textHelper::toInt(endValue);
    }
    if (buffClass* b = held(buffName)) {
        // With 2 held and 5 asked for, n becomes 2: the count ends at exactly 0 and the attribute
        // gives back 2 stacks' worth, not 5.
        if (b->num < n) n = b->num;
        b->num = battleMath::sub(b->num, n);
        // What the rest of the block needs is copied out here, so b is not read again once
        // changeAttr has been called.
        bool gone = b->num == 0;
        std::string attrType = b->buffInfo.attrType.str();
        int32_t attrValue = b->buffInfo.attrValue;
        monsterIconUI* m = holder();
        if (!attrType.empty() && m && m->character)
            actionStaticFunction::changeAttr(*m->character, attrType, "临时", battleMath::neg(battleMath::mul(attrValue, n)));
        // The count is 0 by now and its bonus already returned; removeBuff returns a bonus only
        // for a count above 0, so it is not taken off twice.
        if (gone) removeBuff(buffName);
    }
    // Comes after the removal on purpose: a buff that just went has no icon left to find, and one
    // that stays drops by the same limited n as its count.
    if (auto* ic = icon(buffName)) ic->num = battleMath::sub(ic->num, n);
}

void buffControl::removeBuff(std::string_view buffName) {
    auto it = std::find_if(buffList.begin(), buffList.end(), [&](const buffClass& b) { return b.buffInfo.name == buffName; });
    if (it != buffList.end()) {
        // Copied before the erase, since the attribute, the count and the passive flag are still
        // needed to undo the buff.
        buffClass gone = *it;
        buffList.erase(it);
        monsterIconUI* m = holder();
        if (!gone.buffInfo.attrType.empty() && gone.num > 0 && m && m->character)
            actionStaticFunction::changeAttr(*m->character, gone.buffInfo.attrType.str(), "临时",
                                             battleMath::neg(battleMath::mul(gone.buffInfo.attrValue, gone.num)));
        // Only what this buff lent goes: the same passive granted by another source stays.
        if (gone.passiveLent && !gone.buffInfo.passive.empty())
            if (auto* passives = m ? m->passives() : nullptr) passives->removeTempPassive(gone.buffInfo.passive.str());
    }
    // Runs even if no such buff was held, so an icon or effect left under that name goes too.
    for (auto r = buffIconList.begin(); r != buffIconList.end(); ++r) {
        auto* ic = r->get();
        if (!ic || !(ic->bInfo.name == buffName)) continue;
        engine::GameObject::destroy(ic->gameObject());
        buffIconList.erase(r);
        break;
    }
    setBuffParticle(buffName, false);
}

void buffControl::showBuffIcon(const buffInformation& bInfo, int32_t num, bool showTips) {
    if (auto* existing = icon(bInfo.name.str())) {
        existing->num = battleMath::add(existing->num, num);
        existing->textPlayAnimation();
        return;
    }
    // A row without a picture shows nothing, but its stacks still count in buffList.
    if (bInfo.image.empty()) return;
    engine::GameObject* parent = content ? content.get() : gameObject();
    engine::GameObject* obj = passiveBuffIconPrefab ? passiveBuffIconPrefab(parent) : passiveBuffIcon::create(parent);
    auto* ic = obj ? obj->getComponent<passiveBuffIcon>() : nullptr;
    if (!ic) return;
    ic->bInfo = bInfo;
    ic->num = num;
    ic->show(false, showTips);
    buffIconList.push_back(ic->ref<passiveBuffIcon>());
}

// The effect is named after the buff when it is created, because removal finds it by that name
// among the children of buffParticle.
void buffControl::setBuffParticle(std::string_view particleName, bool create) {
    engine::GameObject* parent = buffParticle.get();
    if (!parent) return;
    if (create) {
        std::string path = "particle/" + std::string(particleName);
        // Most buffs show only their icon: no file is no effect, and nothing to warn about.
        if (!engine::Resources::resolve(path, {".json"})) return;
        if (!engine::EffectTemplate::load(path)) return;
        if (auto* effect = engine::Effect::spawnLocal(path, parent, {}, false)) effect->setName(std::string(particleName));
        return;
    }
    // A child already marked for destruction can still be listed here; skipping it lets the call
    // reach a newer effect of the same name.
    for (const auto& child : parent->children())
        if (!child->isPendingDestroy() && child->name() == particleName) {
            engine::GameObject::destroy(child.get());
            return;
        }
}

}  // namespace game
