#pragma once
// The real level scene on small tables built in code (see the run tables of the unit tests):
// a run is laid out with chosen award cells, the scene is opened and frames are stepped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "game/adventure/levelMap.h"
#include "game/adventure/levelScene.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/stepSeams.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "scene/sceneFixture.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "unit/adventure/runTables.h"

namespace leveltest {

using namespace game;

class levelSceneTest : public scenetest::dataSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(dataSceneTest::SetUp());
        runtest::build();
        loadJson::paramAll.allParam.push_back({"金钱奖励", "60"});
        loadJson::paramAll.allParam.push_back({"回血奖励", "20"});
        loadJson::levelAll.allAward.push_back(runtest::award("未知", "神秘"));
        loadJson::levelAll.allAward.push_back(runtest::award("宝物选择", "宝物多选一", "3"));
        for (auto& row : loadJson::levelAll.allLevel) row.awardList = {"", "", "", "", ""};
        stepSeams::reset();
    }
    void TearDown() override {
        dataSceneTest::TearDown();
        stepSeams::reset();
    }
    // Lays out the run with `cells` per row (row index -> five cells) on difficulty 1.
    void layOut(const std::vector<std::pair<int, std::vector<optText>>>& cells) {
        for (const auto& [r, row] : cells) loadJson::levelAll.allLevel[static_cast<size_t>(r)].awardList = row;
        runtest::startHero();
        levelProgress::initialize(1);
        unlockProgress::professionUsageList[0].difficulty = -1;  // no opening panel
    }
    void open() {
        registerLevelScene();
        engine::SceneManager::loadNow("levelScene");
        level = levelSceneControl::instance.get();
        frames(1);
    }
    // Steps frames until the level screen shows a step and its fades are over.
    void settle(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && level && level->fading(); ++i) frames(1);
    }
    std::pair<int, int> pos() const { return {levelProgress::row, levelProgress::column}; }

    levelSceneControl* level = nullptr;
};

}  // namespace leveltest
