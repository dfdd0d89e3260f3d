#pragma once
// The mixer behind Audio: SDL2_mixer for real output, or the recording null backend for
// headless runs and tests. Audio owns the channel table and asks the backend to play on a given
// channel, so channel bookkeeping is the same whichever backend is in use.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

enum class ClipKind { sound, music };

// Decoded data of one clip as a backend keeps it (a mixer chunk, a music stream).
class ClipData {
public:
    virtual ~ClipData() = default;
    float length = 0.f;  // seconds; 0 when the backend cannot tell
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the output; false (logged) when the device cannot be opened.
    virtual bool open() { return true; }
    virtual void close() {}

    // Decodes a file as a sound (whole, for channels) or as music (streamed); null when it
    // cannot be read. `error` receives the reason.
    virtual std::unique_ptr<ClipData> load(const std::filesystem::path& file, ClipKind kind, std::string& error) = 0;

    // Number of mixing channels; growing asks for `count` and returns how many there are now.
    virtual int channelCount() const = 0;
    virtual int allocateChannels(int count) = 0;

    // Plays a sound clip on one channel at volume 0..1; false when the mixer refuses.
    virtual bool playSound(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual bool isChannelPlaying(int channel) const = 0;
    virtual void setChannelVolume(int channel, float volume) = 0;
    virtual void stopChannel(int channel) = 0;

    // The one music stream.
    virtual bool playMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void stopMusic() = 0;

    // A play request whose clip was not found: it stays silent.
    virtual void missingClip(ClipKind, const std::string& /*logical*/, float /*volume*/) {}
};

}  // namespace engine
