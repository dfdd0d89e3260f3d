/*
 * Raises floating texts over characters and shakes the camera on heavy hits. createText finds a
 * spot above the target, asks spreadOf for a sideways shift, then fills in and starts a
 * damageTextPrefab. The texts on the layer are themselves the record of what was raised recently:
 * spreadOf and clearMessages both go through its children instead of keeping a list. The static
 * calls work through `instance` and do nothing when there is none.
 */
#include "game/battle/damageTextUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/battle/damageTextPrefab.h"

namespace game {

// The panel is looked up by name on first use and again whenever the stored reference is empty.
// The result can be null, in which case createText puts the text under the target's own parent.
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
        // Both reds and both oranges are drawn in red; their background pictures and clips tell
        // them apart.
        default: return red;
    }
}

const std::string& damageTextUI::backgroundOf(textColor c) const {
    // The function returns a reference, so the empty path has to outlive the call.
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
    // The spot lies 200 units above the target in its parent's space. It is converted to world
    // space because the text usually hangs under a different parent.
    engine::Vec2 local{at.x, at.y + 200.f};
    engine::Vec2 world = target->parent() ? target->parent()->transform().localToWorld(local) : local;
    engine::GameObject* parent = layer() ? layer() : target->parent();
    // Measured before the new text exists, so the text does not count itself as a neighbour.
    const float spread = color == textColor::white ? 0.f : spreadOf(parent, world);
    engine::GameObject* obj = textPrefab ? textPrefab(parent) : damageTextPrefab::create(parent);
    if (!obj) return nullptr;
    obj->transform().setWorldPosition({world.x + spread, world.y, 0.f});
    auto* floating = obj->getComponent<damageTextPrefab>();
    // The anchor leaves out the spread. Later texts over the same target then compare equal to
    // this one even though it was shifted aside.
    if (floating) floating->anchor = world;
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

float damageTextUI::spreadOf(engine::GameObject* layer, engine::Vec2 spot) {
    // Numbers raised over one spot within a moment of each other (a volley, a heal with armour)
    // stand side by side, so each hit is read, not one number over the others.
    constexpr float moment = 0.45f, step = 80.f, edge = engine::Canvas::kWidth / 2 - 60.f;
    // Counts the non-white texts younger than `moment` whose anchor is within 40 units of the spot
    // on both axes.
    int young = 0;
    if (layer)
        for (const auto& child : layer->children()) {
            auto* other = child ? child->getComponent<damageTextPrefab>() : nullptr;
            if (!other || other->kind == textColor::white || other->age() >= moment) continue;
            if (std::abs(other->anchor.x - spot.x) < 40.f && std::abs(other->anchor.y - spot.y) < 40.f) ++young;
        }
    if (young == 0) return 0.f;
    // Right, left, further right, further left, ...
    const float far = step * static_cast<float>((young + 1) / 2);
    // One young neighbour gives 80, two give -80, three 160 and four -160.
    float x = young % 2 == 1 ? far : -far;
    // A shift that would pass the screen edge is mirrored to the other side, where it may share a
    // place with an earlier number.
    if (std::abs(spot.x + x) > edge) x = -x;
    return x;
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

// Up to 50 damage there is no shake, from 51 to 200 the strength is 5, and above that 20.
void damageTextUI::bossBeHit(int32_t damageValue) {
    if (damageValue <= 50) return;
    engine::GameObject* camera = engine::GameObject::find("shakeCamera");
    if (!camera) return;
    float strength = damageValue <= 200 ? 5.f : 20.f;
    // Stops a shake still running, so that two do not move the camera at once. The new sequence
    // ends by moving the camera to its local origin, which also removes an offset left by the
    // stopped one.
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
