// The battle screen with the installed art: a full board (6 minions a side with their portraits,
// 10 hand cards with their pictures, frames and quality bands), drawn once with an empty texture
// cache (every picture read and rasterised) and once warm. Reports the cache's bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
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


void BM_BattleSceneWithArt(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    engine::Resources::setRoot(GAME_DEFAULT_ASSETS);
    artSetup::init(GAME_DEFAULT_ASSETS);
    bool cold = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) engine::Textures::clear();
        state.ResumeTiming();
        battletest::buildFullArtBoard();
        engine::Application::get().draw();
    }
    state.counters["textureMiB"] = static_cast<double>(engine::Textures::memoryBytes()) / (1 << 20);
    state.counters["placeholders"] = engine::Textures::placeholdersDrawn();
    testsupport::resetEngine();
    battletest::resetBattleState();
}
BENCHMARK(BM_BattleSceneWithArt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
