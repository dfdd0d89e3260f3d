// Timings of the menu, the run set-up and the level screen on the shipped tables: laying out a
// run, opening the main menu over a stored run, the first frames of the before-run and level
// screens, the map, the header, the deck panel of 40 cards and one selection-mode confirm.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelMap.h"
#include "game/adventure/levelScene.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"
#include "game/meta/mainMenuScene.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardPrefab.h"
#include "bench/shippedProfile.h"
#include "support/HeadlessApp.h"

namespace {

using namespace game;


// The shipped tables, a profile past the tutorial and a stored run just laid out.
void storedRun() {
    benchtest::shippedProfile();
    engine::Random::game().seed(3);
    player::initialize(loadJson::heroAll.allHero[0], 0);
    gameParam::initialize();
    levelProgress::initialize(2);
    saveGameData::saveData();
}

void frame() { engine::Application::get().frame(); }

void BM_LevelProgressInitialize(benchmark::State& state) {
    storedRun();
    for (auto _ : state) {
        levelProgress::initialize(2);
        benchmark::DoNotOptimize(levelProgress::awardAfterBattleList.data());
    }
}
BENCHMARK(BM_LevelProgressInitialize)->Unit(benchmark::kMicrosecond);

void BM_MainMenuCreationMidRun(benchmark::State& state) {
    storedRun();
    registerMainMenuScene();
    for (auto _ : state) engine::SceneManager::loadNow("mainMenu");
}
BENCHMARK(BM_MainMenuCreationMidRun)->Unit(benchmark::kMillisecond);

void BM_BeforeBattleToFirstFrame(benchmark::State& state) {
    storedRun();
    registerBeforeBattleScene();
    for (auto _ : state) {
        engine::SceneManager::loadNow("beforeBattle");
        frame();
    }
}
BENCHMARK(BM_BeforeBattleToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LevelSceneToFirstFrame(benchmark::State& state) {
    storedRun();
    registerLevelScene();
    for (auto _ : state) {
        engine::SceneManager::loadNow("levelScene");
        frame();
    }
}
BENCHMARK(BM_LevelSceneToFirstFrame)->Unit(benchmark::kMillisecond);

void openLevelScene() {
    storedRun();
    registerLevelScene();
    engine::SceneManager::loadNow("levelScene");
    frame();
}

void BM_ShowLevelMap(benchmark::State& state) {
    openLevelScene();
    for (auto _ : state) {
        levelMap::instance->showLevelMap();
        state.PauseTiming();
        frame();  // the old blocks go at the end of the frame
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowLevelMap)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_HeroHeadShow(benchmark::State& state) {
    openLevelScene();
    player::treasureList.resize(6, loadJson::treasureAll.allTreasure[0]);
    for (auto _ : state) {
        heroHead::instance->show();
        state.PauseTiming();
        frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeroHeadShow)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_OpenDeckPanel40(benchmark::State& state) {
    openLevelScene();
    while (player::deck.size() < 40) player::deck.push_back(std::make_shared<battleCardClass>(*player::deck[player::deck.size() % 10]));
    for (auto _ : state) {
        heroHead::instance->openDeckPanel();
        state.PauseTiming();
        frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDeckPanel40)->Unit(benchmark::kMillisecond)->Iterations(50);

// A delete-mode confirm: pay, raise the price, drop the card from the deck, redraw the header.
void BM_SelectionConfirmDelete(benchmark::State& state) {
    openLevelScene();
    auto* list = engine::GameObject::create("list", engine::GameObject::find("Canvas"));
    for (auto _ : state) {
        state.PauseTiming();
        player::gold = 1000;
        auto card = std::make_shared<battleCardClass>(*player::deck[0]);
        player::deck.push_back(card);
        auto* view = cardPrefab::create(list);
        auto* sel = cardBeSelected::attach(view);
        view->show(card, cardSelectType::delete_);
        state.ResumeTiming();
        sel->confirm();
        state.PauseTiming();
        frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectionConfirmDelete)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
