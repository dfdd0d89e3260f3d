/*
 * Imitates a mixer with a table of start times, lengths and volumes instead of sound output.
 * Playing fills an entry and records the call; whether it is still playing is worked out on demand
 * from the realtime clock, so nothing has to tick. Loaded clips carry only a length taken from the
 * file. Channel calls with an index outside the table change nothing and leave no record.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend() : channels_(static_cast<size_t>(Audio::kInitialChannels)) {}

std::unique_ptr<ClipData> NullAudioBackend::load(const std::filesystem::path& file, ClipKind, std::string& error) {
    auto seconds = AudioFileInfo::durationSeconds(file);
    if (!seconds) {
        error = "not a readable WAV, Ogg or MP3 file";
        return nullptr;
    }
    auto data = std::make_unique<ClipData>();
    data->length = static_cast<float>(*seconds);
    return data;
}

int NullAudioBackend::allocateChannels(int count) {
    // A count of 0 or less leaves the table as it is, yet the call is still recorded with the
    // resulting count.
    if (count > 0) channels_.resize(static_cast<size_t>(count));
    AudioCall c;
    c.op = AudioCall::Op::allocateChannels;
    c.channel = channelCount();
    record(c);
    return channelCount();
}

// A 2 second clip started at 10.0 plays until the clock reaches 12.0. With no known length, a
// channel reads as finished at once so that it can be reclaimed, while music lasts until it is
// stopped.
bool NullAudioBackend::stillPlaying(const Playing& p, bool untilStoppedWhenUnknown) const {
    if (!p.active) return false;
    if (p.loop) return true;
    if (p.length <= 0.f) return untilStoppedWhenUnknown;
    return Time::realtimeSinceStartup() - p.start < static_cast<double>(p.length);
}

bool NullAudioBackend::playSound(int channel, const AudioClip& clip, float volume, bool loop) {
    if (channel < 0 || channel >= channelCount()) return false;
    // The length is copied, so the entry does not need the clip afterwards.
    channels_[static_cast<size_t>(channel)] = {true, loop, Time::realtimeSinceStartup(), clip.length(), volume};
    record({AudioCall::Op::playSound, clip.path(), volume, loop, channel, false});
    return true;
}

bool NullAudioBackend::isChannelPlaying(int channel) const {
    if (channel < 0 || channel >= channelCount()) return false;
    return stillPlaying(channels_[static_cast<size_t>(channel)], false);
}

void NullAudioBackend::setChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= channelCount()) return;
    channels_[static_cast<size_t>(channel)].volume = volume;
    AudioCall c;
    c.op = AudioCall::Op::soundVolume;
    c.volume = volume;
    c.channel = channel;
    record(c);
}

void NullAudioBackend::stopChannel(int channel) {
    if (channel < 0 || channel >= channelCount()) return;
    // Only the flag changes, so channelVolume still returns the last volume.
    channels_[static_cast<size_t>(channel)].active = false;
    AudioCall c;
    c.op = AudioCall::Op::stopSound;
    c.channel = channel;
    record(c);
}

bool NullAudioBackend::playMusic(const AudioClip& clip, float volume, bool loop) {
    music_ = {true, loop, Time::realtimeSinceStartup(), clip.length(), volume};
    record({AudioCall::Op::playMusic, clip.path(), volume, loop, -1, false});
    return true;
}

bool NullAudioBackend::isMusicPlaying() const { return stillPlaying(music_, true); }

void NullAudioBackend::setMusicVolume(float volume) {
    music_.volume = volume;
    AudioCall c;
    c.op = AudioCall::Op::musicVolume;
    c.volume = volume;
    record(c);
}

void NullAudioBackend::stopMusic() {
    music_.active = false;
    AudioCall c;
    c.op = AudioCall::Op::stopMusic;
    record(c);
}

void NullAudioBackend::missingClip(ClipKind kind, const std::string& logical, float volume) {
    // Channel stays -1 and loop stays false whatever was asked for; the missing flag tells this
    // record from a real play.
    AudioCall c;
    c.op = kind == ClipKind::music ? AudioCall::Op::playMusic : AudioCall::Op::playSound;
    c.path = logical;
    c.volume = volume;
    c.missing = true;
    record(c);
}

std::vector<AudioCall> NullAudioBackend::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    for (auto& c : calls_)
        if (c.op == op) out.push_back(c);
    return out;
}

float NullAudioBackend::channelVolume(int channel) const {
    if (channel < 0 || channel >= channelCount()) return 0.f;
    return channels_[static_cast<size_t>(channel)].volume;
}

}  // namespace engine
