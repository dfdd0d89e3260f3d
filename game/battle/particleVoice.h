#pragma once
// The sound of a visual effect: when the effect is made, its own sound source plays at the
// sound volume of the settings.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class particleVoice : public engine::Component {
public:
    engine::Ref<engine::AudioSource> au;

    // Gives an effect object its voice when it carries a sound source; nothing otherwise.
    static void attach(engine::GameObject* effect);
    void start() override;
};

}  // namespace game
