#pragma once
// The three volume settings in percent (main, music, sound), 100 by default. Static state,
// saved in "settingInfo.json", which clearing the save keeps.
#include <cstdint>

#include "game/data/fieldVisit.h"

namespace game {

class systemSetting {
public:
    struct fields {
        int32_t mainVolume = 100;
        int32_t musicVolume = 100;
        int32_t voiceVolume = 100;

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(mainVolume);
            GAME_FIELD(musicVolume);
            GAME_FIELD(voiceVolume);
        }
    };
    static fields state;

    static inline int32_t& mainVolume = state.mainVolume;
    static inline int32_t& musicVolume = state.musicVolume;
    static inline int32_t& voiceVolume = state.voiceVolume;

    // Brings each volume read from the file into 0..100, logging each one moved by its key.
    static void clampVolumes();
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
