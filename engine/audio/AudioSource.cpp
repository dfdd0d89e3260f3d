/*
 * Keeps one Voice per source and stops it before starting another, so replaying a source does not
 * layer its sounds; the stored volume carries over to the next play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::setClip(const std::string& logical) {
    if (logical == clip_) return;
    stop();
    clip_ = logical;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    Audio::setVolume(voice_, volume_);
}

void AudioSource::play() {
    stop();
    voice_ = Audio::play(clip_, volume_, loop);
}

void AudioSource::stop() {
    Audio::stop(voice_);
    voice_ = {};
}

}  // namespace engine
