// The battle screen: one headless frame of a battle with both rows full (4 a side, and 7 with a
// raised row size), ten cards in the hero's hand and every character's steps running; drawing
// one card; playing a minion card (the call, and its landing) and a spell card (the call, and
// the queuing of its actions at the end of its flight); laying out a hand of ten; and a whole
// driver battle at battle speed 4 against each of five bosses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/cardInHand.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/heroCardPlay.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/timerManage.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"
#include "support/TempDir.h"
#include "support/battleDriver.h"

using namespace game;
using clockType = std::chrono::steady_clock;

namespace {

// The owner is read from the globals at call time, so player::playerCharacter and
// levelProgress::bossCharacter must be set before the first call. The benchBattle constructor does
// that ahead of its first card.
std::shared_ptr<battleCardClass> minion(const std::string& name, bool playerSide = true) {
    auto c = std::make_shared<battleCardClass>();
    c->card.name = name;
    c->card.type = "随从";
    c->monster = battletest::body(name, 1000, 1, playerSide);
    c->owner = playerSide ? player::playerCharacter : levelProgress::bossCharacter;
    return c;
}

// The two names in actionList match the rows the benchBattle constructor puts in
// loadJson::actionAll; rename one and the other has to follow. The card carries no minion body and
// belongs to the player's side.
std::shared_ptr<battleCardClass> spell(const std::string& name) {
    auto c = std::make_shared<battleCardClass>();
    c->card.name = name;
    c->card.type = "法术";
    c->magic.actionList = "护盾，打击";
    c->magic.afterDiscard.setOutBattle("普通");
    c->owner = player::playerCharacter;
    return c;
}

// A battle scene parked on the hero's turn, on hand-made records.
class benchBattle {
public:
    // Order matters here: the old state is reset, then rows and both main characters are put in
    // place, then the scene is loaded, and only then are minions and cards added, since they need
    // the scene's rows and hand. With stepsRunning false no timers are added, so the single-call
    // benchmarks start with no steps from here.
    benchBattle(int perSide, int handCards, bool stepsRunning) {
        testsupport::ensureHeadlessApp();
        testsupport::resetEngine();
        battletest::resetBattleState();
        unlockProgress::finishCombatTutorial = true;
        actionStaticFunction::installSeams();
        loadJson::actionAll.allAction = {battletest::actionRow("护盾", "加护甲", "自身", {"1"}, 2),
                                         battletest::actionRow("打击", "普通伤害", "敌方首领", {"1"}, 2)};
        player::playerCharacter = battletest::body("勇者", 100000, 1, true, true);
        player::playerCharacter->boss.mp.setBasic(1000);
        levelProgress::bossCharacter = battletest::body("魔王", 100000, 1, false, true);
        registerBattlefieldScene();
        engine::SceneManager::loadNow("battlefield");
        field = battlefieldControl::instance.get();
        field->stage = "勇者回合";
        field->heroMayAct = true;
        engine::Application::get().frame();
        battleBeginStage::setHeroTarget();
        // The row size never goes below 4: perSide 7 raises it to 7, while 0 and 3 both give 4.
        // BM_PlayMinionCard relies on that, as three minions leave one free place.
        monsterControl::instance->maxNumber = std::max(4, perSide);
        hand = handField::of(true);
        for (bool side : {true, false})
            for (int i = 0; i < perSide; ++i) {
                auto card = minion((side ? "友" : "敌") + std::to_string(i), side);
                dealer::monsterDeck(side).push_back(card);
                monsterField* row = monsterControl::row(side);
                monsterControl::instance->createMonster(card->monster, row->transform().worldPosition(), i);
            }
        // Even positions get minion cards and odd ones spells: ten cards make five of each, nine
        // make five minions and four spells.
        for (int i = 0; i < handCards; ++i) hand->addCard(i % 2 ? spell("法" + std::to_string(i)) : minion("随" + std::to_string(i)));
        hand->adjustPosition();
        if (stepsRunning) {
            // Every character keeps gaining armour every 0.2 s: steps, floating numbers, sounds.
            std::vector<monsterIconUI*> all{battlefieldControl::hero(), battlefieldControl::boss()};
            for (bool side : {true, false})
                for (monsterIconUI* m : monsterControl::minions(side)) all.push_back(m);
            // A copy of row 0, the armour row, shared by all the timers. What differs per
            // character is the callback, taken from that character's own actions().
            auto row = std::make_shared<actionInformation>(loadJson::actionAll.allAction[0]);
            for (monsterIconUI* m : all)
                m->timers()->addTimer(m->timers()->cardActionQueue,
                                      timerClass(0.2f, m->actions()->stepCallback(), row, battleDataRecord::add(), "压测", 1 << 30));
        }
        // These frames run before any benchmark loop starts, so their cost is in no result.
        for (int i = 0; i < 30; ++i) engine::Application::get().frame();
    }
    ~benchBattle() {
        testsupport::resetEngine();
        battletest::resetBattleState();
    }
    // Both are plain pointers into the loaded scene and are not owned here; they are of use only
    // while this object lives, as its destructor resets the engine.
    battlefieldControl* field = nullptr;
    handField* hand = nullptr;
};

// The argument is the minions per side: 4 gives 8 minions plus the two main characters, so 10
// running timers, and 7 gives 16. Clearing the log is inside the measured time, because the clock
// is not paused.
void BM_BattlefieldFrame(benchmark::State& state) {
    benchBattle battle(static_cast<int>(state.range(0)), 10, true);
    for (auto _ : state) {
        engine::Application::get().frame();
        battleDataRecord::clear();  // a real battle's log grows by a few records a turn, not per frame
    }
}
BENCHMARK(BM_BattlefieldFrame)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

// Each round must leave the field as it found it: nine cards in hand and twenty in the pile. Only
// drawCard is timed; the rest of the loop puts the card back.
void BM_DrawOneCard(benchmark::State& state) {
    benchBattle battle(4, 9, false);
    for (int i = 0; i < 20; ++i) dealer::heroDrawDeck.push_back(minion("堆" + std::to_string(i)));
    for (auto _ : state) {
        auto t0 = clockType::now();
        battle.hand->drawCard(1);
        auto t1 = clockType::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        cardInHand* drawn = battle.hand->views().back();
        // The card record goes back to the pile while the view is still in the hand, since the
        // view is what leads to it. The pile therefore never runs dry, however many rounds are
        // run.
        dealer::heroDrawDeck.push_back(drawn->bCardInfo);
        battle.hand->removeCard(drawn, true);
        engine::World::get().endOfFrame(0.f);
        engine::TweenManager::update();
        battleDataRecord::clear();
    }
}
BENCHMARK(BM_DrawOneCard)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0): 0 the play call, 1 the landing.
void BM_PlayMinionCard(benchmark::State& state) {
    // Three minions stand at indexes 0 to 2, so the played card takes index 3, the last free
    // place.
    benchBattle battle(3, 9, false);
    const bool landing = state.range(0) == 1;
    for (auto _ : state) {
        cardInHand* view = battle.hand->addCard(minion("出"));
        battle.hand->adjustPosition();
        auto t0 = clockType::now();
        heroCardPlay::play(view, 3);
        const auto played = clockType::now() - t0;
        view->advanceFlight(1.f, 0.f);  // the flight's first frame takes it all
        auto t1 = clockType::now();
        view->advanceFlight(1.f, 0.f);  // and the next lands it
        auto t2 = clockType::now();
        // Argument 0 reports the play call alone and argument 1 the second advanceFlight alone.
        // The first advanceFlight falls between the two spans and is counted in neither.
        state.SetIterationTime(std::chrono::duration<double>(landing ? t2 - t1 : played).count());
        // The landed minion is expected at the back of the row. It is taken off all three lists
        // before its object is destroyed, so none keeps a stale entry, and the row is back to
        // three; otherwise the next round would find its four places taken.
        monsterIconUI* placed = monsterControl::minions(true).back();
        monsterControl::instance->playerMonsterList.pop_back();
        monsterControl::row(true)->monsterList.pop_back();
        dealer::playerMonsterDeck.pop_back();
        engine::GameObject::destroy(placed->gameObject());
        engine::World::get().endOfFrame(0.f);
        engine::TweenManager::update();
        battleDataRecord::clear();
    }
}
BENCHMARK(BM_PlayMinionCard)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// range(0): 0 the play call, 1 the end of its flight (its actions queued).
void BM_PlaySpellCard(benchmark::State& state) {
    benchBattle battle(4, 9, false);
    const bool landing = state.range(0) == 1;
    timerManage* steps = battlefieldControl::hero()->timers();
    for (auto _ : state) {
        cardInHand* view = battle.hand->addCard(spell("咒"));
        battle.hand->adjustPosition();
        auto t0 = clockType::now();
        heroCardPlay::play(view);
        const auto played = clockType::now() - t0;
        view->advanceFlight(1.f, 0.f);
        auto t1 = clockType::now();
        view->advanceFlight(1.f, 0.f);
        auto t2 = clockType::now();
        state.SetIterationTime(std::chrono::duration<double>(landing ? t2 - t1 : played).count());
        // No frame runs in this loop, so the queued actions would stay and pile up round after
        // round. Emptying the queue and the drop deck gives every round the same start.
        steps->cardActionQueue.clear();
        dealer::heroDropDeck.clear();
        engine::GameObject::destroy(view->gameObject());
        engine::World::get().endOfFrame(0.f);
        engine::TweenManager::update();
        battleDataRecord::clear();
    }
}
BENCHMARK(BM_PlaySpellCard)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// No minions and no timers here, and nothing changes between rounds: the same ten cards are laid
// out again each time.
void BM_AdjustHandOfTen(benchmark::State& state) {
    benchBattle battle(0, 10, false);
    for (auto _ : state) battle.hand->adjustPosition();
}
BENCHMARK(BM_AdjustHandOfTen)->Unit(benchmark::kMicrosecond);

