#include "game/battle/damageTextPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const char* soundOf(textColor c) {
    switch (c) {
        case textColor::red: return "战斗-伤害";
        case textColor::red2: return "战斗-格挡";
        case textColor::orange: return "战斗-反伤";
        case textColor::grey: return "战斗-加护甲";
        default: return nullptr;
    }
}

}  // namespace

engine::GameObject* damageTextPrefab::create(engine::GameObject* parent) {
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create("damageText", parent);
    obj->transform().setSize(300, 80);
    auto* t = obj->addComponent<engine::Text>();
    t->setFontSize(40);
    t->setBold(true);
    t->raycastTarget = false;
    auto* self = obj->addComponent<damageTextPrefab>();
    self->text = t->ref<engine::Text>();
    return obj;
}

void damageTextPrefab::playAnimation(textColor color) {
    kind = color;
    if (const char* sound = soundOf(color)) musicControl::voice(sound);
    duration = color == textColor::white ? 2.f : 1.f;
    clock = 0.f;
    startDestroy = true;
    engine::GameObject* obj = gameObject();
    engine::Tweens::localMoveY(obj, transform().localPosition().y + 80.f, duration);
}

void damageTextPrefab::update() {
    if (!startDestroy) return;
    clock += engine::Time::deltaTime();
    if (clock > duration) {
        startDestroy = false;
        engine::GameObject::destroy(gameObject());
    }
}

}  // namespace game
