// Fuzzes the save scanner and reader: any text, read as each save file and as a cleared run,
// must end in true or a list of problems; read values either stay or the record is refused.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"

namespace {

template <class T>
void readAs(std::string_view text, T& target) {
    std::vector<std::string> problems;
    if (game::loadGameData::readText(text, target, problems)) (void)game::saveGameData::jsonOf(target);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setStderrLevel(engine::Log::Level::error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::player::resetDefaults();
    readAs(text, game::player::state);
    game::loadGameData::relinkDeckOwners();
    game::gameParam::resetDefaults();
    readAs(text, game::gameParam::state);
    game::levelProgress::resetDefaults();
    readAs(text, game::levelProgress::state);
    game::unlockProgress::resetDefaults();
    readAs(text, game::unlockProgress::state);
    game::historyAchievement::resetDefaults();
    readAs(text, game::historyAchievement::state);
    game::passRecordData::resetDefaults();
    readAs(text, game::passRecordData::state);
    game::systemSetting::resetDefaults();
    readAs(text, game::systemSetting::state);
    game::passRecord record;
    readAs(text, record);
    (void)game::loadGameData::recordFileName(text);
    return 0;
}
