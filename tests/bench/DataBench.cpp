// Game data timings: loading the fifteen shipped tables, and the run files of a mid-run state
// (a deck of 30 cards, 50 pre-rolled steps) written and read back.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"
#include "support/TempDir.h"

namespace {

using namespace game;

// The index wraps round the card table, so any i works once the table is loaded and not empty:
// with 40 cards, i = 45 takes card 5. The pre-rolled cards of the steps are made with a null
// owner.
std::shared_ptr<battleCardClass> card(size_t i, std::shared_ptr<characterClass> owner) {
    const auto& cards = loadJson::cardAll.allCard;
    auto c = std::make_shared<battleCardClass>();
    c->initialize(cards[i % cards.size()], std::move(owner));
    return c;
}

// A run in its middle: the hero with a 30-card deck, the current boss, pools, and 50 steps
// holding what the step generator pre-rolls (card choices, shops, treasures, events).
void buildMidRun() {
    // A fixed seed, so whatever the setup draws from the game's generator is the same on each run
    // of the benchmark.
    engine::Random::game().seed(7);
    player::initialize(loadJson::heroAll.allHero[0], 0);
    gameParam::initialize();
    // The loop ends on the deck's size, not on i, so cards already dealt by the initialisation
    // count towards the 30.
    for (size_t i = 0; player::deck.size() < 30; ++i) player::deck.push_back(card(i, player::playerCharacter));
    player::treasureList = loadJson::treasureAll.allTreasure;
    player::professionPassiveList = loadJson::professionPassiveAll.allProfessionPassive;

    levelProgress::haveSave = true;
    levelProgress::difficulty = loadJson::difficultyAll.allDifficulty.back();
    levelProgress::row = 5;
    levelProgress::column = 2;
    // Starts at 1, which gives one boss fewer than there are levels: four levels put three in the
    // list. The current boss is set separately below.
    for (size_t r = 1; r < loadJson::levelAll.allLevel.size(); ++r) {
        auto boss = std::make_shared<characterClass>();
        boss->initialize(loadJson::monsterAll.allMonster.back(), false);
        levelProgress::bossList.push_back(boss);
    }
    bossInformation b(loadJson::monsterAll.allBoss.back());
    levelProgress::setCurrentBoss(b);
    levelProgress::setBossDeck(b);
    levelProgress::setInitialMonsterList(b);
    // Whole tables serve as the award pools, so the saved state, and with it the timings, grows
    // when the shipped tables grow.
    levelProgress::cardAwardListP1 = loadJson::cardAll.allCard;
    levelProgress::cardAwardListU = loadJson::cardAll.allCard;
    levelProgress::treasureAwardList = loadJson::treasureAll.allTreasure;
    levelProgress::enchantmentAwardListMagic = loadJson::enchantmentAll.allEnchantment;
    levelProgress::enchantmentAwardListMonster = loadJson::enchantmentAll.allEnchantment;
    levelProgress::ppAwardList = loadJson::professionPassiveAll.allProfessionPassive;
    levelProgress::randomEventList = loadJson::levelAll.allRandomEvent;
    levelProgress::suggestList = loadJson::tutorialAll.allSuggestInfo;
    // Fifty steps fill rows 0 to 9 and columns 1 to 5. The kind follows s % 5, so it is fixed per
    // column: columns 1 and 2 hold three card choices, 3 a shop of eight cards, 4 treasures and
    // attributes, 5 an event. Step 7 is row 1, column 3, a shop holding cards 21 to 28. Together
    // the steps carry 20 x 3 + 10 x 8 = 140 cards.
    for (int s = 0; s < 50; ++s) {
        auto step = std::make_shared<awardAfterBattleClass>();
        step->row = s / 5;
        step->column = s % 5 + 1;
        step->awardList = "卡牌多选一";
        switch (s % 5) {
            case 0:
            case 1:
                for (int i = 0; i < 3; ++i) step->cardList.push_back(card(size_t(s + i), nullptr));
                break;
            case 2:
                for (int i = 0; i < 8; ++i) step->cardInShopList.push_back(card(size_t(s * 3 + i), nullptr));
                break;
            case 3:
                // Needs at least three treasures in the table.
                step->treasureList = {loadJson::treasureAll.allTreasure[0], loadJson::treasureAll.allTreasure[1],
                                      loadJson::treasureAll.allTreasure[2]};
                step->attrInShopList = loadJson::attrShopAll.allAttrShop;
                break;
            default:
                step->randomEvent = loadJson::levelAll.allRandomEvent[size_t(s) % loadJson::levelAll.allRandomEvent.size()];
                step->attrInRE = {loadJson::attrShopAll.allAttrShop[0]};
                break;
        }
        levelProgress::awardAfterBattleList.push_back(step);
    }
    unlockProgress::initialize();
    historyAchievement::initialize();
}

// Prepares the process for all benchmarks here. The order matters: the asset root is set before
// the tables are loaded, and the mid-run state is built from those tables. The temporary folder is
// a member, so it exists before the constructor body runs and lasts as long as the setup object.
struct dataSetup {
    dataSetup() {
        engine::Log::setStderrLevel(engine::Log::Level::error);
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        engine::DataFolder::init(dir.path().string());
        loadJson::loadjson();
        buildMidRun();
    }
    testsupport::TempDir dir;
};

// The static local runs the setup on the first call only. That keeps buildMidRun() from appending
// its bosses and steps a second time, and it also means the benchmarks share one game state.
dataSetup& setup() {
    static dataSetup s;
    return s;
}

// The first load happens in setup(), outside the timed loop, so what is measured is loading again.
void BM_loadShippedTables(benchmark::State& state) {
    setup();
    for (auto _ : state) loadJson::loadjson();
}
BENCHMARK(BM_loadShippedTables)->Unit(benchmark::kMillisecond);

void BM_saveDataAndLoadData(benchmark::State& state) {
    setup();
    // Each pass reads back what it has just written, so the next save starts from loaded state
    // rather than from the objects built in the setup.
    for (auto _ : state) {
        saveGameData::saveData();
        loadGameData::loadData();
    }
    // Worked out after the loop and so not timed: the combined length of the four states as JSON
    // text.
    state.counters["bytes"] = double(saveGameData::jsonOf(player::state).size() + saveGameData::jsonOf(gameParam::state).size() +
                                     saveGameData::jsonOf(levelProgress::state).size() +
                                     saveGameData::jsonOf(unlockProgress::state).size());
}
BENCHMARK(BM_saveDataAndLoadData)->Unit(benchmark::kMillisecond);

void BM_saveData(benchmark::State& state) {
    setup();
    for (auto _ : state) saveGameData::saveData();
}
BENCHMARK(BM_saveData)->Unit(benchmark::kMillisecond);

void BM_loadData(benchmark::State& state) {
    setup();
    // One untimed save puts the files in place, so this benchmark also works when it is run alone.
    saveGameData::saveData();
    for (auto _ : state) loadGameData::loadData();
}
BENCHMARK(BM_loadData)->Unit(benchmark::kMillisecond);

void BM_serialiseRunFiles(benchmark::State& state) {
    setup();
    // Times turning the two states into JSON without calling saveData(); DoNotOptimize keeps the
    // compiler from dropping the unused results.
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveGameData::jsonOf(player::state));
        benchmark::DoNotOptimize(saveGameData::jsonOf(levelProgress::state));
    }
}
BENCHMARK(BM_serialiseRunFiles)->Unit(benchmark::kMillisecond);

}  // namespace
