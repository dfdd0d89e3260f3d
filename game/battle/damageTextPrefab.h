#pragma once
// One floating combat text: a number or message with an optional background picture that plays
// its kind's keyframe clip and sound and removes itself once its lifetime (1 s, 2 s for white
// messages) has passed on frame time. The clips move a child "body", so the text keeps the
// place it was given.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/fx/AnimationClip.h"
#include "game/battle/textColor.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class damageTextPrefab : public engine::Component {
public:
    // The four clips, set with the template.
    engine::AnimationClip damage, energy, addShield, thornyDamage;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> damageBG;  // background picture; hidden at creation
    textColor kind = textColor::red;  // the kind it was started as
    engine::Vec2 anchor{};            // the spot over its target it was raised at, before any spread

    // The text template: a text object under `parent`.
    static engine::GameObject* create(engine::GameObject* parent);
    // The clip each kind plays.
    static const char* clipOf(textColor color);
    // The sound each kind plays; null for none.
    static const char* soundOf(textColor color);

    // Takes the animator; hides the background.
    void awake() override;
    // Shows the background picture, or hides it for an empty path.
    void setBackground(const std::string& picture);
    // Plays the kind's clip and sound, sets its lifetime and starts it.
    void playAnimation(textColor color);
    // Seconds it has been shown.
    float age() const { return clock; }
    float lifetime() const { return duration; }
    void update() override;

private:
    bool startDestroy = false;
    float clock = 0.f;
    float duration = 1.f;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
