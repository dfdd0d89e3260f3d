// A spell of five action rows against four enemy minions, with six passives listening on the
// field (damage modifiers that run at once inside the hits, and hit reactions that queue steps),
// timed from the first commonAction to the last immediate effect. Run with and without the
// screen's floating text and sounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class spellField : public battletest::battleField {
public:
    explicit spellField(bool withScreen) {
        testsupport::ensureHeadlessApp();
        testsupport::resetEngine();
        engine::Log::setStderrLevel(engine::Log::Level::warn);  // the runner logs every row
        build();
        for (int i = 0; i < 4; ++i) enemies.push_back(addMinion("敌" + std::to_string(i), 1000, 1, false));
        addBuffRow("中毒", "", 0, 1, "", "");

        using battletest::actionRow;
        spell = {actionRow("一", "普通伤害", "全体敌方随从", {"3"}), actionRow("二", "武器伤害", "全体敌方随从", {"1"}),
                 actionRow("三", "加buff", "全体敌方随从", {"中毒", "1"}), actionRow("四", "中毒", "全体敌方随从", {"2"}),
                 actionRow("五", "元素伤害", "全体敌方随从", {"2"})};
        addActionRow(actionRow("减伤", "加伤害", "", {"-1"}));
        addActionRow(actionRow("增伤", "百分比加伤害", "", {"10"}));
        addActionRow(actionRow("回敬", "加护甲", "自己", {"1"}, 1));
        // Six listening passives: four minions soften hits, the hero sharpens them, the boss
        // answers each loss of its side with a queued step.
        for (auto* m : enemies) m->character->passiveList = {battletest::passiveRow("硬皮", "伤害加减", "自身减伤", "减伤")};
        hero->character->passiveList = {battletest::passiveRow("锋利", "伤害乘除", "友方加攻", "增伤")};
        boss->character->passiveList = {battletest::passiveRow("同仇", "失去生命时", "友方", "回敬")};

        if (!withScreen) {
            engine::GameObject::destroyComponent(damageTextUI::instance.get());
            engine::GameObject::destroy(musicControl::instance->gameObject());
            engine::World::get().endOfFrame(0.f);
        }
        play = battleDataRecord::add();
    }
    ~spellField() {
        testsupport::resetEngine();
        battletest::resetBattleState();
        engine::Log::setStderrLevel(engine::Log::Level::info);
    }
    // What the last spell left goes between measured runs, as the frames would take it away.
    void tidy() {
        for (auto* m : enemies) {
            m->character->hp.setCurrent(1000);
            m->buffs()->removeBuff("中毒");
        }
        for (engine::GameObject* layer : {attackMonsterPanel, enemyRow->gameObject()})
            for (const auto& child : layer->children())
                if (!child->getComponent<monsterIconUI>()) engine::GameObject::destroy(child.get());
        for (auto* m : {hero, boss, enemies[0], enemies[1], enemies[2], enemies[3]}) {
            m->timers()->passiveQueueList.clear();
            m->timers()->clockPList.clear();
            m->timers()->cardActionQueue.clear();
        }
        engine::World::get().endOfFrame(0.f);
        engine::TweenManager::update();
        battleDataRecord::clear();
        play = battleDataRecord::add();
    }
    void cast() {
        for (const auto& row : spell) hero->actions()->commonAction(row, play, "法术");
    }

    std::vector<monsterIconUI*> enemies;
    std::vector<actionInformation> spell;
    int32_t play = 0;
};

void BM_spellOfFiveActionsOnFourTargets(benchmark::State& state) {
    spellField f(state.range(0) != 0);
    for (auto _ : state) {
        f.tidy();
        auto t0 = std::chrono::steady_clock::now();
        f.cast();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // 3 - 1 = 2, (2 + 1 - 1) x 1.1 = 2, 2 x 1 - 1 = 1, (2 + 0 - 1) x 1.1 = 1: 6 a minion per spell.
    if (f.enemies[0]->character->hp.Current() != 1000 - 6) state.SkipWithError("the spell did not land as meant");
    if (f.boss->timers()->passiveQueueList.size() != 16) state.SkipWithError("the boss did not answer every loss");
    state.SetLabel(state.range(0) ? "with floating text and sound" : "rules only");
}
// Other work on the machine only ever slows a run down: with repetitions, the minimum is the figure.
BENCHMARK(BM_spellOfFiveActionsOnFourTargets)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
