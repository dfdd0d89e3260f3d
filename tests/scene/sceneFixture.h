#pragma once
// The set-up most screen tests share: a headless world, a fresh data folder, every game record
// at its start values (optionally the fixture tables), and all of it put back afterwards.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "unit/data/dataFixture.h"

namespace scenetest {

// A headless world with a fresh data folder and every game record at its start values.
class dataSceneTest : public testsupport::HeadlessTest {
protected:
    // Subclasses call it as ASSERT_NO_FATAL_FAILURE(dataSceneTest::SetUp()).
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        datatest::resetAllState();
        engine::Log::clearRecent();
        ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    }
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        datatest::resetAllState();
        engine::Log::closeFile();
    }
    // Scenes the screen under test may go to, registered empty.
    static void emptyScenes(std::initializer_list<const char*> names) {
        for (const char* name : names) engine::SceneManager::registerScene(name, [] {});
    }

    testsupport::TempDir dir;
};

// The same on the fixture tables of tests/fixtures/tables.
class tablesSceneTest : public dataSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(dataSceneTest::SetUp());
        engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/tables");
    }
    void TearDown() override {
        dataSceneTest::TearDown();
        engine::Resources::setRoot(TEST_ASSETS_DIR);
    }
};

}  // namespace scenetest
