// Timings of the settlement and the two profile screens on the shipped tables: settling a
// cleared run with a 30-card deck and saving everything it writes, the history screen's
// cleared-run tab with 100 runs, and the encyclopedia's largest list switched by profession.
#include <benchmark/benchmark.h>

#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"
#include "game/meta/encyclopediaControl.h"
#include "game/meta/encyclopediaScene.h"
#include "game/meta/historyControl.h"
#include "game/meta/historyScene.h"
#include "game/meta/settlementModel.h"
#include "bench/shippedProfile.h"
#include "support/HeadlessApp.h"

namespace {

using namespace game;

using benchtest::shippedProfile;

// Needs the tables loaded first, because the hero is taken from `allHero[0]`; both callers' set-up
// goes through `shippedProfile()` for that. The padding loop copies the front card into a new
// object each time until the deck holds 30, so it relies on `player::initialize` leaving at least
// one card.
void clearedRun() {
    player::initialize(loadJson::heroAll.allHero[0], 0);
    gameParam::initialize();
    levelProgress::initialize(3);
    while (player::deck.size() < 30) player::deck.push_back(std::make_shared<battleCardClass>(*player::deck.front()));
    levelProgress::killBossNum = 10;
    levelProgress::experience = 425;
}

void BM_SettleAClearedRunAndSave(benchmark::State& state) {
    shippedProfile();
    clearedRun();
    // A copy, not a reference, so that each pass can start from the same profile instead of the
    // one the last settlement left.
    const auto profile = unlockProgress::state;
    for (auto _ : state) {
        unlockProgress::state = profile;
        // Emptied each pass so the saved record list does not grow with the iteration count. These
        // resets are inside the timed part.
        passRecordData::prBList.clear();
        levelProgress::killBossNum = 10;
        auto r = settlementModel::settle("2026-12-27 21:00:00");
        settlementModel::saveAll();
        benchmark::DoNotOptimize(r);
    }
}
// Wall time decides the iteration count, and CPU time is summed over the whole process, so work on
// other threads is counted too.
BENCHMARK(BM_SettleAClearedRunAndSave)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_HistoryClearedRunsTab(benchmark::State& state) {
    shippedProfile();
    engine::SceneManager::registerScene("mainMenu", [] {});
    registerHistoryScene();
    passRecordData::prBList.clear();
    // Only the brief entries are made, `passRecord0.json` to `passRecord99.json`; no record files
    // are written here. The list is filled before the scene loads.
    for (int i = 0; i < 100; ++i) {
        prBrief b;
        b.savePath = "passRecord" + std::to_string(i) + ".json";
        b.passTime = "2026-12-27 21:00:00";
        b.difficulty = "困难";
        b.profession = "铁卫";
        passRecordData::prBList.push_back(b);
    }
    engine::SceneManager::loadNow("history");
    engine::Application::get().frame();
    auto* control = historyControl::instance.get();
    for (auto _ : state) {
        control->label1Switch("通关记录");
        engine::Application::get().frame();  // laid out
    }
}
BENCHMARK(BM_HistoryClearedRunsTab)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_EncyclopediaProfessionSwitch(benchmark::State& state) {
    shippedProfile();
    for (auto& u : unlockProgress::cardUsageList) u.found = u.unlock = true;
    engine::SceneManager::registerScene("mainMenu", [] {});
    registerEncyclopediaScene();
    engine::SceneManager::loadNow("encyclopedia");
    engine::Application::get().frame();
    auto* control = encyclopediaControl::instance.get();
    int i = 0;
    for (auto _ : state) {
        // The argument runs 1, 2, 1, 2, so each pass switches to the other profession and never
        // selects the one already shown.
        control->label2Switch(1 + (i++ % 2));  // two professions' full card lists
        engine::Application::get().frame();
    }
}
BENCHMARK(BM_EncyclopediaProfessionSwitch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
