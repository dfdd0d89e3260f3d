#pragma once
// The set-up of the menu and settlement timings: a fresh engine over the shipped tables with a
// profile past the tutorial, saved in one data folder kept for the whole process.
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"

namespace benchtest {

inline testsupport::TempDir& folder() {
    static testsupport::TempDir dir;
    return dir;
}

inline void shippedProfile() {
    testsupport::ensureHeadlessApp();
    testsupport::resetEngine();
    engine::DataFolder::init(folder().path().string());
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    game::loadJson::loadjson();
    game::loadGameData::haveInitialize = false;
    game::unlockProgress::resetDefaults();
    game::unlockProgress::initialize();
    game::unlockProgress::finishCombatTutorial = true;
}

}  // namespace benchtest
