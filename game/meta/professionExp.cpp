/*
 * Plays the settlement's chain of steps, which it reads from gameOverControl and does not change.
 * index_ marks the current step and nextStep enters it: a pour is animated by update until it is
 * full, while an unlock stage waits for confirm. Both then advance index_ and call nextStep again.
 * Past the last step unlockOver hides the panel and releases gameOverControl's pause. initialize
 * shows the starting level, and startLevelUp sets the chain going.
 */
#include "game/meta/professionExp.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/meta/gameOverControl.h"
#include "game/views/cardPrefab.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// Climbs two levels from the tile container. The result is null when content is gone or detached,
// so callers test it before use.
engine::GameObject* unlockPanel(const engine::Ref<engine::GameObject>& content) {
    if (!content || !content->parent()) return nullptr;
    return content->parent()->parent();
}

}  // namespace

void professionExp::awake() { instance = ref<professionExp>(); }

void professionExp::onDestroy() {
    if (instance.get() == this) instance = {};
}

const settlementResult* professionExp::result() const {
    auto* control = gameOverControl::instance.get();
    return control ? &control->result : nullptr;
}

void professionExp::showLevel(int32_t level, int32_t exp, int32_t need) {
    viewBuild::setText(levelText, std::to_string(level));
    // At the top level there is no next threshold, so the bar is simply full and exp and need are
    // ignored.
    if (level >= settlementModel::topLevel) {
        if (expBar) expBar->setValueWithoutNotify(1.f);
        viewBuild::setText(expText, "已满级");
        return;
    }
    // 30 of 120 fills the bar to 0.25. The floor of 1 keeps a need of zero from dividing by zero.
    if (expBar) expBar->setValueWithoutNotify(static_cast<float>(exp) / static_cast<float>(std::max(1, need)));
    viewBuild::setText(expText, std::to_string(exp) + "/" + std::to_string(need));
}

void professionExp::initialize() {
    const auto* r = result();
    if (!r) return;
    if (p1ExpBar) {
        p1ExpBar->setSprite(r->professionImage);
        if (auto* t = p1ExpBar->gameObject()->findChild("name/Text"))
            if (auto* text = t->getComponent<engine::Text>()) text->setText(r->professionName);
    }
    // Without a profession part the texts are blanked and the bar keeps its value.
    if (!r->professionPart) {
        viewBuild::setText(levelText, "");
        viewBuild::setText(expText, "");
        return;
    }
    showLevel(r->startLevel, r->startExp, settlementModel::expNeed(r->startLevel));
}

void professionExp::startLevelUp() {
    index_ = 0;
    // Must be set before nextStep: an empty chain goes straight to unlockOver, which releases the
    // pause only while playing_ is true.
    playing_ = true;
    start = false;
    nextStep();
}

// Enters the step at index_ without moving it; update or confirm moves it once the step is done.
void professionExp::nextStep() {
    const auto* r = result();
    if (!r || index_ >= r->chain.size()) {
        unlockOver();
        return;
    }
    const auto& step = r->chain[index_];
    if (step.isPour) {
        if (auto* panel = unlockPanel(content)) panel->setActive(false);
        currentExp = static_cast<float>(step.pour.from);
        start = true;
        stage.clear();
    } else {
        showStage(step.stage);
    }
}

void professionExp::update() {
    if (!start) return;
    const auto* r = result();
    if (!r || index_ >= r->chain.size()) {
        start = false;
        return;
    }
    const auto& pour = r->chain[index_].pour;
    // Speed scales with need, so a whole level takes duration seconds whatever its size. With need
    // 100 and duration 0.8, going from 40 to 100 takes 0.48 seconds.
    const float step = static_cast<float>(pour.need) / duration * engine::Time::deltaTime();
    currentExp = std::min(currentExp + step, static_cast<float>(pour.to));
    if (currentExp < static_cast<float>(pour.to)) {
        showLevel(pour.level, static_cast<int32_t>(currentExp), pour.need);
        return;
    }
    // Cleared before nextStep, which sets it again if another pour follows; clearing it afterwards
    // would stall that pour.
    start = false;
    // A pour that reaches need shows the next level at zero. One that stops short, say at 70 of
    // 100, shows its exact end value.
    if (pour.to >= pour.need)
        showLevel(pour.level + 1, 0, settlementModel::expNeed(pour.level + 1));
    else
        showLevel(pour.level, pour.to, pour.need);
    ++index_;
    nextStep();
}

void professionExp::showStage(const settlementStage& s) {
    stage = s.name;
    auto* panel = unlockPanel(content);
    if (panel) panel->setActive(true);
    viewBuild::setText(title, s.title);
    if (notice) {
        notice->gameObject()->setActive(s.notice);
        if (s.notice) notice->setText("在困难及更难模式中使用以下卡牌通关，解锁它们的特殊卡框");
    }
    if (content) {
        while (content->childCount() > 0) {
            auto* c = content->child(0);
            // Detaching is what lowers childCount and ends the loop, whether or not destroy acts
            // at once.
            c->setParent(nullptr, false);
            engine::GameObject::destroy(c);
        }
        for (const auto& b : s.builds)
            if (auto* v = ppShowPrefab::create(content.get())) v->show(b, cardSelectType::none);
        for (const auto& c : s.cards)
            if (auto* v = cardPrefab::create(content.get())) v->show(c, cardSelectType::none);
        for (const auto& t : s.treasures)
            if (auto* v = treasureShowPrefab::create(content.get())) v->show(t, cardSelectType::none);
        for (const auto& h : s.heroes)
            if (auto* v = heroShowPrefab::create(content.get())) v->show(h, cardSelectType::none);
    }
    musicControl::voice("其他-解锁新内容");
}

void professionExp::confirm() {
    const auto* r = result();
    // Ignored during a pour, so a press cannot skip the animation or advance the chain twice.
    if (!r || index_ >= r->chain.size() || r->chain[index_].isPour) return;
    ++index_;
    nextStep();
}

void professionExp::unlockOver() {
    stage.clear();
    start = false;
    // Lets only the first call after startLevelUp release the pause; a later one must not undo a
    // pause set since.
    if (!playing_) return;
    playing_ = false;
    if (auto* panel = unlockPanel(content)) panel->setActive(false);
    if (auto* control = gameOverControl::instance.get()) control->pause = false;
}

}  // namespace game
