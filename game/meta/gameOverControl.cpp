/*
 * Settles the finished run and plays the result screen. start computes and saves the result, then
 * update moves stage through title, progress bar, profession experience and buttons as clock
 * passes its marks. pause stops that clock during the bar and experience stages. Achievement
 * pop-ups run beside this on a clock of their own and drain a list shared with historyAchievement.
 */
#include "game/meta/gameOverControl.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "game/account/TAEventControl.h"
#include "game/data/historyAchievement.h"
#include "game/meta/achievementPrefab.h"
#include "game/meta/professionExp.h"
#include "game/meta/progressBar.h"
#include "game/meta/showPassRecord.h"
#include "game/views/musicControl.h"
#include "game/views/viewBuild.h"

namespace game {

void gameOverControl::awake() { instance = ref<gameOverControl>(); }

void gameOverControl::onDestroy() {
    if (instance.get() == this) instance = {};
}

void gameOverControl::start() {
    // Settled and saved before anything is shown, so leaving the screen early does not lose the
    // result. The later stages just display it.
    result = settlementModel::settle(settlementModel::nowText());
    pLevel = result.pLevel;
    settlementModel::saveAll();
    viewBuild::setText(titleText, result.title);
    if (achievementList)
        while (achievementList->childCount() > 0) {
            auto* c = achievementList->child(0);
            c->setParent(nullptr, false);
            engine::GameObject::destroy(c);
        }
}

void gameOverControl::update() {
    const float dt = engine::Time::deltaTime();
    // The pause holds the stage clock alone; pop-ups still get the frame time and go on appearing.
    if (!pause) clock += dt;
    advanceStages();
    popUpAchievements(dt);
}

// A stage that holds the clock must also hold the stages after it, even when one long frame
// carries the clock past several marks at once.
void gameOverControl::advanceStages() {
    if (clock > 0.5f && stage == "起始") {
        viewBuild::setActive(titleG, true);
        stage = "标题";
    }
    if (clock > 1.5f && stage == "标题") {
        viewBuild::setActive(progressBarG, true);
        stage = "进度条";
        pause = true;
        if (auto* bar = progressBar::instance.get()) {
            bar->initialize();
            bar->start = true;
        } else {
            // Without a bar there is nothing to wait for, so the clock runs on at once.
            pause = false;
        }
    }
    // If one long frame brings the clock to 4, title and bar appear together, but the pause set
    // above keeps this stage back.
    if (clock > 2.5f && stage == "进度条" && !pause) {
        viewBuild::setActive(professionExpG, true);
        stage = "职业加经验";
        pause = true;
        if (auto* p = professionExp::instance.get()) {
            p->initialize();
            p->startLevelUp();
        } else {
            pause = false;
        }
    }
    if (clock > 3.5f && stage == "职业加经验" && !pause) {
        // Everything was settled and saved at start; this writes the drained pop-up list too.
        settlementModel::saveAll();
        viewBuild::setActive(buttonListG, true);
        // The deck button stays for a cleared run alone.
        if (!result.cleared) viewBuild::setActive(buttonDeck, false);
        // Laid out now, so the buttons stand where they are drawn from their first frame.
        if (auto* group = buttonListG.get())
            if (auto* layout = group->getComponent<engine::LayoutGroup>()) layout->layout();
        stage = "完成";
        if (!finishedSent_) {
            finishedSent_ = true;
            TAEventControl::finishAGame(false, pLevel, result.kills);
        }
    }
}

void gameOverControl::popUpAchievements(float dt) {
    auto& pending = historyAchievement::tempAchievementList;
    if (pending.empty()) return;
    // Counts just while something is waiting, so the first pop-up also comes after a full
    // interval.
    clock2 += dt;
    if (clock2 < popUpEvery) return;
    // Reset to zero instead of reduced by the interval, so a long frame brings one tile and not
    // several.
    clock2 = 0.f;
    auto ad = pending.front();
    // Taken out before the null check, so an empty entry is dropped and cannot block those behind
    // it.
    pending.erase(pending.begin());
    if (!ad || !achievementList) return;
    if (auto* tile = achievementPrefab::create(achievementList.get())) {
        tile->show(*ad);
        // The newest tile goes to the front of the list; each one is removed by itself after
        // popUpLife.
        tile->gameObject()->setAsFirstSibling();
        engine::GameObject::destroy(tile->gameObject(), popUpLife);
    }
    musicControl::voice("其他-成就达成");
}

// Does nothing when the result has no pass record or the viewer is not there.
void gameOverControl::showPassDeck() {
    if (result.pr)
        if (auto* viewer = showPassRecord::instance.get()) viewer->show(*result.pr);
}

void gameOverControl::returnToMain() { engine::SceneManager::load("mainMenu"); }

void gameOverControl::newCommonGame() { engine::SceneManager::load("beforeBattle"); }

}  // namespace game
