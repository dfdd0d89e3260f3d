#pragma once
// The music player that lives for the whole process: the first copy survives every scene change
// and a later copy removes itself. It plays the game's one-shot sounds by name at the sound
// volume (main volume x sound volume of the stored settings).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class musicControl : public engine::Component {
public:
    static inline engine::Ref<musicControl> instance;

    float voiceVolume = 1.f;  // the sound volume, 0 to 1

    // Keeps the first player (surviving scene changes) and removes any later copy.
    void awake() override;
    // Takes the sound volume from the stored settings.
    void start() override;
    void onDestroy() override;

    // Plays "voice/" + voiceName once at the sound volume; a missing clip plays nothing.
    void playVoice(std::string_view voiceName);
    // Plays a sound through the player when there is one.
    static void voice(std::string_view voiceName);
    // Recomputes the sound volume from the stored settings.
    void applyVolume();
};

}  // namespace game