// The benchmark argument indexes this array, so DenseRange(0, 4) must match its five entries: a
// longer range would read past the end, and a name added without widening the range would not be
// run.
const char* const kBosses[] = {"山贼头目", "盗匪首领", "食尸鬼母", "恶魔领主", "混沌之主"};

// Resetting and preparing the run happen inside the timed loop, so the wall time covers them as
// well as the battle. One iteration is one battle.
void BM_DriverBattleAtSpeed4(benchmark::State& state) {
    const char* bossName = kBosses[state.range(0)];
    state.SetLabel(bossName);
    engine::Log::setStderrLevel(engine::Log::Level::error);
    testsupport::TempDir saves;  // a won battle saves the run
    engine::DataFolder::init(saves.path().string());
    for (auto _ : state) {
        testsupport::ensureHeadlessApp();
        testsupport::resetEngine();
        battletest::resetBattleState();
        // Seeding again before prepareRun starts every battle from the same random sequence, so
        // bosses and repeated runs can be compared.
        engine::Random::game().seed(7);
        testsupport::battleDriver::prepareRun(bossName, TEST_ASSETS_DIR);
        // Set after prepareRun, so nothing done there can replace the speed, and before play()
        // starts the battle.
        gameParam::timeScaleBefore = 4;
        auto out = testsupport::battleDriver::play();
        // The counters are assigned, not summed: with more than one iteration they would show the
        // last battle only.
        state.counters["heroTurns"] = out.heroTurns;
        state.counters["frames"] = static_cast<double>(out.frames);
        testsupport::resetEngine();
        battletest::resetBattleState();
    }
    engine::Log::setStderrLevel(engine::Log::Level::info);
}
BENCHMARK(BM_DriverBattleAtSpeed4)->DenseRange(0, 4)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
