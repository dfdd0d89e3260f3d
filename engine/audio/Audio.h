#pragma once
// Audio output: SDL2_mixer, or a null backend that records every call (headless and tests).
// Sounds play on mixer channels allocated on demand (the table grows when every channel is
// busy) and give their channel back once they finish; music is one looping stream. A missing
// clip is silent.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class NullAudioBackend;

// A sound playing on a channel. It reads as stopped once the sound ends or the channel is
// handed to another sound.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    bool empty() const { return channel < 0; }
};

class Audio {
public:
    static constexpr int kInitialChannels = 8;

    // Opens the mixer, or the recording null backend when `useNull` (or the mixer fails).
    // False when the mixer was wanted but could not be opened.
    static bool init(bool useNull);
    // Gives back the channels of finished sounds (once per frame).
    static void update();
    static void shutdown();
    // Stops everything, forgets cached clips and the null backend's record (tests).
    static void reset();

    // The backend in use; a null backend is made on first use when init has not run.
    static AudioBackend& backend();
    // The recording backend when it is the one in use, else null.
    static NullAudioBackend* recorder();

    // Plays the sound clip at a logical path at volume 0..1; empty when the clip is missing.
    static Voice play(const std::string& logical, float volume, bool loop = false);
    // A fire-and-forget sound; its channel is freed when it ends.
    static Voice playOneShot(const std::string& logical, float volume) { return play(logical, volume, false); }
    static bool isPlaying(Voice v);
    static void setVolume(Voice v, float volume);
    static void stop(Voice v);
    // Length in seconds of the sound clip at a logical path; 0 when missing.
    static float clipLength(const std::string& logical);

    // Starts the music stream from the beginning; returns a ticket naming this start, 0 when
    // the clip is missing (the music then falls silent).
    static uint64_t playMusic(const std::string& logical, float volume, bool loop = true);
    // Whether music is playing; with a ticket, only the music that start began.
    static bool isMusicPlaying(uint64_t ticket = 0);
    static void setMusicVolume(float volume);
    // Stops the music; with a ticket, only if that start is still the current music.
    static void stopMusic(uint64_t ticket = 0);
    // Logical path of the current music, empty when none.
    static std::string musicPath();

    static int channelCount();
    // Channels held by sounds not yet given back.
    static int busyChannelCount();
};

}  // namespace engine
