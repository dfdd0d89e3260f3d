#include "game/views/musicControl.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "game/data/systemSetting.h"

namespace game {

void musicControl::awake() {
    if (instance && instance.get() != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance = ref<musicControl>();
    gameObject()->markSurvivor();
    applyVolume();
}

void musicControl::start() { applyVolume(); }

void musicControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void musicControl::applyVolume() {
    voiceVolume = static_cast<float>(systemSetting::mainVolume) / 100.f * static_cast<float>(systemSetting::voiceVolume) / 100.f;
}

void musicControl::playVoice(std::string_view voiceName) {
    engine::Audio::playOneShot("voice/" + std::string(voiceName), voiceVolume);
}

void musicControl::voice(std::string_view voiceName) {
    if (auto* player = instance.get()) player->playVoice(voiceName);
}

}  // namespace game
