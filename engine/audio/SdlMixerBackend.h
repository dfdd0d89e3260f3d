#pragma once
// Real audio output through SDL2_mixer: sounds are decoded whole into Mix_Chunks and played on
// mixer channels; music is one Mix_Music stream.
#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    ~SdlMixerBackend() override;

    bool open() override;
    void close() override;
    std::unique_ptr<ClipData> load(const std::filesystem::path& file, ClipKind kind, std::string& error) override;
    int channelCount() const override;
    int allocateChannels(int count) override;
    bool playSound(int channel, const AudioClip& clip, float volume, bool loop) override;
    bool isChannelPlaying(int channel) const override;
    void setChannelVolume(int channel, float volume) override;
    void stopChannel(int channel) override;
    bool playMusic(const AudioClip& clip, float volume, bool loop) override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    void stopMusic() override;

private:
    bool open_ = false;
    bool startedSubsystem_ = false;
};

}  // namespace engine
