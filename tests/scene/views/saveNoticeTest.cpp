// A run that cannot be saved says so: a log line, the other run files kept as they were, and a
// notice the player reads over every scene, not repeated at every failing step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/saveGameData.h"
#include "game/views/saveNotice.h"
#include "scene/sceneFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

class SaveNotice : public scenetest::dataSceneTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(dataSceneTest::SetUp());
        saveGameData::resetFailures();
        saveNotice::install();
    }
    void TearDown() override {
        saveGameData::onRunUnsaved = nullptr;
        saveGameData::resetFailures();
        dataSceneTest::TearDown();
    }
    static engine::GameObject* strip() {
        auto* n = saveNotice::instance.get();
        return n ? n->gameObject()->findChild("strip") : nullptr;
    }
    static int shownCount() {
        int n = 0;
        for (const auto& line : engine::Log::recent(200)) n += line.find("shown to the player") != std::string::npos;
        return n;
    }
};

TEST_F(SaveNotice, AFolderInPlaceOfTheRunFileIsToldOnceAndKeepsTheOtherFiles) {
    fs::create_directory(dir / "playerInfo.json");
    std::ofstream(dir / "playerInfo.json" / "mine.txt") << "the player's own";
    std::ofstream(dir / "levelProgressInfo.json") << "the last whole save";

    EXPECT_FALSE(saveGameData::saveData());
    EXPECT_TRUE(saveGameData::runUnsaved());
    EXPECT_TRUE(datatest::logged("the run is not saved: playerInfo.json cannot be written"));
    // The stored run is not mixed with this one; the profile stands alone and is written.
    EXPECT_EQ(engine::readFile(dir / "levelProgressInfo.json").value_or(""), "the last whole save");
    EXPECT_FALSE(fs::exists(dir / "gameParamInfo.json"));
    EXPECT_TRUE(fs::exists(dir / "unlockProgressInfo.json"));
    EXPECT_TRUE(fs::exists(dir / "playerInfo.json" / "mine.txt"));

    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(strip()->activeInHierarchy());
    EXPECT_EQ(strip()->findChild("Text")->getComponent<engine::Text>()->text(), saveNotice::kText);

    // It stays up across a scene change; the next failing steps do not repeat it or the error.
    engine::SceneManager::registerScene("next", [] {});
    engine::SceneManager::loadNow("next");
    frames(2);
    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(strip()->activeInHierarchy());
    engine::Log::clearRecent();
    EXPECT_FALSE(saveGameData::saveData());
    runFor(saveNotice::kSeconds + 0.5f);
    EXPECT_FALSE(strip()->activeInHierarchy());
    EXPECT_FALSE(saveGameData::saveData());
    EXPECT_EQ(shownCount(), 0);
    EXPECT_FALSE(datatest::logged("the run is not saved"));

    // A minute on, a failing save tells the player again.
    runFor(saveNotice::kQuietSeconds);
    EXPECT_FALSE(saveGameData::saveData());
    EXPECT_TRUE(strip()->activeInHierarchy());
    EXPECT_EQ(shownCount(), 1);

    // Once the file can be written, saving goes on as usual and says so.
    fs::remove_all(dir / "playerInfo.json");
    EXPECT_TRUE(saveGameData::saveData());
    EXPECT_FALSE(saveGameData::runUnsaved());
    EXPECT_TRUE(datatest::logged("the run is saved again"));
    EXPECT_TRUE(fs::exists(dir / "gameParamInfo.json"));
}

}  // namespace
