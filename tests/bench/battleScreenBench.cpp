// The battle screen's busiest frame: 7 minions a side (the row size raised), 10 hand cards, a
// minion card dragged above the line with the arrow out, 12 floating numbers and two
// projectiles in the air: the update alone (0), and with the headless software drawing (1).
// Also one character's tips opened, placed and closed (4 buffs, 3 passives, 6 features, the
// shipped tip rows).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battleParticleControl.h"
#include "game/battle/battleSeams.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/particlePrefab.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

std::shared_ptr<battleCardClass> card(const std::string& name, const char* type, bool playerSide = true) {
    auto c = std::make_shared<battleCardClass>();
    c->card.name = name;
    c->card.type = type;
    c->card.des = "嘲讽，冲锋，造成A0点伤害";
    c->card.desParam = "3";
    c->monster = battletest::body(name, 100000, 1, playerSide);
    c->owner = playerSide ? player::playerCharacter : levelProgress::bossCharacter;
    return c;
}

int live(engine::GameObject* layer, bool projectiles) {
    int n = 0;
    for (const auto& ch : layer->children()) {
        if (ch->isPendingDestroy()) continue;
        if (projectiles ? ch->getComponent<particlePrefab>() != nullptr : ch->getComponent<damageTextPrefab>() != nullptr) ++n;
    }
    return n;
}

// The field of the busiest frame, with the drag held; returns the drag to end afterwards.
struct busiestFrame {
    cardDrag* drag = nullptr;
    engine::PointerEventData e;
    engine::GameObject* layer = nullptr;
    monsterIconUI* hero = nullptr;
    monsterIconUI* boss = nullptr;

    // Tops the floating numbers and projectiles up again (outside the timing).
    void refill() const {
        while (live(layer, false) < 12) damageTextUI::instance->createText(boss->gameObject(), "12", textColor::red);
        while (live(layer, true) < 2)
            battleSeams::callCreateParticle(*hero, loadJson::actionAll.allAction[0], battleDataRecord::add(), *boss);
        battleDataRecord::clear();
    }
};

busiestFrame buildBusiestFrame() {
    testsupport::resetEngine();
    battletest::resetBattleState();
    unlockProgress::finishCombatTutorial = true;
    actionStaticFunction::installSeams();
    loadJson::actionAll.allAction = {battletest::actionRow("火球", "普通伤害", "", {"0"})};
    loadJson::actionAll.allAction[0].particle = "particle/火球";
    loadJson::actionAll.allAction[0].moveType = "移动到终点";
    loadJson::actionAll.allAction[0].startingPoint = "执行动作主体";
    player::playerCharacter = battletest::body("勇者", 100000, 1, true, true);
    player::playerCharacter->boss.mp.setBasic(1000);
    levelProgress::bossCharacter = battletest::body("魔王", 100000, 1, false, true);
    registerBattlefieldScene();
    engine::SceneManager::loadNow("battlefield");
    auto* field = battlefieldControl::instance.get();
    field->stage = "勇者回合";
    field->heroMayAct = true;
    engine::Application::get().frame();
    battleBeginStage::setHeroTarget();
    monsterControl::instance->maxNumber = 7;
    for (bool side : {true, false})
        for (int i = 0; i < 6; ++i) {
            auto c = card((side ? "友" : "敌") + std::to_string(i), "随从", side);
            dealer::monsterDeck(side).push_back(c);
            monsterField* row = monsterControl::row(side);
            monsterControl::instance->createMonster(c->monster, row->transform().worldPosition(), i);
        }
    handField* hand = handField::of(true);
    for (int i = 0; i < 10; ++i) hand->addCard(card("牌" + std::to_string(i), i % 2 ? "法术" : "随从"));
    hand->adjustPosition();
    dealer::checkHeroHandCard();
    for (int i = 0; i < 30; ++i) engine::Application::get().frame();

    // A minion card held above the line: the arrow out, the gap open.
    cardDrag* drag = hand->views().front()->getComponent<cardDrag>();
    engine::PointerEventData e;
    e.position = {drag->transform().worldPosition().x, drag->transform().worldPosition().y};
    drag->onPointerDown(e);
    drag->onBeginDrag(e);
    e.position = {0, hand->transform().worldPosition().y + 300};
    drag->onDrag(e);

    busiestFrame f;
    f.drag = drag;
    f.e = e;
    f.layer = engine::GameObject::find("attackMonsterPanel");
    f.hero = battlefieldControl::hero();
    f.boss = battlefieldControl::boss();
    return f;
}

