/*
 * Builds a floating combat text and runs its short life. create assembles the object tree and
 * defines the clips, and awake registers them with the animator on "body". The text then stays
 * idle until playAnimation picks clip, sound and lifetime from the colour; from there update
 * counts frame time and destroys the whole object. The colour thus serves as the kind of event,
 * not just as a tint.
 */
#include "game/battle/damageTextPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

using engine::AnimProperty;

engine::AnimationClip clip(const char* name) {
    engine::AnimationClip c;
    c.name = name;
    return c;
}

}  // namespace

// Green, blue and white share the default clip. The names returned must equal those given to the
// clips in create, since play looks them up by name.
const char* damageTextPrefab::clipOf(textColor color) {
    switch (color) {
        case textColor::red:
        case textColor::red2: return "damage";
        case textColor::orange:
        case textColor::orange2: return "thornyDamage";
        case textColor::grey: return "addShield";
        default: return "energy";
    }
}

// orange2 has the same clip as orange but is silent here, as are green, blue and white.
const char* damageTextPrefab::soundOf(textColor color) {
    switch (color) {
        case textColor::red: return "战斗-伤害";
        case textColor::red2: return "战斗-格挡";
        case textColor::orange: return "战斗-反伤";
        case textColor::grey: return "战斗-加护甲";
        default: return nullptr;
    }
}

engine::GameObject* damageTextPrefab::create(engine::GameObject* parent) {
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create("damageText", parent);
    obj->transform().setSize(300, 80);
    auto* body = engine::GameObject::create("body", obj);
    body->transform().setSize(300, 80);
    auto* bg = engine::GameObject::create("damageBG", body);
    bg->transform().setSize(120, 120);
    // Neither the picture nor the label is a raycast target, so a text floating over a character
    // does not catch the taps meant for what lies beneath.
    bg->addComponent<engine::Image>()->raycastTarget = false;
    auto* label = engine::GameObject::create("text", body);
    label->transform().setSize(300, 80);
    auto* t = label->addComponent<engine::Text>();
    t->setFontSize(40);
    t->setBold(true);
    // Numbers rise over hit effects, their own backing picture and the characters: a dark rim keeps
    // them readable on any of those.
    t->setOutline(3.f);
    t->raycastTarget = false;
    body->addComponent<engine::Animator>();

    // awake reads damageBG and the four clips, so everything assigned below must be in place
    // before it runs.
    auto* self = obj->addComponent<damageTextPrefab>();
    self->text = t->ref<engine::Text>();
    self->damageBG = bg->ref();
    // A hit: a hard pop with a shake, then a short rise.
    self->damage = clip("damage")
                       .track(AnimProperty::scale, {{0.f, 1.8f}, {0.12f, 1.f}})
                       .track(AnimProperty::positionX, {{0.f, 0.f}, {0.04f, -10.f}, {0.08f, 10.f}, {0.12f, 0.f}})
                       .track(AnimProperty::positionY, {{0.f, 0.f}, {0.12f, 10.f}, {1.f, 70.f}});
    // Healing, energy and messages: a soft rise.
    self->energy = clip("energy")
                       .track(AnimProperty::scale, {{0.f, 0.6f}, {0.15f, 1.f}})
                       .track(AnimProperty::positionY, {{0.f, 0.f}, {1.f, 90.f}});
    // Armour: grows in with an overshoot and settles.
    self->addShield = clip("addShield")
                          .track(AnimProperty::scale, {{0.f, 0.4f}, {0.15f, 1.25f}, {0.3f, 1.f}})
                          .track(AnimProperty::positionY, {{0.f, 0.f}, {1.f, 50.f}});
    // Returned damage and damage over time: a tilted pop that straightens as it rises.
    self->thornyDamage = clip("thornyDamage")
                             .track(AnimProperty::scale, {{0.f, 1.5f}, {0.2f, 1.f}})
                             .track(AnimProperty::rotation, {{0.f, -15.f}, {0.2f, 0.f}})
                             .track(AnimProperty::positionY, {{0.f, 0.f}, {1.f, 60.f}});
    return obj;
}

void damageTextPrefab::awake() {
    if (auto* bg = damageBG.get()) bg->setActive(false);
    if (auto* body = gameObject()->findChild("body")) {
        if (auto* a = body->getComponent<engine::Animator>()) {
            // Clips without a name are skipped, so a template may define only some of the four.
            for (const auto* c : {&damage, &energy, &addShield, &thornyDamage})
                if (!c->name.empty()) a->addClip(*c);
            animator = a->ref<engine::Animator>();
        }
    }
}

// An empty path only hides the picture and leaves its last sprite in place. A template without a
// background object is accepted and nothing happens.
void damageTextPrefab::setBackground(const std::string& picture) {
    auto* bg = damageBG.get();
    if (!bg) return;
    bg->setActive(!picture.empty());
    if (auto* img = bg->getComponent<engine::Image>(); img && !picture.empty()) img->setSprite(picture);
}

void damageTextPrefab::playAnimation(textColor color) {
    // damageTextUI reads the kind later, to leave white messages out of the side-by-side placement
    // and to find the ones to clear.
    kind = color;
    if (auto* a = animator.get()) a->play(clipOf(color));
    if (const char* sound = soundOf(color)) musicControl::voice(sound);
    duration = color == textColor::white ? 2.f : 1.f;
    // Resetting the clock gives a text that is started again its full lifetime.
    clock = 0.f;
    startDestroy = true;
}

void damageTextPrefab::update() {
    // A text that was never started does not age, so it stays until something else destroys it.
    if (!startDestroy) return;
    clock += engine::Time::deltaTime();
    // The comparison is strict: with a lifetime of 1 s and frames of 0.25 s, the clock reads
    // exactly 1 after four frames and the text goes on the fifth.
    if (clock > duration) {
        startDestroy = false;
        engine::GameObject::destroy(gameObject());
    }
}

}  // namespace game
