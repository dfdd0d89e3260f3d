#pragma once
// One floating combat text: a number or message that rises, plays the sound of its kind and
// removes itself once its lifetime (1 s, 2 s for white messages) has passed on frame time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/textColor.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class damageTextPrefab : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    textColor kind = textColor::red;  // the kind it was started as

    // The text template: a text object under `parent`.
    static engine::GameObject* create(engine::GameObject* parent);

    // Plays the kind's sound, sets its lifetime and starts it rising.
    void playAnimation(textColor color);
    // Seconds it has been shown.
    float age() const { return clock; }
    float lifetime() const { return duration; }

    void update() override;

private:
    bool startDestroy = false;
    float clock = 0.f;
    float duration = 1.f;
};

}  // namespace game
