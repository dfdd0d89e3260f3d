// actionControl: the effect keywords that edit or announce the record of the event that woke
// them, and the icon flash of a passive or buff.
#include <cmath>

#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleMath.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveControl.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Edits the shared battleData record that index points to, so code reading the record afterwards
// sees the changed damage, hit points or spell permission. Most handlers ignore their target
// parameter and do nothing to a record that cannot be found. The last two leave the record alone:
// one announces its card, the other flashes an icon.
int32_t num(std::string_view text) { return textHelper::toInt(text); }

// Drops the fraction toward zero, so 22.5 becomes 22 and -22.5 becomes -22.
int32_t cut(float v) { return battleMath::clamp32(static_cast<int64_t>(std::trunc(v))); }

}  // namespace

void actionControl::addDamage(int32_t index, monsterIconUI*, const paramList& p) {
    if (battleData* r = battleDataRecord::find(index)) r->damageValue = battleMath::add(r->damageValue, num(p[0]));
}

void actionControl::addPercentageDamage(int32_t index, monsterIconUI*, const paramList& p) {
    battleData* r = battleDataRecord::find(index);
    if (!r) return;
    // p[0] is a change in percent: "50" gives 1.5 and "-30" gives 0.7. Adding 100 in 64 bits
    // cannot overflow.
    const float factor = static_cast<float>(static_cast<int64_t>(num(p[0])) + 100) / 100.f;
    r->damageValue = cut(factor * static_cast<float>(r->damageValue));
}

void actionControl::damageLimit(int32_t index, monsterIconUI*, const paramList& p) {
    battleData* r = battleDataRecord::find(index);
    monsterIconUI* subject = r ? r->eventObject.get() : nullptr;
    if (!subject) return;
    characterClass& c = *subject->character;
    // Only the hit that is still being delivered, or whose result still stands, is capped: a
    // late run must not undo healing or damage that came after the hit.
    if (!broadcastEvent::delivering(battleEvent::loseHP, index) && c.hp.Current() != r->hpAfter) return;
    const int64_t maximum = static_cast<int64_t>(c.hp.Basic()) + c.hp.Passive();
    const float limit = static_cast<float>(maximum * num(p[0])) / 100.f;
    const int64_t lost = static_cast<int64_t>(r->hpBefore) - r->hpAfter;
    // With a maximum of 80 and p[0] "25" the limit is 20. A fall from 70 to 40 loses 30, so the
    // result is raised to 50; a loss of exactly 20 stands.
    if (!(static_cast<float>(lost) > limit)) return;
    r->hpAfter = cut(static_cast<float>(r->hpBefore) - limit);
    // Record and character are set to the same value, so the test against hpAfter above still
    // holds for a later run.
    c.hp.setCurrent(r->hpAfter);
}

void actionControl::preventMagic(int32_t index, monsterIconUI*, const paramList&) {
    if (battleData* r = battleDataRecord::find(index)) r->magicActionCanDo = false;
    monsterIconUI* actor = self();
    buffControl* buffs = actor ? actor->buffs() : nullptr;
    // The actor pays one use of the blocking buff even when no record was found.
    if (buffs && buffs->haveBuff("法术阻塞")) buffs->reduceNum("法术阻塞", "减少层数");
}

void actionControl::eventBroadcast(int32_t index, monsterIconUI*, const paramList& p) {
    if (p[0] != "打出法术牌后") return;
    const battleData* r = battleDataRecord::find(index);
    std::shared_ptr<battleCardClass> card = r ? r->bCard : nullptr;
    // Without a record the broadcast still goes out, with a null card.
    broadcastEvent::discardBroadcast(self(), std::move(card));
}

void actionControl::pbIconAnimation(int32_t, monsterIconUI*, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor) return;
    if (p[1] == "被动") {
        passiveControl* passives = actor->passives();
        passiveBuffIcon* icon = passives ? passives->passiveIcon(p[0]) : nullptr;
        // A passive flashes only if its trigger succeeded; a buff below has no such condition.
        if (icon && icon->triggerSuccess) icon->playAnimation();
    } else if (p[1] == "buff") {
        buffControl* buffs = actor->buffs();
        if (!buffs) return;
        // Only the first icon with the name flashes.
        for (const auto& r : buffs->buffIconList)
            if (auto* icon = r.get(); icon && icon->bInfo.name == p[0]) {
                icon->playAnimation();
                return;
            }
    }
}

}  // namespace game
