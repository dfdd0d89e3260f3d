#include "game/battle/damageTextUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/battle/damageTextPrefab.h"

namespace game {

engine::GameObject* damageTextUI::layer() {
    if (!attackMonsterPanel)
        if (auto* found = engine::GameObject::find("attackMonsterPanel")) attackMonsterPanel = found->ref();
    return attackMonsterPanel.get();
}

engine::Color damageTextUI::colorOf(textColor c) const {
    switch (c) {
        case textColor::green: return green;
        case textColor::blue: return blue;
        case textColor::grey: return grey;
        case textColor::white: return white;
        default: return red;
    }
}

const std::string& damageTextUI::backgroundOf(textColor c) const {
    static const std::string none;
    switch (c) {
        case textColor::red:
        case textColor::orange2: return damage;
        case textColor::red2: return block;
        case textColor::orange: return thornyDamage;
        case textColor::grey: return shield;
        default: return none;
    }
}

engine::GameObject* damageTextUI::createText(engine::GameObject* target, const std::string& value, textColor color) {
    if (!target) return nullptr;
    engine::Vec3 at = target->transform().localPosition();
    engine::Vec2 local{at.x, at.y + 200.f};
    engine::Vec2 world = target->parent() ? target->parent()->transform().localToWorld(local) : local;
    engine::GameObject* parent = layer() ? layer() : target->parent();
    engine::GameObject* obj = textPrefab ? textPrefab(parent) : damageTextPrefab::create(parent);
    if (!obj) return nullptr;
    obj->transform().setWorldPosition({world.x, world.y, 0.f});
    auto* floating = obj->getComponent<damageTextPrefab>();
    if (auto* t = floating ? floating->text.get() : obj->getComponent<engine::Text>()) {
        t->setText(value);
        t->color = colorOf(color);
        if (color == textColor::white) {
            t->setFontSize(50);
            // Messages stand on one line over the screen centre.
            auto& box = t->gameObject()->transform();
            box.setSize(1200.f, box.size().y);
        }
    }
    if (floating) {
        floating->setBackground(backgroundOf(color));
        floating->playAnimation(color);
    }
    return obj;
}

void damageTextUI::clearMessages() {
    engine::GameObject* texts = layer();
    if (!texts) return;
    for (const auto& child : texts->children()) {
        auto* floating = child ? child->getComponent<damageTextPrefab>() : nullptr;
        if (floating && floating->kind == textColor::white) engine::GameObject::destroy(child.get());
    }
}

void damageTextUI::clearAllMessages() {
    if (auto* ui = instance.get()) ui->clearMessages();
}

void damageTextUI::bossBeHit(int32_t damageValue) {
    if (damageValue <= 50) return;
    engine::GameObject* camera = engine::GameObject::find("shakeCamera");
    if (!camera) return;
    float strength = damageValue <= 200 ? 5.f : 20.f;
    shake.kill();
    shake = engine::Tweens::sequence()
        .append(engine::Tweens::shakePosition(camera, 0.2f, strength, 20, 90.f, false, false))
        .append(engine::Tweens::localMove(camera, {0.f, 0.f, 0.f}, 0.1f))
        .setTarget(camera);
}

void damageTextUI::show(engine::GameObject* target, const std::string& value, textColor color) {
    if (auto* ui = instance.get()) ui->createText(target, value, color);
}

}  // namespace game
