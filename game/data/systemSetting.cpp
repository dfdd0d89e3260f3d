/*
 * Defines the volume state and moves out-of-range volumes to the nearest bound, so -5 becomes 0
 * and 130 becomes 100.
 */
#include "game/data/systemSetting.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

systemSetting::fields systemSetting::state;

void systemSetting::clampVolumes() {
    auto clamp = [](int32_t& v, const char* key) {
        int32_t fixed = v < 0 ? 0 : v > 100 ? 100 : v;
        if (fixed == v) return;
        engine::Log::warn(std::string("settingInfo.json: ") + key + " " + std::to_string(v) +
                          " is outside 0 to 100; using " + std::to_string(fixed));
        // Writes through to state, so a later settings save stores the corrected number.
        v = fixed;
    };
    clamp(mainVolume, "mainVolume");
    clamp(musicVolume, "musicVolume");
    clamp(voiceVolume, "voiceVolume");
}

}  // namespace game
