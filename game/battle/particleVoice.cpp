/*
 * Hands an effect's own audio source to a new component, whose start sets the volume before it
 * plays, so the clip is not first heard at another level.
 */
#include "game/battle/particleVoice.h"

#include "engine/core/GameObject.h"
#include "game/views/musicControl.h"

namespace game {

void particleVoice::attach(engine::GameObject* effect) {
    if (!effect) return;
    auto* source = effect->getComponent<engine::AudioSource>();
    if (!source || source->clip().empty()) return;
    effect->addComponent<particleVoice>()->au = source->ref<engine::AudioSource>();
}

void particleVoice::start() {
    auto* source = au.get();
    if (!source) return;
    auto* music = musicControl::instance.get();
    // Full volume when there is no musicControl.
    source->setVolume(music ? music->voiceVolume : 1.f);
    source->play();
}

}  // namespace game
