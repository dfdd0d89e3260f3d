#pragma once
// The silent backend of headless runs and tests. It records every call it receives (music and
// sounds with their paths and volumes, stops, volume changes, channel growth, requests for
// missing clips) and keeps a sound "playing" until its clip length has passed on the
// realtime clock, so tests can watch lifetimes. Clip lengths come from the files' headers.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct AudioCall {
    enum class Op { playSound, stopSound, soundVolume, playMusic, stopMusic, musicVolume, allocateChannels };
    Op op = Op::playSound;
    std::string path;      // logical path of the clip (play calls)
    float volume = 0.f;    // play and volume calls
    bool loop = false;     // play calls
    int channel = -1;      // sound calls; the new count for allocateChannels
    bool missing = false;  // the clip was not found, so nothing sounded
};

class NullAudioBackend : public AudioBackend {
public:
    NullAudioBackend();

    std::unique_ptr<ClipData> load(const std::filesystem::path& file, ClipKind kind, std::string& error) override;
    int channelCount() const override { return static_cast<int>(channels_.size()); }
    int allocateChannels(int count) override;
    bool playSound(int channel, const AudioClip& clip, float volume, bool loop) override;
    bool isChannelPlaying(int channel) const override;
    void setChannelVolume(int channel, float volume) override;
    void stopChannel(int channel) override;
    bool playMusic(const AudioClip& clip, float volume, bool loop) override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;
    void missingClip(ClipKind kind, const std::string& logical, float volume) override;

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one kind, oldest first.
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    void clearCalls() { calls_.clear(); }
    // Current volume of a channel's sound, and of the music.
    float channelVolume(int channel) const;
    float musicVolume() const { return music_.volume; }

private:
    struct Playing {
        bool active = false;
        bool loop = false;
        double start = 0;
        float length = 0.f;
        float volume = 0.f;
    };
    bool stillPlaying(const Playing& p, bool untilStoppedWhenUnknown) const;
    // A long headless run keeps only the newest calls, so the record cannot grow without bound.
    void record(AudioCall c) {
        if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
        calls_.push_back(std::move(c));
    }
    static constexpr size_t kMaxCalls = 20000;

    std::vector<Playing> channels_;
    Playing music_;
    std::vector<AudioCall> calls_;
};

}  // namespace engine
