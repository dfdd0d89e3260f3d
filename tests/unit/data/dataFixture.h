#pragma once
// Shared set-up of the game-data tests: every static record back to its program-start values,
// the fixture tables loaded, a seeded generator and (for file tests) a fresh data folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/dataSeams.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"
#include "support/TempDir.h"

namespace datatest {

inline void resetAllState() {
    game::player::resetDefaults();
    game::gameParam::resetDefaults();
    game::levelProgress::resetDefaults();
    game::unlockProgress::resetDefaults();
    game::historyAchievement::resetDefaults();
    game::passRecordData::resetDefaults();
    game::systemSetting::resetDefaults();
    game::loadGameData::haveInitialize = false;
    game::dataSeams::changeAttr = nullptr;
    game::dataSeams::freshShopPrice = nullptr;
    game::loadJson::clear();
}

inline void loadTables(const std::string& set) {
    engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/" + set);
    game::loadJson::loadjson();
}

// True when a recent log line contains `fragment`.
inline bool logged(const std::string& fragment) {
    for (const auto& line : engine::Log::recent(200))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Fixture tables loaded, state reset, generator seeded.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAllState();
        engine::Log::clearRecent();
        engine::Random::game().seed(1234);
        loadTables("tables");
    }
    void TearDown() override {
        resetAllState();
        engine::Resources::setRoot(TEST_ASSETS_DIR);
    }
};

// DataTest plus a fresh data folder.
class SaveTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    }
    void TearDown() override {
        engine::Log::closeFile();
        DataTest::TearDown();
    }
    testsupport::TempDir dir;
};

}  // namespace datatest
