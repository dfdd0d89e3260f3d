/*
 * Lets an action row with a visual effect fly to its target before it takes effect. The component
 * hooks itself into battleSeams; each launch works out both ends of the flight, spawns the effect
 * and hands the row, record index and target to a particlePrefab. When no projectile can be made,
 * the row is run at once through the acting character's actionControl, so the rules do not depend
 * on the visuals.
 */
#include "game/battle/battleParticleControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/Effect.h"
#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleSeams.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/particlePrefab.h"
#include "game/battle/particleVoice.h"

namespace game {

namespace {

// A name that is not in the scene gives the world origin.
engine::Vec3 worldOf(const char* name) {
    engine::GameObject* obj = engine::GameObject::find(name);
    return obj ? obj->transform().worldPosition() : engine::Vec3{};
}

}  // namespace

void battleParticleControl::awake() {
    instance = ref<battleParticleControl>();
    battleSeams::createParticle = [](monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                     monsterIconUI& target) {
        // The instance is looked up on each call rather than captured, so a call made after the
        // component is gone runs the row directly.
        if (auto* control = instance.get()) control->createParticle(obj, acInfo, index, &target);
        else if (auto* runner = obj.actions()) runner->doActionFunction(acInfo, index, &target);
    };
}

void battleParticleControl::onDestroy() {
    // Only the published copy takes the seam down; an older copy destroyed after a newer one awoke
    // must leave the newer one's hook in place.
    if (instance.get() != this) return;
    instance.reset();
    battleSeams::createParticle = nullptr;
}

engine::Vec3 battleParticleControl::lifted(monsterIconUI* m, engine::Vec3 up) const {
    // For a character that is gone the lift alone is the point, such as (0, 150, 0) for an end
    // point.
    if (!monsterIconUI::exists(m)) return up;
    // World positions already hold the row's place for a minion.
    return m->transform().worldPosition() + up;
}

engine::Vec3 battleParticleControl::endPoint(monsterIconUI* target) const { return lifted(target, endUp); }

engine::Vec3 battleParticleControl::startPoint(monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                               engine::Vec3 end) const {
    const std::string& where = acInfo.startingPoint.str();
    if (where == "执行动作主体") return lifted(&obj, startUp);
    if (where == "事件主体") {
        battleData* record = battleDataRecord::find(index);
        // Falls back to the acting character when the log lacks the record or its subject no
        // longer exists.
        monsterIconUI* subject = record ? record->eventObject.get() : nullptr;
        return lifted(subject ? subject : &obj, startUp);
    }
    // Start and end are the same point here, so the effect plays at the target without travelling.
    if (where == "动作当前目标") return end;
    if (where == "敌方随从区域中心") return worldOf("eMonsterField");
    if (where == "友方随从区域中心") return worldOf("pMonsterField");
    if (where == "战场中心") return {0, 100, 0};
    return {};
}

void battleParticleControl::createParticle(monsterIconUI& obj, const actionInformation& acInfo, int32_t index,
                                           monsterIconUI* target) {
    auto landNow = [&] {
        if (auto* runner = obj.actions()) runner->doActionFunction(acInfo, index, target);
    };
    auto effectTemplate = engine::EffectTemplate::load(acInfo.particle.str());
    if (!effectTemplate) {
        // The row still happens: only its visuals are missing (the load logged the path once).
        engine::Log::warnOnce("particle.missing." + acInfo.particle.str(),
                              "effect \"" + acInfo.particle.str() + "\" of action \"" + acInfo.name.str() +
                                  "\" did not load; the action is carried out without it");
        landNow();
        return;
    }
    engine::Vec3 end = endPoint(target);
    engine::Vec3 start = startPoint(obj, acInfo, index, end);
    // The attack panel is the preferred parent, with the whole canvas as fallback.
    engine::GameObject* layer = engine::GameObject::find("attackMonsterPanel");
    if (!layer) layer = engine::GameObject::find("Canvas");
    engine::GameObject* effect = engine::Effect::spawn(acInfo.particle.str(), layer, {start.x, start.y}, false);
    if (!effect) {
        landNow();
        return;
    }
    particleVoice::attach(effect);
    auto* projectile = effect->addComponent<particlePrefab>();
    projectile->lifeTime = effectTemplate->lifeTime;
    projectile->startingPoint = start;
    projectile->endPoint = end;
    // The runner and the target are passed as handles, since either may leave the field during the
    // flight.
    if (auto* runner = obj.actions()) projectile->acControl = runner->ref<actionControl>();
    projectile->acInfo = acInfo;
    projectile->index = index;
    projectile->target = monsterIconUI::handleOf(target);
    projectile->hitEffect = effectTemplate->impactEffect;
    projectile->ps = effect->getComponent<engine::Effect>()->ref<engine::Effect>();
    // Called last, once all the fields above are filled, because it takes no arguments and can
    // only work from them.
    projectile->initialize();
}

}  // namespace game
