/*
 * Runs a battle as a chain of stages that step advances frame by frame: set-up, the begin event,
 * the hero's entrance, the hero's first turn. Later turns arrive through the functions that
 * installSeams puts into battleSeams. A hero turn goes through heroTurn, endHeroTurn and
 * afterDropCard, and heroMayAct is true only while the player may act. succeed and fail just note
 * a result and slow time; step settles it after a short delay, pauses the battle and calls
 * handleWin or handleLoss.
 */
#include "game/battle/battlefieldControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tweens.h"
#include "game/account/TAEventControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlePause.h"
#include "game/battle/battleSeams.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/panelUIControl.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

// The pause reason of a battle whose result has been handled.
constexpr const char* kResultHandled = "战斗结束";

// Empty when the boss or its character is gone, so the result handlers can still report.
std::string bossName() {
    monsterIconUI* b = battlefieldControl::boss();
    return b && b->character ? b->character->name.str() : std::string();
}

}  // namespace

void battlefieldControl::awake() {
    instance = ref<battlefieldControl>();
    engine::Time::setTimeScale(1.f);
    turnNum = 0;
    discardMagicNum = 0;
    discardMonsterNum = 0;
    tempGold = 0;
    // Reasons left by an earlier battle, such as its result pause, would otherwise keep step from
    // ever running.
    battlePause::clear();
}

void battlefieldControl::start() {
    // The stage is "战前" from construction: a test may park it elsewhere before the first frame.
    if (auto* highlight = turnEndAvailable.get())
        highlightPulse = engine::Tweens::scale(highlight, 1.1f, 1.5f).setLoops(-1, engine::LoopType::yoyo);
}

void battlefieldControl::onDestroy() {
    // A copy that is no longer the published one must not clear the pauses of the battle that
    // replaced it.
    if (instance.get() == this) {
        instance.reset();
        battlePause::clear();
    }
}

void battlefieldControl::succeed() {
    // A settled battle keeps its outcome, so a late death cannot reopen it. Until step settles it,
    // the latest call decides between win and loss.
    if (result_ == "战斗结束") return;
    engine::Time::setTimeScale(0.1f);
    gameParam::timeScale = 1;
    result_ = "战斗胜利";
    damageTextUI::clearAllMessages();
}

void battlefieldControl::fail() {
    if (result_ == "战斗结束") return;
    engine::Time::setTimeScale(0.1f);
    gameParam::timeScale = 1;
    result_ = "战斗失败";
    damageTextUI::clearAllMessages();
}

// Null when the field, its head panel or the panel's character is missing; callers test for it.
monsterIconUI* battlefieldControl::hero() {
    auto* field = instance.get();
    auto* panel = field ? field->heroHead.get() : nullptr;
    return panel ? panel->monster.get() : nullptr;
}

monsterIconUI* battlefieldControl::boss() {
    auto* field = instance.get();
    auto* panel = field ? field->bossHead.get() : nullptr;
    return panel ? panel->monster.get() : nullptr;
}

void battlefieldControl::update() { step(engine::Time::deltaTime()); }

void battlefieldControl::step(float dt) {
    // A pause also holds the clock and the result delay, so neither stages nor settlement move on
    // meanwhile.
    if (!levelProgress::battleIsRunning) return;
    if (engine::Input::keyPressed("space"))
        if (handField* hand = handField::of(true)) hand->drawCard(2);
    if (engine::Input::keyPressed("a")) succeed();
    clock += dt;
    // The clock runs on across the stages, so 0.01, 0.1 and 0.9 are measured from one start, not
    // per stage. Each change returns, so even a frame of a full second advances only one stage and
    // the hero's turn still needs three frames.
    if (stage == "战前" && clock > 0.01f) {
        stage = "战斗开始";
        battleBegin();
        return;
    }
    if (stage == "战斗开始" && clock > 0.1f) {
        stage = "勇者入画";
        if (bossIconUI* panel = heroHead.get()) {
            engine::Vec3 at = panel->transform().localPosition();
            panel->transform().setLocalPosition({-880.f, at.y, 0.f});
        }
        broadcastEvent::battleBeginBroadcast();
        return;
    }
    if (stage == "勇者入画" && clock > 0.9f) {
        stage = "勇者回合";
        heroTurn();
        return;
    }
    // Passes only between the noting of a result and its settlement.
    if (result_ != "战斗胜利" && result_ != "战斗失败") return;
    // The delay lets the slow motion show. With dt at 0.06, slowTime grows to 0.06, 0.12 and 0.18
    // over three frames, and the fourth settles the battle.
    if (slowTime <= 0.15f) {
        slowTime += dt;
        return;
    }
    const bool won = result_ == "战斗胜利";
    // Changed before the handlers run, so a succeed or fail they cause is ignored and the next
    // step cannot settle the battle twice.
    result_ = "战斗结束";
    slowTime = 0.f;
    heroMayAct = false;
    // From here nothing of the battle moves on: steps, flights, the boss and the stages stop.
    battlePause::add(kResultHandled);
    if (won) handleWin();
    else handleLoss();
}

