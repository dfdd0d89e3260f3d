/*
 * Plays clips through SDL_mixer. open() brings up the SDL audio subsystem if needed and then the
 * mixer; load() decodes files into chunks or music objects, which the play methods get back from
 * the clip. open_ guards loading, playback and channel calls, so on a closed backend they do
 * nothing or report failure. Clip data must be destroyed before close(), because its destructors
 * call into the mixer.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Owns the chunk; the pointer stays null when loading fails, so the destructor checks it.
struct ChunkData : ClipData {
    Mix_Chunk* chunk = nullptr;
    ~ChunkData() override {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct MusicData : ClipData {
    Mix_Music* music = nullptr;
    ~MusicData() override {
        if (music) Mix_FreeMusic(music);
    }
};

// Rounds to the nearest step: 0.3 of 128 is 38.4, which becomes 38.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// The cast accepts both char and char8_t, since u8string() returns a different type from C++20 on.
std::string utf8(const std::filesystem::path& p) {
    auto s = p.u8string();
    return {reinterpret_cast<const char*>(s.data()), s.size()};
}

// Seconds of decoded sample data at the device's format.
float chunkSeconds(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0.f;
    // Loading converts the samples to the device format, so the file's own rate does not matter
    // here. At 44100 Hz in 16-bit stereo a frame is 4 bytes, and 352800 bytes last 2 seconds.
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frameBytes <= 0) return 0.f;
    return static_cast<float>(static_cast<double>(chunk->alen) / frameBytes / freq);
}

}  // namespace

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::open() {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warn(std::string("audio: no audio device: ") + SDL_GetError());
            return false;
        }
        // Remembered so that only a subsystem started here is shut down again; another part of the
        // program may be using it.
        startedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        Log::warn(std::string("audio: cannot open the mixer: ") + Mix_GetError());
        // Undoes the steps above so that a later open() starts from the beginning.
        Mix_Quit();
        if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
        return false;
    }
    Mix_AllocateChannels(Audio::kInitialChannels);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
    open_ = false;
}

std::unique_ptr<ClipData> SdlMixerBackend::load(const std::filesystem::path& file, ClipKind kind, std::string& error) {
    if (!open_) {
        error = "the mixer is closed";
        return nullptr;
    }
    if (kind == ClipKind::music) {
        auto d = std::make_unique<MusicData>();
        d->music = Mix_LoadMUS(utf8(file).c_str());
        if (!d->music) {
            error = Mix_GetError();
            return nullptr;
        }
        double len = Mix_MusicDuration(d->music);
        d->length = len > 0 ? static_cast<float>(len) : 0.f;
        return d;
    }
    auto d = std::make_unique<ChunkData>();
    d->chunk = Mix_LoadWAV(utf8(file).c_str());
    if (!d->chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    d->length = chunkSeconds(d->chunk);
    return d;
}

// Passing -1 asks for the count without changing it.
int SdlMixerBackend::channelCount() const { return open_ ? Mix_AllocateChannels(-1) : 0; }

int SdlMixerBackend::allocateChannels(int count) {
    if (!open_) return 0;
    return Mix_AllocateChannels(count);
}

bool SdlMixerBackend::playSound(int channel, const AudioClip& clip, float volume, bool loop) {
    // Gives null for data of another kind, such as a music stream, and the call is then refused.
    auto* d = dynamic_cast<ChunkData*>(clip.data());
    if (!open_ || !d || !d->chunk) return false;
    // Set before starting, so the sound does not begin at the volume the channel had before.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, d->chunk, loop ? -1 : 0) < 0) {
        Log::warnOnce("audio:play:" + clip.path(), "cannot play \"" + clip.path() + "\": " + Mix_GetError());
        return false;
    }
    return true;
}

bool SdlMixerBackend::isChannelPlaying(int channel) const { return open_ && Mix_Playing(channel) != 0; }

void SdlMixerBackend::setChannelVolume(int channel, float volume) {
    if (open_) Mix_Volume(channel, mixVolume(volume));
}

void SdlMixerBackend::stopChannel(int channel) {
    if (open_) Mix_HaltChannel(channel);
}

bool SdlMixerBackend::playMusic(const AudioClip& clip, float volume, bool loop) {
    auto* d = dynamic_cast<MusicData*>(clip.data());
    if (!open_ || !d || !d->music) return false;
    // For music the number counts plays, so 1 is once; for a channel it counts repeats, so 0 is
    // once.
    if (Mix_PlayMusic(d->music, loop ? -1 : 1) != 0) {
        Log::warnOnce("audio:play:" + clip.path(), "cannot play music \"" + clip.path() + "\": " + Mix_GetError());
        return false;
    }
    // Set only after a successful start, so a refused one leaves the music volume alone.
    Mix_VolumeMusic(mixVolume(volume));
    return true;
}

bool SdlMixerBackend::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlMixerBackend::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixVolume(volume));
}

void SdlMixerBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

}  // namespace engine
