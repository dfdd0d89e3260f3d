// The battle rules on a field of ten listening characters (hero, boss, four minions a side),
// each dispatcher looking through its passives for the event (none answers): one hit through
// doDamage, and a full melee exchange with sweep and crush (three sweep hits, one crush carry,
// the defender's death). Run with and without the screen's floating text and sounds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class benchField : public battletest::battleField {
public:
    explicit benchField(bool withScreen) {
        testsupport::ensureHeadlessApp();
        testsupport::resetEngine();
        build();
        for (int i = 0; i < 4; ++i) {
            playerMinions.push_back(addMinion("友" + std::to_string(i), 100, 10, true));
            enemyMinions.push_back(addMinion("敌" + std::to_string(i), 100, 1, false));
        }
        // Three passives on every character, none of them for the damage events.
        passiveInformation p;
        p.eventType = "回合开始时";
        p.key = "自身";
        for (auto* m : all()) m->character->passiveList.assign(3, p);
        if (!withScreen) {
            engine::GameObject::destroyComponent(damageTextUI::instance.get());
            engine::GameObject::destroy(musicControl::instance->gameObject());
            engine::World::get().endOfFrame(0.f);
        }
    }
    ~benchField() {
        testsupport::resetEngine();
        battletest::resetBattleState();
    }
    std::vector<monsterIconUI*> all() {
        std::vector<monsterIconUI*> out{hero, boss};
        out.insert(out.end(), playerMinions.begin(), playerMinions.end());
        out.insert(out.end(), enemyMinions.begin(), enemyMinions.end());
        return out;
    }
    // Floating texts, ghosts, spent tweens and the log go between measured runs, as a frame would.
    void tidy() {
        for (engine::GameObject* layer : {attackMonsterPanel, enemyRow->gameObject()})
            for (const auto& child : layer->children())
                if (!child->getComponent<monsterIconUI>()) engine::GameObject::destroy(child.get());
        engine::World::get().endOfFrame(0.f);
        engine::TweenManager::update();  // finished and killed tweens leave here, as each frame
        battleDataRecord::clear();
    }
    std::vector<monsterIconUI*> playerMinions;
    std::vector<monsterIconUI*> enemyMinions;
};

void BM_doDamageTenListeners(benchmark::State& state) {
    benchField f(state.range(0) != 0);
    monsterIconUI* target = f.enemyMinions[1];
    int64_t n = 0;
    for (auto _ : state) {
        actionStaticFunction::doDamage(f.hero, target, 3, "普通伤害", "攻击");
        target->character->hp.setCurrent(100);
        if (++n % 64 == 0) {
            state.PauseTiming();
            f.tidy();
            state.ResumeTiming();
        }
    }
    state.SetLabel(state.range(0) ? "with floating text and sound" : "rules only");
}
BENCHMARK(BM_doDamageTenListeners)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_attackProcessSweepAndCrush(benchmark::State& state) {
    benchField f(state.range(0) != 0);
    monsterIconUI* attacker = f.playerMinions[0];
    attacker->character->swipe.setInBattle(true);
    attacker->character->crush.setInBattle(true);
    monsterIconUI* front = f.enemyMinions.back();
    f.enemyMinions.pop_back();  // the three behind it
    for (auto _ : state) {
        // A new front minion with 4 hit points takes the place of the one that died, so every
        // exchange crushes on and kills.
        if (front->isDying) {
            engine::GameObject::destroy(front->gameObject());
            front = f.addMinion("前排", 4, 1, false);
        }
        front->character->hp.setCurrent(4);
        for (auto* m : f.enemyMinions) m->character->hp.setCurrent(100);
        f.tidy();
        if (f.rows->enemyMonsterList.size() != 4) state.SkipWithError("the enemy row lost a minion");
        // Only the exchange is timed: setting the field up again costs more than pausing the clock.
        auto t0 = std::chrono::steady_clock::now();
        actionStaticFunction::attackProcess(attacker, front, "攻击");
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    int crushed = 0;
    for (const auto& r : battleDataRecord::battleDataList) crushed += r.actionType == "碾压" ? 1 : 0;
    if (crushed != 1) state.SkipWithError("the exchange did not crush on");
    state.SetLabel(state.range(0) ? "with floating text and sound" : "rules only");
}
BENCHMARK(BM_attackProcessSweepAndCrush)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
