/*
 * Drives the shared music stream and remembers the ticket of its own last start, so that stopping
 * it or changing its volume does not touch music another source has started since.
 */
#include "engine/audio/MusicSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void MusicSource::setClip(const std::string& logical) {
    if (logical == clip_) return;
    stop();
    clip_ = logical;
}

void MusicSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (ticket_ != 0 && Audio::isMusicPlaying(ticket_)) Audio::setMusicVolume(volume_);
}

// A failed start returns 0, which leaves this source owning nothing.
void MusicSource::play() { ticket_ = Audio::playMusic(clip_, volume_, loop); }

void MusicSource::stop() {
    // A source that never started owns no music; ticket 0 would stop whoever's is playing.
    if (ticket_ != 0) Audio::stopMusic(ticket_);
    ticket_ = 0;
}

bool MusicSource::isPlaying() const { return ticket_ != 0 && Audio::isMusicPlaying(ticket_); }

float MusicSource::clipLength() const {
    auto clip = AudioClip::load(clip_, ClipKind::music);
    return clip ? clip->length() : 0.f;
}

}  // namespace engine