// Updates (and draws, when asked) the busiest frame once per iteration, refilling it untimed.
void timeBusiestFrame(benchmark::State& state, bool draw) {
    busiestFrame f = buildBusiestFrame();
    for (auto _ : state) {
        state.PauseTiming();
        f.refill();
        state.ResumeTiming();
        engine::Application::get().frame();
        if (draw) engine::Application::get().draw();
    }
    f.drag->onEndDrag(f.e);
}

void BM_BusiestBattleFrame(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    timeBusiestFrame(state, state.range(0) != 0);  // headless drawing: the software renderer at 1920 x 1080
    testsupport::resetEngine();
    battletest::resetBattleState();
}
BENCHMARK(BM_BusiestBattleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same frame updated and drawn in a real window of the given width (under Xvfb: software
// GL), as a player sees it. Needs a display and a process of its own per width, so it is
// registered only when asked for:
//   CARDGAME_BENCH_WINDOW=1 DISPLAY=:N benchmarks --benchmark_filter=InAWindow/1280
void BM_BusiestBattleFrameInAWindow(benchmark::State& state) {
    engine::AppConfig cfg;
    cfg.headless = false;
    cfg.nullAudio = true;
    cfg.windowWidth = static_cast<int>(state.range(0));
    cfg.windowHeight = cfg.windowWidth * 9 / 16;
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    if (!engine::Application::get().init(cfg)) {
        state.SkipWithError("no window (is DISPLAY set?)");
        return;
    }
    timeBusiestFrame(state, true);
    testsupport::resetEngine();
    battletest::resetBattleState();
    engine::Application::get().shutdown();
}
[[maybe_unused]] const bool windowBench = [] {
    if (std::getenv("CARDGAME_BENCH_WINDOW"))
        benchmark::RegisterBenchmark("BM_BusiestBattleFrameInAWindow", BM_BusiestBattleFrameInAWindow)
            ->Arg(1280)
            ->Arg(1920)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    return true;
}();

void BM_OneCharactersTips(benchmark::State& state) {
    testsupport::ensureHeadlessApp();
    testsupport::resetEngine();
    battletest::resetBattleState();
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    loadJson::loadjson();  // the shipped tip, buff and passive rows
    unlockProgress::finishCombatTutorial = true;
    actionStaticFunction::installSeams();
    player::playerCharacter = battletest::body("勇者", 100, 1, true, true);
    levelProgress::bossCharacter = battletest::body("魔王", 100, 1, false, true);
    registerBattlefieldScene();
    engine::SceneManager::loadNow("battlefield");
    battlefieldControl::instance->stage = "勇者回合";
    engine::Application::get().frame();

    auto c = card("狼", "随从");
    for (auto* f : std::initializer_list<featureClass*>{&c->monster->taunt, &c->monster->immune, &c->monster->huntBoss,
                                                        &c->monster->charge, &c->monster->crush, &c->monster->swipe})
        f->setInBattle(true);
    // The three shipped passives with pictures and the longest descriptions.
    std::vector<passiveInformation> passives;
    for (const auto& p : loadJson::passiveAll.allPassive)
        if (!p.image.empty()) passives.push_back(p);
    std::sort(passives.begin(), passives.end(), [](const auto& a, const auto& b) { return a.des.size() > b.des.size(); });
    passives.resize(std::min<size_t>(3, passives.size()));
    c->monster->passiveList = passives;
    dealer::monsterDeck(true).push_back(c);
    monsterField* row = monsterControl::row(true);
    monsterIconUI* m = monsterControl::instance->createMonster(c->monster, row->transform().worldPosition(), 0);
    int buffs = 0;
    for (const auto& b : loadJson::buffAll.allBuff)
        if (!b.image.empty() && b.passive.empty() && buffs < 4) {
            m->buffs()->buffList.emplace_back(b, 2);
            ++buffs;
        }
    for (int i = 0; i < 30; ++i) engine::Application::get().frame();
    monsterExtraFunc* tips = m->extra();
    tips->showKeywordTips();
    state.counters["lines"] = static_cast<double>(tips->lines().size());
    state.counters["keywords"] = static_cast<double>(tips->tipRows().size());
    tips->hideKeywordTips();
    for (auto _ : state) {
        tips->showKeywordTips();
        tips->adjustTipsPosition();
        tips->hideKeywordTips();
        state.PauseTiming();
        engine::Application::get().frame();  // the closed entries go at the frame's end
        state.ResumeTiming();
    }
    testsupport::resetEngine();
    battletest::resetBattleState();
}
BENCHMARK(BM_OneCharactersTips)->Unit(benchmark::kMicrosecond);

}  // namespace