void battlefieldControl::handleWin() {
    // Without a panel to show the result, time is stopped altogether.
    if (auto* panels = panelUIControl::instance.get()) panels->openSuccessPanel();
    else engine::Time::setTimeScale(0.f);
    if (auto* music = musicControl::instance.get()) music->stopMusic();
    musicControl::voice("其他-胜利");
    // A win before the combat tutorial is finished pays nothing and counts nowhere; it only resets
    // the characters and saves.
    if (unlockProgress::finishCombatTutorial) {
        levelProgress::killBossNum += 1;
        const auto& levels = loadJson::levelAll.allLevel;
        // The level index is checked against the table; a bad one gives no row, which is logged
        // and counts as 0 experience instead of reading out of range.
        const levelInformation* row = levelProgress::row >= 0 && levelProgress::row < static_cast<int32_t>(levels.size())
                                          ? &levels[static_cast<size_t>(levelProgress::row)]
                                          : nullptr;
        if (!row) engine::Log::warn("battle: no level row " + std::to_string(levelProgress::row) + " for the win");
        const int32_t exp = row ? row->exp : 0;
        const int32_t diffExp = levelProgress::difficulty ? levelProgress::difficulty->exp : 0;
        levelProgress::experience += exp + textHelper::percent(exp, diffExp);
        // The same figure the success panel shows.
        player::gold += panelUIControl::battlePayout();
        // The first entry for the row just won sets the column; without one the column stays as it
        // was.
        for (const auto& step : levelProgress::awardAfterBattleList)
            if (step && step->row == levelProgress::row) {
                levelProgress::column = step->column;
                break;
            }
        levelProgress::finishLevelCount += 1;
        // Read before clearBattleData, which puts the leaders back to their run state.
        const std::string name = bossName();
        actionStaticFunction::clearBattleData(true);
        historyAchievement::battleSuccessEvent(name, turnNum, discardMagicNum, discardMonsterNum);
        TAEventControl::battleSucceed(levelProgress::row, name);
    } else {
        actionStaticFunction::clearBattleData(true);
    }
    // Saved last, so the file holds the rewards and the reset characters, not battle values.
    saveGameData::saveData();
    saveGameData::saveAchievement();
}

void battlefieldControl::handleLoss() {
    if (auto* panels = panelUIControl::instance.get()) panels->openFailurePanel();
    else engine::Time::setTimeScale(0.f);
    if (auto* music = musicControl::instance.get()) music->stopMusic();
    musicControl::voice("其他-失败");
    TAEventControl::battleFail(levelProgress::row, bossName());
}

void battlefieldControl::battleBegin() {
    historyAchievement::clearCount("战斗开始");
    // Set-up itself may raise events, so the log is emptied before the steps; record indexes start
    // from 0 again.
    battleDataRecord::clear();
    // The order matters: passives are read from the characters assigned here, and cards that start
    // in hand must leave the piles before the opening draw.
    battleBeginStage::createHero();
    battleBeginStage::createBoss();
    battleBeginStage::heroBossShowPassiveIcon();
    battleBeginStage::addCardPassive();
    battleBeginStage::addCardStartInHand();
    battleBeginStage::drawStartCard();
    battleBeginStage::setHeroTarget();
}

void battlefieldControl::showOverlay(bool forbidden) {
    if (auto* overlay = turnEndForbidden.get()) overlay->setActive(forbidden);
}

void battlefieldControl::heroTurn() {
    monsterIconUI* h = hero();
    if (!monsterIconUI::exists(h)) return;
    // A decided battle starts no new turn: the hand-over may still reach the hero in the slow motion.
    if (!result_.empty()) return;
    // While bossAwake is set, the hero's turn is run through without an announcement.
    if (!bossAwake) {
        if (engine::GameObject* centre = engine::GameObject::find("shakeCamera"))
            damageTextUI::show(centre, "你的回合开始", textColor::white);
        musicControl::voice("按钮-回合结束");
    }
    turnNum += 1;
    currentCharacter = h->handle();
    // Hit points and energy are renewed before the turn-start event, so its listeners see the new
    // values.
    characterTurnStage::turnRestoreHP(h);
    characterTurnStage::turnGetMP(heroHead.get());
    broadcastEvent::turnStartBroadcast(h);
    // The turn still counts and its start and end events still run, but no cards are drawn and the
    // player gets no control.
    if (bossAwake) {
        endHeroTurn(true);
        return;
    }
    characterTurnStage::heroDrawCard();
    // A stunned hero draws first and then ends the turn at once; afterDropCard also leaves out the
    // attack.
    if (h->haveBuff("眩晕")) {
        endHeroTurn(true);
        return;
    }
    // Control opens only after all start effects and draws are done.
    heroMayAct = true;
    showOverlay(false);
}

