#pragma once
// A sound source on an object: one clip by logical path, a volume and a loop flag. Playing takes
// a mixer channel until the sound ends; the sound stops when the source is disabled or
// destroyed. A missing clip plays nothing and has length 0.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    bool loop = false;  // read when play() starts the sound

    // Sets the clip ("voice/战斗-抽牌"); a different clip stops the sound playing now.
    void setClip(const std::string& logical);
    const std::string& clip() const { return clip_; }
    // Volume 0..1 (clamped); applies to the sound playing now as well.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Starts the clip from the beginning, stopping any sound this source was playing.
    void play();
    void stop();
    bool isPlaying() const { return Audio::isPlaying(voice_); }
    // Length of the clip in seconds; 0 when there is no clip.
    float clipLength() const { return Audio::clipLength(clip_); }

    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    std::string clip_;
    float volume_ = 1.f;
    Voice voice_;
};

}  // namespace engine
