#include "game/data/saveGameData.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"

namespace game {

namespace {

bool writeNamed(const char* name, std::string_view json) {
    auto file = engine::DataFolder::file(name);
    if (file.empty()) return false;
    return engine::writeFileAtomic(file, json);
}

}  // namespace

bool saveGameData::saveData() {
    // Everything is serialised before the first file is touched.
    const std::string texts[] = {jsonOf(player::state), jsonOf(gameParam::state), jsonOf(levelProgress::state),
                                 jsonOf(unlockProgress::state)};
    const char* names[] = {playerFile, gameParamFile, levelProgressFile, unlockProgressFile};
    // The three run files go together: after one fails the others keep the last full save, so a
    // stored run never mixes two saves. The profile stands alone.
    std::string failed;
    for (size_t i = holdRunFiles ? 3 : 0; i < 4; ++i) {
        if (i < 3 && !failed.empty()) continue;
        if (!writeNamed(names[i], texts[i])) failed += std::string(failed.empty() ? "" : ", ") + names[i];
    }
    if (failed.empty()) {
        if (unsaved) engine::Log::info("the run is saved again");
        unsaved = false;
        return true;
    }
    if (!unsaved)
        engine::Log::error("the run is not saved: " + failed +
                           " cannot be written (see above); play goes on, and what happens until the files can be "
                           "written again is lost when the game ends");
    unsaved = true;
    if (onRunUnsaved) onRunUnsaved();
    return false;
}

bool saveGameData::saveAchievement() { return writeNamed(historyAchievementFile, jsonOf(historyAchievement::state)); }

bool saveGameData::saveSetting() { return writeNamed(settingFile, jsonOf(systemSetting::state)); }

bool saveGameData::savePassRecord(const passRecord& pr, const std::string& path) { return save(path, jsonOf(pr)); }

bool saveGameData::savePRList() {
    passRecordData::currentPR.reset();
    return writeNamed(passRecordFile, jsonOf(passRecordData::state));
}

bool saveGameData::save(const std::string& path, std::string_view json) {
    return engine::writeFileAtomic(std::filesystem::u8path(path), json);
}

void saveGameData::deleteSave() {
    for (const char* name : {playerFile, gameParamFile, levelProgressFile, unlockProgressFile, historyAchievementFile})
        if (!engine::DataFolder::remove(name)) engine::Log::warn(std::string("cannot delete ") + name);
    // An empty list rather than none: a missing list is rebuilt from the record files, which
    // stay, and the player asked for an empty history.
    passRecordData::resetDefaults();
    if (!savePRList()) engine::Log::warn(std::string("cannot empty ") + passRecordFile);
}

}  // namespace game
