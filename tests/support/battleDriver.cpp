/*
 * Plays whole battles without a player. prepareRun() loads the data and sets up hero, difficulty
 * and boss, and must succeed before play() loads the battlefield. play() then steps the
 * application frame by frame, letting decide() make at most one move per frame, until the battle
 * ends or a cap is reached.
 */
#include "support/battleDriver.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleExitScenes.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/heroCardPlay.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/timerManage.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"

namespace testsupport {

using namespace game;

// Returns false when the boss is unknown or the data has no hero or no difficulty; the run state
// is not set up in that case.
bool battleDriver::prepareRun(const std::string& bossName, const std::string& assetsDir) {
    actionStaticFunction::installSeams();
    engine::Resources::setRoot(assetsDir);
    loadJson::loadjson();
    const bossInformation* boss = nullptr;
    for (const auto& r : loadJson::monsterAll.allBoss)
        if (r.name == bossName) boss = &r;
    if (!boss || loadJson::heroAll.allHero.empty() || loadJson::difficultyAll.allDifficulty.empty()) return false;
    unlockProgress::finishCombatTutorial = true;
    player::initialize(loadJson::heroAll.allHero.front(), 0);
    gameParam::initialize();
    levelProgress::difficulty = loadJson::difficultyAll.allDifficulty.front();
    // Row 1 stays in force when no level lists the boss.
    levelProgress::row = 1;
    const auto& levels = loadJson::levelAll.allLevel;
    for (size_t r = 0; r < levels.size(); ++r)
        for (const auto& name : textHelper::splitList(levels[r].monster.str()))
            if (name == bossName) {
                levelProgress::row = static_cast<int32_t>(r);
                // The break leaves only the inner loop; moving `r` to the last index ends the
                // outer one too, so the first level that lists the boss wins. With five levels and
                // a match at 2, the row is 2 and `r` jumps to 4.
                r = levels.size() - 1;
                break;
            }
    levelProgress::setCurrentBoss(*boss);
    levelProgress::setBossDeck(*boss);
    levelProgress::setInitialMonsterList(*boss);
    return true;
}

namespace {

// A missing hero or timer queue counts as busy, so decide() waits instead of acting on a
// half-built field.
bool heroBusy() {
    monsterIconUI* hero = battlefieldControl::hero();
    timerManage* steps = hero ? hero->timers() : nullptr;
    return !steps || !steps->idle();
}

// This order is also the order in which decide() tries targets: the boss and minions(false) come
// before the hero and minions(true).
std::vector<monsterIconUI*> everyone() {
    std::vector<monsterIconUI*> all;
    if (monsterIconUI* b = battlefieldControl::boss()) all.push_back(b);
    for (monsterIconUI* m : monsterControl::minions(false)) all.push_back(m);
    if (monsterIconUI* h = battlefieldControl::hero()) all.push_back(h);
    for (monsterIconUI* m : monsterControl::minions(true)) all.push_back(m);
    return all;
}

std::string snapshot() {
    monsterIconUI* hero = battlefieldControl::hero();
    monsterIconUI* boss = battlefieldControl::boss();
    return "hero " + std::to_string(hero ? hero->character->hp.Current() : -1) + " boss " +
           std::to_string(boss ? boss->character->hp.Current() : -1) + " draw " +
           std::to_string(dealer::heroDrawDeck.size()) + " drop " + std::to_string(dealer::heroDropDeck.size());
}

}  // namespace

// An empty return means nothing can be done this frame. Otherwise the first card that play()
// accepts, shown by its empty result, is the move, and the turn ends only when every card was
// refused.
std::string battleDriver::decide(int turn) {
    (void)turn;
    auto* field = battlefieldControl::instance.get();
    handField* hand = handField::of(true);
    if (!field || !hand || !field->heroMayAct || battlefieldControl::heroCardInFlight() || heroBusy()) return {};
    for (cardInHand* view : hand->views()) {
        if (!view->bCardInfo) continue;
        // The name is copied before playing, since the view may not outlive a successful play.
        const std::string name = view->bCardInfo->card.name.str();
        if (view->bCardInfo->card.type == "法术" && view->bCardInfo->magic.needTarget) {
            // A targeted spell is first tried without a target, then on each character until one
            // is accepted.
            if (heroCardPlay::play(view).empty()) return name;
            for (monsterIconUI* m : everyone())
                if (heroCardPlay::play(view, -1, m).empty()) return name;
            continue;
        }
        if (heroCardPlay::play(view).empty()) return name;
    }
    field->turnEndButton();
    return "end";
}

battleOutcome battleDriver::play(int turnCap, long frameCap) {
    registerBattlefieldScene();
    registerBattleExitPlaceholders();
    engine::SceneManager::loadNow("battlefield");
    battleOutcome out;
    auto& app = engine::Application::get();
    for (out.frames = 0; out.frames < frameCap; ++out.frames) {
        app.frame();
        auto* field = battlefieldControl::instance.get();
        if (!field) break;
        out.heroTurns = field->turnNum;
        // The state is captured once, on the first frame with a result, before later frames can
        // change it.
        if (out.finalState.empty() && !field->result().empty()) out.finalState = snapshot();
        if (field->result() == "战斗结束") {
            // The result text only says that the battle is over; whether the success panel exists
            // tells victory from defeat.
            engine::GameObject* won = engine::GameObject::find("Canvas/successPanel");
            out.result = won ? "战斗胜利" : "战斗失败";
            break;
        }
        // The cap is inclusive: with a cap of 10, turn 10 is still played and the loop stops at
        // 11, leaving the result empty.
        if (field->turnNum > turnCap) break;
        std::string move = decide(field->turnNum);
        if (!move.empty()) out.moves.push_back(std::to_string(field->turnNum) + ":" + move);
    }
    // Covers runs stopped by a cap or by the field going away, which never reached a result.
    if (out.finalState.empty()) out.finalState = snapshot();
    return out;
}

}  // namespace testsupport
