// Step screens on the shipped tables: stone eligibility over a 40-card deck, one stone applied,
// the shop refresh with its four views, the card list and the deletion screen with 40 views,
// the fusion preview, and opening a step screen.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepSeams.h"
#include "game/battle/actionStaticFunction.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "support/HeadlessApp.h"

namespace {

using namespace game;

// An unknown name does not give null: the result is then a default-constructed card that was never
// initialized. The hero must be set first, because `player::playerCharacter` is passed to each
// card.
std::shared_ptr<battleCardClass> cardNamed(const std::string& name) {
    auto c = std::make_shared<battleCardClass>();
    if (auto row = findRow(loadJson::cardAll.allCard, name)) c->initialize(*row, player::playerCharacter);
    return c;
}

// The shipped tables, a hero, a 40-card deck of minions and spells, the step panels on a canvas.
void setUpRun() {
    // The order matters: the engine is reset before anything is built on it, the asset root is set
    // before the tables are read, and the tables are read before the hero and cards are taken from
    // them.
    testsupport::ensureHeadlessApp();
    testsupport::resetEngine();
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    loadJson::loadjson();
    actionStaticFunction::installSeams();
    // A fixed seed, so random draws repeat from one run to the next.
    engine::Random::game().seed(5);
    player::initialize(loadJson::heroAll.allHero[0], 0);
    gameParam::initialize();
    // The hero's starting cards are dropped, so the deck comes only from the card table in row
    // order.
    player::deck.clear();
    const auto& cards = loadJson::cardAll.allCard;
    // The index wraps when the table is shorter than the deck: with 30 rows, cards 30 to 39 would
    // repeat rows 0 to 9 as separate objects.
    for (size_t i = 0; player::deck.size() < 40; ++i) player::deck.push_back(cardNamed(cards[i % cards.size()].name));
    {
        // The scope closes before the first frame below, so all the panels are built within it.
        engine::World::BuildScope scope;
        auto* canvas = engine::Canvas::createRoot("Canvas");
        stepPanelSet panels;
        buildStepPanels(canvas, panels);
        buildCopyDeletePanels(canvas, panels);
        buildEnchantingPanels(canvas, nullptr);
    }
    // Replaced by a function that does nothing, so a call through it cannot move the run on.
    stepSeams::passStep = [] {};
    engine::Application::get().frame();
}

// Returns a reference into the loaded table, so it must not be kept across another `loadjson()`.
// An unmatched name gives the first stone, and the table must not be empty.
const enchantmentInformation& stoneNamed(const char* name) {
    for (const auto& e : loadJson::enchantmentAll.allEnchantment)
        if (e.name == name) return e;
    return loadJson::enchantmentAll.allEnchantment.front();
}

void BM_EligibilityDeck40(benchmark::State& state) {
    setUpRun();
    const auto& stone = stoneNamed("锋锐石");
    for (auto _ : state) benchmark::DoNotOptimize(enchantmentControl::eligibleCards(player::deck, stone));
}
BENCHMARK(BM_EligibilityDeck40)->Unit(benchmark::kMicrosecond);

void BM_EnchantmentCard(benchmark::State& state) {
    setUpRun();
    auto* ec = enchantmentControl::instance.get();
    const auto stone = stoneNamed("巨人石");
    // The iterator refers to the deck's own pointer, so every pass works on the same card object,
    // and the deck must not change size during the loop.
    auto minion = std::find_if(player::deck.begin(), player::deck.end(), [](auto& c) { return c->card.type == "随从"; });
    for (auto _ : state) {
        // Takes the card back to its state before the stone, untimed: no applied entries, two
        // empty slots and two locked ones. Without this, later passes would meet a card already
        // enchanted.
        state.PauseTiming();
        (*minion)->eInfoList.clear();
        (*minion)->enchantmentList = {optText("空"), optText("空"), optText("未解锁"), optText("未解锁")};
        // The selection state is written directly rather than through `openCardList`, so no list
        // is opened and only `applyToCard` is timed.
        ec->canEnchantmentCardList = {*minion};
        ec->stone = stone;
        ec->listOpen = true;
        ec->type = 3;
        state.ResumeTiming();
        ec->applyToCard(*minion);
    }
}
BENCHMARK(BM_EnchantmentCard)->Unit(benchmark::kMicrosecond);

void BM_FreshShopWithViews(benchmark::State& state) {
    setUpRun();
    auto step = std::make_shared<awardAfterBattleClass>();
    // The shop is offered the deck's first eight cards themselves, as shared pointers rather than
    // copies.
    for (int i = 0; i < 8; ++i) step->cardInShopList.push_back(player::deck[static_cast<size_t>(i)]);
    awardInformation a;
    a.awardType = "卡牌商店";
    auto* shop = shopLevel::instance.get();
    shop->setItem(step, a);
    for (auto _ : state) {
        state.PauseTiming();
        // The frame after the previous refresh runs untimed. Then the refresh flag, goods index
        // and gold are put back, so every refresh starts from the same state.
        engine::Application::get().frame();
        shop->freshUsed = false;
        step->goodsIndex = 0;
        player::gold = 100000;
        state.ResumeTiming();
        shop->freshShop();
    }
}
BENCHMARK(BM_FreshShopWithViews)->Unit(benchmark::kMicrosecond);

void BM_CardListWith40Views(benchmark::State& state) {
    setUpRun();
    auto* ec = enchantmentControl::instance.get();
    enchantmentInformation any = stoneNamed("开槽器");
    for (auto _ : state) {
        ec->openCardList(any, 0);
        state.PauseTiming();
        engine::Application::get().frame();
        state.ResumeTiming();
    }
    // Reports how many cards the last opened list held, so a timing can be checked against the
    // intended 40.
    state.counters["views"] = static_cast<double>(ec->canEnchantmentCardList.size());
}
BENCHMARK(BM_CardListWith40Views)->Unit(benchmark::kMillisecond);

void BM_DeleteScreenWith40Views(benchmark::State& state) {
    setUpRun();
    auto step = std::make_shared<awardAfterBattleClass>();
    for (auto _ : state) {
        deleteCard::instance->openPanel(step);
        state.PauseTiming();
        engine::Application::get().frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteScreenWith40Views)->Unit(benchmark::kMillisecond);

void BM_FuseButtonWithPreview(benchmark::State& state) {
    setUpRun();
    auto* fc = fuseCardLevel::instance.get();
    fc->show("随从融合");
    // `at()` throws if the deck yields fewer than two candidates, rather than timing a preview
    // with no valid pair.
    auto minions = fuseCardLevel::candidates(player::deck, true, true, nullptr);
    // Material and target are set directly, as two different entries of the list, and stay the
    // same for every pass.
    fc->currentMaterial = minions.at(0);
    fc->currentTarget = minions.at(1);
    for (auto _ : state) {
        fc->fuseButton();
        state.PauseTiming();
        engine::Application::get().frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FuseButtonWithPreview)->Unit(benchmark::kMicrosecond);

void BM_OpenCardChoice(benchmark::State& state) {
    setUpRun();
    auto step = std::make_shared<awardAfterBattleClass>();
    // Three cards shared with the deck make up the choice; the same step is handed to the panel
    // again on each pass, with the frame between left untimed.
    for (int i = 0; i < 3; ++i) step->cardList.push_back(player::deck[static_cast<size_t>(i)]);
    awardInformation a;
    a.awardType = "卡牌多选一";
    for (auto _ : state) {
        chooseAward::instance->setAward(step, a);
        state.PauseTiming();
        engine::Application::get().frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenCardChoice)->Unit(benchmark::kMicrosecond);

}  // namespace
