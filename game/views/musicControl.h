#pragma once
// The music player that lives for the whole process: the first copy survives every scene change
// and a later copy removes itself. It plays one looping track chosen by the active scene's name
// (a track shared by two scenes plays on across the change) and every one-shot sound of the
// game by name at the sound volume. Both volumes come from the three stored settings.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class musicControl : public engine::Component {
public:
    static inline engine::Ref<musicControl> instance;

    engine::Ref<engine::MusicSource> musicPlayer;  // the looping music source
    // Makes one short-lived sound source under the player's object.
    std::function<engine::AudioSource*(engine::GameObject* parent)> voicePlayer;
    float voiceVolume = 1.f;  // the sound volume, 0 to 1

    // Every scene builder calls this: makes the player when there is none yet.
    static void create();
    // The track of a scene ("主界面", ...); empty for a scene without music.
    static std::string trackFor(std::string_view sceneName);

    // Keeps the first player (surviving scene changes) and removes any later copy.
    void awake() override;
    // Takes both volumes from the stored settings.
    void start() override;
    // Follows the active scene; removes sound objects whose clip has ended.
    void update() override;
    void onDestroy() override;

    // Starts the active scene's track unless that track is already playing.
    void playMusic();
    // Stops the music (a battle's result); the next playMusic starts the track again.
    void stopMusic();
    // Plays "voice/" + voiceName once at the sound volume; a missing clip plays nothing.
    void playVoice(std::string_view voiceName);
    // Plays a sound through the player when there is one.
    static void voice(std::string_view voiceName);
    // Recomputes both volumes from the stored settings.
    void applyVolume();
    // Sets the music and sound volumes directly (the settings panel's sliders), 0 to 1.
    void setVolumes(float music, float sound);

    // The track last started; the sound objects still playing (tests).
    const std::string& currentTrack() const { return bgmName; }
    size_t playingVoices() const { return voices.size(); }

private:
    engine::MusicSource* source();

    struct playingVoice {
        engine::Ref<engine::GameObject> obj;
        float remaining = 0.f;  // real seconds until the clip has ended
    };
    std::string currentSceneName;
    std::string bgmName;
    std::vector<playingVoice> voices;
};

}  // namespace game
