/*
 * Turns play, stop and volume requests into calls on the one backend held in State, and keeps a
 * table of which sound holds which mixer channel. A sound request loads its clip, takes a free
 * channel, starts playback and returns the channel with a fresh serial; later calls act only while
 * that serial still matches the table. Music works the same way with a ticket. Channels of
 * finished sounds come back through update() or when a new sound finds none free. The state has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// serial 0 marks a free channel; the clip is held until the channel is given back so the
// mixer never plays freed data.
struct Channel {
    uint64_t serial = 0;
    std::shared_ptr<AudioClip> clip;
};

// Entry i of channels describes the backend's channel i, so the two must agree in size. Sounds and
// music draw on the same nextSerial, which starts at 1 and is not rewound by reset or shutdown, so
// an old Voice or ticket cannot match a later start.
struct State {
    std::unique_ptr<AudioBackend> backend;
    bool isNull = true;
    std::vector<Channel> channels;
    uint64_t nextSerial = 1;
    std::shared_ptr<AudioClip> music;
    uint64_t musicTicket = 0;
};

State& state() {
    static State s;
    return s;
}

// A negative count becomes 0, since the cast to size_t would turn it into a huge size.
void syncChannelTable() {
    State& s = state();
    s.channels.resize(static_cast<size_t>(std::max(0, s.backend->channelCount())));
}

void useNullBackend() {
    State& s = state();
    s.backend = std::make_unique<NullAudioBackend>();
    s.isNull = true;
    s.backend->open();
    syncChannelTable();
}

// Changes the table only; a channel still sounding must be stopped first, because this may drop
// the last reference to its clip.
void release(int ch) {
    auto& c = state().channels[static_cast<size_t>(ch)];
    c.serial = 0;
    c.clip.reset();
}

void reapFinished() {
    State& s = state();
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i].serial != 0 && !s.backend->isChannelPlaying(static_cast<int>(i))) release(static_cast<int>(i));
}

int findFree() {
    auto& chs = state().channels;
    for (size_t i = 0; i < chs.size(); ++i)
        if (chs[i].serial == 0) return static_cast<int>(i);
    return -1;
}

// A free channel: reuse one, reclaim a finished one, or grow the table.
int acquireChannel() {
    if (int ch = findFree(); ch >= 0) return ch;
    // Sounds may have ended since the last update().
    reapFinished();
    if (int ch = findFree(); ch >= 0) return ch;
    State& s = state();
    int had = static_cast<int>(s.channels.size());
    // Doubles the table: 8 busy channels ask for 16, and an empty table asks for 8.
    int want = std::max(Audio::kInitialChannels, had * 2);
    s.backend->allocateChannels(want);
    syncChannelTable();
    if (static_cast<int>(s.channels.size()) <= had) {
        Log::warnOnce("audio:channels", "the mixer cannot add channels; a sound is dropped");
        return -1;
    }
    // The old entries were all busy, so the first new one is free: index 8 after growing from 8 to
    // 16.
    return had;
}

// The bounds check comes first because shutdown empties the table. A true result also means a
// backend exists, which the callers rely on. If channel 2 was given out with serial 5 and later
// with 9, the voice {2, 5} no longer owns it.
bool owns(Voice v) {
    auto& chs = state().channels;
    return v.channel >= 0 && static_cast<size_t>(v.channel) < chs.size() &&
           chs[static_cast<size_t>(v.channel)].serial == v.serial && v.serial != 0;
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

void stopEverything() {
    State& s = state();
    if (!s.backend) return;
    for (size_t i = 0; i < s.channels.size(); ++i)
        if (s.channels[i].serial != 0) {
            s.backend->stopChannel(static_cast<int>(i));
            release(static_cast<int>(i));
        }
    if (s.music) s.backend->stopMusic();
    s.music.reset();
    s.musicTicket = 0;
}

}  // namespace

bool Audio::init(bool useNull) {
    shutdown();
    if (useNull) {
        useNullBackend();
        return true;
    }
    auto mixer = std::make_unique<SdlMixerBackend>();
    if (!mixer->open()) {
        useNullBackend();
        return false;
    }
    State& s = state();
    s.backend = std::move(mixer);
    s.isNull = false;
    syncChannelTable();
    return true;
}

void Audio::update() {
    if (state().backend) reapFinished();
}

void Audio::shutdown() {
    State& s = state();
    if (!s.backend) return;
    stopEverything();
    // Decoded chunks belong to the backend: free them before it closes.
    AudioClip::clearCache();
    s.backend->close();
    s.backend.reset();
    s.channels.clear();
}

void Audio::reset() {
    stopEverything();
    AudioClip::clearCache();
    // Cleared last, so the stops made above do not stay in the record.
    if (auto* r = recorder()) r->clearCalls();
}

AudioBackend& Audio::backend() {
    if (!state().backend) useNullBackend();
    return *state().backend;
}

NullAudioBackend* Audio::recorder() {
    State& s = state();
    return s.backend && s.isNull ? static_cast<NullAudioBackend*>(s.backend.get()) : nullptr;
}

Voice Audio::play(const std::string& logical, float volume, bool loop) {
    backend();
    volume = clamp01(volume);
    auto clip = AudioClip::load(logical, ClipKind::sound);
    if (!clip) {
        backend().missingClip(ClipKind::sound, logical, volume);
        return {};
    }
    int ch = acquireChannel();
    if (ch < 0) return {};
    State& s = state();
    // On refusal the entry keeps serial 0, so the channel stays free for the next sound.
    if (!s.backend->playSound(ch, *clip, volume, loop)) return {};
    auto& c = s.channels[static_cast<size_t>(ch)];
    c.serial = s.nextSerial++;
    c.clip = clip;
    return {ch, c.serial};
}

// A finished sound keeps its serial until it is reaped, so the backend is asked too.
bool Audio::isPlaying(Voice v) { return owns(v) && state().backend->isChannelPlaying(v.channel); }

void Audio::setVolume(Voice v, float volume) {
    if (owns(v)) state().backend->setChannelVolume(v.channel, clamp01(volume));
}

void Audio::stop(Voice v) {
    if (!owns(v)) return;
    state().backend->stopChannel(v.channel);
    release(v.channel);
}

float Audio::clipLength(const std::string& logical) {
    auto clip = AudioClip::load(logical, ClipKind::sound);
    return clip ? clip->length() : 0.f;
}

uint64_t Audio::playMusic(const std::string& logical, float volume, bool loop) {
    backend();
    volume = clamp01(volume);
    State& s = state();
    auto clip = AudioClip::load(logical, ClipKind::music);
    if (!clip) {
        backend().missingClip(ClipKind::music, logical, volume);
        stopMusic();
        return 0;
    }
    if (!s.backend->playMusic(*clip, volume, loop)) {
        stopMusic();
        return 0;
    }
    // The previous stream is replaced by the mixer; keep its data until now.
    s.music = clip;
    s.musicTicket = s.nextSerial++;
    return s.musicTicket;
}

bool Audio::isMusicPlaying(uint64_t ticket) {
    State& s = state();
    // Once ticket 4 has been replaced by 7, asking for 4 gives false, while 0 or 7 goes on to ask
    // the backend.
    if (!s.music || (ticket != 0 && ticket != s.musicTicket)) return false;
    return s.backend->isMusicPlaying();
}

void Audio::setMusicVolume(float volume) { backend().setMusicVolume(clamp01(volume)); }

void Audio::stopMusic(uint64_t ticket) {
    State& s = state();
    if (!s.music || (ticket != 0 && ticket != s.musicTicket)) return;
    s.backend->stopMusic();
    s.music.reset();
    s.musicTicket = 0;
}

std::string Audio::musicPath() { return state().music ? state().music->path() : std::string(); }

int Audio::channelCount() { return backend().channelCount(); }

int Audio::busyChannelCount() {
    backend();
    auto& chs = state().channels;
    return static_cast<int>(std::count_if(chs.begin(), chs.end(), [](const Channel& c) { return c.serial != 0; }));
}

}  // namespace engine