bool battlefieldControl::heroCardInFlight() {
    engine::GameObject* canvas = engine::GameObject::find("Canvas");
    if (!canvas) return false;
    for (const auto& child : canvas->children())
        if (auto* view = child->getComponent<cardInHand>())
            if (view->flying() && view->hand && view->hand->playerTeam) return true;
    return false;
}

void battlefieldControl::turnEndButton() {
    // A press is ignored while a hero card is still flying, so the hand is not discarded in the
    // middle of a play.
    if (!heroMayAct || heroCardInFlight()) return;
    endHeroTurn();
}

void battlefieldControl::endHeroTurn(bool forced) {
    // A forced end comes from heroTurn before heroMayAct is set, so it skips the tutorial and the
    // permission check, but it still needs the hero's stage.
    if (!forced && !combatTutorial::pass(tutorialInput::endTurn)) return;
    if (stage != "勇者回合") return;
    if (!forced && !heroMayAct) return;
    // Cleared before anything else happens, so a second press cannot end the same turn twice.
    heroMayAct = false;
    if (!bossAwake) musicControl::voice("按钮-回合结束");
    characterTurnStage::resetHeroAllCardEnergy();
    monsterIconUI* h = hero();
    // Unspent energy is lost at the end of the turn unless notCleanEnergy is set.
    if (h && !gameParam::notCleanEnergy) {
        h->character->boss.mp.setCurrent(0);
        if (bossIconUI* panel = heroHead.get()) panel->showEnergy();
    }
    if (handField* hand = handField::of(true)) {
        auto* d = dealer::instance.get();
        const engine::Vec3 handAt = hand->transform().localPosition();
        // A copy of the view list, so removeCard can alter the hand while the loop goes on.
        std::vector<cardInHand*> views = hand->views();
        for (size_t i = views.size(); i-- > 0;) {
            cardInHand* view = views[i];
            // Views without a card and cards marked notDrop stay in the hand.
            if (!view->bCardInfo || view->bCardInfo->magic.notDrop) continue;
            dealer::heroDropDeck.push_back(view->bCardInfo);
            // Taken before the removal: the card's place within the hand plus the hand's own place
            // gives the point the discard flight starts from.
            const engine::Vec3 from = view->transform().localPosition() + handAt;
            hand->removeCard(view, false);
            // With a dealer the view is handed over to the flight; without one it is destroyed
            // here, since the hand no longer holds it.
            if (d) d->createDropCardParticle(from, dealer::dropMarker(), {0.f, 300.f, 0.f}, view);
            else engine::GameObject::destroy(view->gameObject());
        }
        hand->adjustPosition();
    }
    afterDropCard();
}

void battlefieldControl::afterDropCard() {
    monsterIconUI* h = hero();
    if (!monsterIconUI::exists(h)) return;
    // Turn-end listeners may remove the hero, after which the raw pointer must not be used; the
    // handle then reads empty and the turn is not passed on from here.
    engine::Ref<monsterIconUI> self = h->handle();
    broadcastEvent::turnEndBroadcast(h);
    if (!self.get()) return;
    if (!h->haveBuff("眩晕")) characterTurnStage::turnEndAttack(h);
    // The turn-end attack comes first, while the turn still belongs to the hero.
    characterTurnStage::changeTurn(h);
    showOverlay(true);
    if (auto* highlight = turnEndAvailable.get()) highlight->setActive(false);
    historyAchievement::clearCount("勇者回合结束");
}

// The turn functions look up their owner on each call, so they hold no pointer to a destroyed
// scene; without an owner they do nothing. The projectile seam is not set here because
// battleParticleControl installs its own.
void battlefieldControl::installSeams() {
    battleSeams::heroTurn = [] {
        if (auto* field = instance.get()) field->heroTurn();
    };
    battleSeams::bossTurn = [] {
        if (auto* boss = enemyBossControl::instance.get()) boss->bossTurn();
    };
    battleSeams::monsterTurn = [](monsterIconUI& minion) {
        if (auto* rows = monsterControl::instance.get()) rows->monsterTurn(&minion);
    };
    battleSeams::adjustPosition = [](monsterField& row) { row.adjustPosition(); };
    battleSeams::checkHeroHandCard = [] { dealer::checkHeroHandCard(); };
    battleSeams::handCards = [](bool playerSide) {
        handField* hand = handField::of(playerSide);
        // A side without a hand gives an empty list.
        return hand ? hand->cards() : std::vector<std::shared_ptr<battleCardClass>>{};
    };
    battleSeams::enemyMonsterGoldAward = [](monsterIconUI& minion) { panelUIControl::enemyMonsterGoldAward(minion); };
}

}  // namespace game
