/*
 * Keeps a leader's panel in step with the battle: the energy texts are rewritten from the leader's
 * character, a gain makes the number pulse, and passives become icons in a row. Energy and icons
 * are reached through `monster`, so without a leader both stay as they are.
 */
#include "game/battle/bossIconUI.h"

#include "game/battle/passiveBuffIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Effect.h"
#include "engine/fx/EffectTemplate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"

namespace game {

void bossIconUI::showEnergy() {
    auto* leader = monster.get();
    if (!leader || !leader->character) return;
    if (auto* t = mp.get()) t->setText(std::to_string(leader->character->boss.mp.Current()));
    if (auto* t = turnMP.get()) t->setText("+" + std::to_string(leader->character->boss.turnMP.Current()));
}

void bossIconUI::getMPPulse() {
    auto* t = mp.get();
    if (!t) return;
    engine::GameObject* text = t->gameObject();
    // A gain during a running pulse restarts it: with the old sequence killed, no two fight over
    // the scale, and the new one still ends at 1.
    pulse.kill();
    pulse = engine::Tweens::sequence()
        .append(engine::Tweens::scale(text, 2.f, 0.5f))
        .append(engine::Tweens::scale(text, 1.f, 0.5f))
        .setTarget(text);
    if (engine::EffectTemplate::load("particle/加能量"))
        engine::Effect::spawnLocal("particle/加能量", text->parent(), text->transform().localPosition().xy());
}

void bossIconUI::showPassiveIcon(const passiveInformation& passive) {
    auto* m = monster.get();
    passiveControl* passives = m ? m->passives() : nullptr;
    if (!passives) return;
    // A passive is matched by name: three equal gains leave one icon, its count raised twice.
    if (auto* existing = passives->passiveIcon(passive.name.str())) {
        existing->num += 1;
        existing->textPlayAnimation();
        return;
    }
    if (passive.image.empty()) return;  // a passive without a picture gets no icon
    engine::GameObject* row = content ? content.get() : gameObject();
    engine::GameObject* obj = passiveBuffIcon::create(row);
    auto* ic = obj ? obj->getComponent<passiveBuffIcon>() : nullptr;
    if (!ic) return;
    ic->pInfo = passive;
    ic->show(true, true);
    passives->passiveIconList.push_back(ic->ref<passiveBuffIcon>());
}

}  // namespace game
