// The battle screen with a full board draws real art: with the sources installed, no
// placeholder is drawn (the texture layer counts them). With SHOT_DIR set it also saves the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Textures.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/data/unlockProgress.h"
#include "game/views/artSetup.h"
#include "scene/battle/fullArtBoard.h"

using namespace game;

namespace {


TEST(BattleArt, FullBoardDrawsNoPlaceholder) {
    testsupport::ensureHeadlessApp();
    auto oldRoot = engine::Resources::root();
    engine::Resources::setRoot(GAME_DEFAULT_ASSETS);
    artSetup::init(GAME_DEFAULT_ASSETS);
    for (const char* s : {"data", "icons"})
        if (!engine::ArtCatalogue::sourceInstalled(s)) {
            engine::ArtCatalogue::clear();
            engine::Resources::setRoot(oldRoot);
            GTEST_SKIP() << "art source " << s << " is not installed (scripts/install-deps)";
        }
    engine::Textures::clear();
    battletest::buildFullArtBoard();
    // A second on the clock: the minions settle into their places and show their portraits.
    for (int i = 0; i < 60; ++i) engine::Application::get().frame();
    engine::Textures::placeholdersDrawn() = 0;
    engine::Application::get().draw();
    EXPECT_EQ(engine::Textures::placeholdersDrawn(), 0);
    // The shot of the full board is kept with the build's other outputs (tests run in the build
    // folder), or where SHOT_DIR says.
    const char* dir = std::getenv("SHOT_DIR");
    std::filesystem::path shots = dir ? std::filesystem::path(dir) : std::filesystem::path("shots");
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(engine::Application::get().renderer()->savePng((shots / "battle_full_board.png").string()));
    EXPECT_GT(engine::Textures::memoryBytes(), 0u);
    EXPECT_LE(engine::Textures::memoryBytes(), engine::Textures::budget());
    testsupport::resetEngine();
    battletest::resetBattleState();
    engine::Textures::clear();
    engine::ArtCatalogue::clear();
    engine::Resources::setRoot(oldRoot);
}

}  // namespace
