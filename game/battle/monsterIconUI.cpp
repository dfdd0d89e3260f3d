#include "game/battle/monsterIconUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/battle/actionControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/battle/triggerControl.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

constexpr std::string_view kPoppingStats[] = {"生命", "攻击", "反伤", "回血", "攻击次数"};

engine::GameObject* plainGhost(engine::GameObject* parent) {
    auto* g = engine::GameObject::create("ghost", parent);
    auto* body = engine::GameObject::create("body", g);
    body->transform().setSize(120, 160);
    auto* picture = body->addComponent<engine::Image>();
    picture->color = engine::Color::rgb(0xE8F0FF, 0.8f);
    picture->raycastTarget = false;
    return g;
}

}  // namespace

template <class T>
T* monsterIconUI::sibling(engine::Ref<T>& cache) const {
    if (T* c = cache.get()) return c;
    T* found = getComponent<T>();
    cache = found ? found->template ref<T>() : engine::Ref<T>();
    return found;
}

buffControl* monsterIconUI::buffs() const { return sibling(buffs_); }
passiveControl* monsterIconUI::passives() const { return sibling(passives_); }
actionControl* monsterIconUI::actions() const { return sibling(actions_); }
timerManage* monsterIconUI::timers() const { return sibling(timers_); }
triggerControl* monsterIconUI::trigger() const { return sibling(trigger_); }
monsterExtraFunc* monsterIconUI::extra() const { return sibling(extra_); }

bool monsterIconUI::haveBuff(std::string_view buffName) const {
    auto* b = buffs();
    return b && b->haveBuff(buffName);
}

void monsterIconUI::attrTextPlayAnimation(std::string_view attr) {
    for (auto stat : kPoppingStats)
        if (stat == attr) {
            attrList.emplace_back(attr);
            clockList.push_back(0.f);
            return;
        }
}

void monsterIconUI::update() {
    if (removeClock >= 0.f) {
        removeClock = std::max(removeClock - engine::Time::deltaTime(), 0.f);
        if (removeClock <= 0.f && projectilesInFlight <= 0) {
            removeClock = -1.f;
            engine::GameObject::destroy(gameObject());
        }
    }
    for (size_t i = clockList.size(); i-- > 0;) {
        if (clockList[i] >= animationTime) {
            clockList.erase(clockList.begin() + static_cast<std::ptrdiff_t>(i));
            attrList.erase(attrList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            clockList[i] += engine::Time::deltaTime();
        }
    }
}

void monsterIconUI::beHit() {
    if (isDying) return;
    engine::GameObject* obj = gameObject();
    scaleTween.kill();
    // One tween there and back: a bounce on every hit must stay cheap.
    transform().setLocalScale(1.f);
    scaleTween = engine::Tweens::scale(obj, 0.75f, 0.1f).setLoops(2, engine::LoopType::yoyo);
}

void monsterIconUI::destroySelf() {
    isDying = true;
    // Its tips close with it; the tip component takes no more input.
    if (auto* tips = extra()) tips->setEnabled(false);
    engine::GameObject* obj = gameObject();
    scaleTween.kill();
    scaleTween = engine::Tweens::scale(obj, 0.f, 0.2f);
    removeClock = 0.9f;  // and later still while one of its projectiles flies
}

void monsterIconUI::ghostAppear() {
    if (!(character && character->dieState.InBattle() == "重生")) {
        engine::GameObject* parent = gameObject()->parent();
        engine::GameObject* g = ghost ? ghost(parent) : plainGhost(parent);
        if (g) {
            engine::Vec3 at = transform().localPosition();
            g->transform().setLocalPosition({at.x, at.y + 400.f, at.z});
            if (engine::GameObject* body = g->child(0)) {
                engine::Tweens::localMoveY(body, 150.f, 0.8f).setSnapping();
                if (auto* picture = body->getComponent<engine::Image>()) engine::Tweens::fade(picture, 0.f, 0.8f);
            }
            engine::GameObject::destroy(g, 0.8f);
        }
    }
    if (character) musicControl::voice(character->dieVoice.str());
}

void monsterIconUI::onDestroy() {
    if (!character || character->isBoss) return;
    character->clearTempAttr();
    character->freshCurrentAttr(false);
}

}  // namespace game
