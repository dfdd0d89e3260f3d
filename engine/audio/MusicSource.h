#pragma once
// The source of the one music stream: a clip by logical path ("voice/bgm/主界面"), a volume and
// a loop flag (on by default). Whichever music source plays last owns the stream; the others
// read as not playing. The music stops when its source is destroyed.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class MusicSource : public Component {
public:
    bool loop = true;  // read when play() starts the stream

    // Sets the track; a different track stops the music this source is playing.
    void setClip(const std::string& logical);
    const std::string& clip() const { return clip_; }
    // Volume 0..1 (clamped); applies at once when this source owns the stream.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // Starts the track from the beginning; a missing track makes the music fall silent.
    void play();
    void stop();
    bool isPlaying() const;
    // Length of the track in seconds; 0 when missing or when the mixer cannot tell.
    float clipLength() const;

    void onDestroy() override { stop(); }

private:
    std::string clip_;
    float volume_ = 1.f;
    uint64_t ticket_ = 0;
};

}  // namespace engine
