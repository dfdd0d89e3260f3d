/*
 * Carries a played card from the hand to its effect. A play call moves the view under the canvas
 * root, stores start and target and sets `canMove`; `update` then advances it while the battle
 * runs. A minion card ends in `land`, which creates the minion and destroys the view. A spell
 * settles its pile at take-off, queues its actions on the leader's timers when the flight ends,
 * and stays shown briefly before it is destroyed. Flight and show share `clock`.
 */
#include "game/battle/cardInHand.h"
#include <cstdint>
#include "game/views/cardPrefab.h"
#include "game/battle/battlePause.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

engine::GameObject* canvasRoot(engine::GameObject* from) {
    engine::GameObject* o = from;
    while (o && o->parent()) o = o->parent();
    return o;
}

bool bossSpecialType(std::string_view type, bool& heal) {
    heal = type == "治疗";
    return heal || type == "普通伤害" || type == "武器伤害" || type == "元素伤害" || type == "真实伤害" ||
           type == "特殊攻击";
}

// A spell piece naming no action row: logged once per name.
void missingAction(const std::string& name) {
    engine::Log::warnOnce("spell-action:" + name, "battle: spell action without a row: " + name);
}

}  // namespace

void cardInHand::awake() {
    oScale = 0.8f;
    showScale = 0.f;
    transform().setLocalScale(oScale);
}

void cardInHand::update() {
    if (!levelProgress::battleIsRunning) return;
    // The flight runs on time scaled by `timeScale`, the show on plain time: at a scale of 2 the
    // 0.2 s flight takes 0.1 s, while a spell is still shown for its full 0.1 s.
    advanceFlight(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale), engine::Time::deltaTime());
}

void cardInHand::advanceFlight(float g, float plain) {
    if (canMove) {
        if (clock <= duration) {
            // The position is set before the clock moves on, so the first frame draws the start
            // point. With 0.05 of 0.2 s gone t is 0.25, and a move from x 100 to 300 stands at
            // 150.
            float t = clock / duration;
            transform().setLocalPosition(
                {oxposition + (xposition - oxposition) * t, oyposition + (yposition - oyposition) * t, 0.f});
            clock += g;
        } else {
            transform().setLocalPosition({xposition, yposition, 0.f});
            canMove = false;
            if (isMonsterCard) {
                land();
                return;
            }
            afterDiscardMagic();
            // The clock still holds the flight time; left at over 0.2 s it would already exceed
            // the 0.1 s show, and the card would vanish at once.
            clock = 0.f;
            toDie = true;
        }
        return;
    }
    if (toDie) {
        if (clock > showTime) {
            toDie = false;
            engine::GameObject::destroy(gameObject());
        } else {
            clock += plain;
        }
    }
}

void cardInHand::discardMonsterCard(int32_t slot) {
    // The hand's side decides; a view without a hand asks its card, and one with neither counts as
    // the hero's.
    const bool side = hand ? hand->playerTeam : (!bCardInfo || bCardInfo->isPlayerSide());
    tempIndex = slot;
    if (side) {
        if (auto* field = battlefieldControl::instance.get()) field->discardMonsterNum += 1;
    } else {
        if (auto* mask = gameObject()->findChild("mask")) mask->setActive(false);
        if (auto* bg = BG.get()) bg->setActive(true);
    }
    monsterField* row = monsterControl::row(side);
    mField = row ? row->ref<monsterField>() : engine::Ref<monsterField>();
    gameObject()->setParent(canvasRoot(gameObject()), true);
    // Read after the change of parent, since the start point must be relative to the root the card
    // now moves under.
    engine::Vec3 from = transform().localPosition();
    oxposition = from.x;
    oyposition = from.y;
    if (row) {
        engine::Vec3 at = row->transform().worldPosition();
        xposition = at.x + row->cardMoveTargetX;
        yposition = at.y;
    } else {
        // With no row, start and target are equal: the card waits out the flight in place and
        // still reaches `land`.
        xposition = from.x;
        yposition = from.y;
    }
    transform().setLocalScale(showScale);
    isMonsterCard = true;
    canMove = true;
    clock = 0.f;
    if (bCardInfo) dealer::monsterDeck(side).push_back(bCardInfo);
    if (row) {
        // The sacrifice looks at the cards already in flight; this one joins them after.
        row->sacrificeMonster(slot);
        row->movingMonsterCardNum += 1;
    }
}

// The in-flight count drops before the minion is created, so that the card and its minion are not
// both counted. The row is tested again because it may have gone during the flight.
void cardInHand::land() {
    monsterField* row = mField.get();
    if (row) row->movingMonsterCardNum -= 1;
    auto* rows = monsterControl::instance.get();
    if (rows && bCardInfo) rows->createMonster(bCardInfo->monster, transform().worldPosition(), tempIndex);
    engine::GameObject::destroy(gameObject());
}

// Starts the spell's flight and applies its after-play rule at once. The actions are queued only
// when the flight ends, so by then the card's next place is already settled.
void cardInHand::discardMagicCard() {
    const bool side = hand ? hand->playerTeam : (!bCardInfo || bCardInfo->isPlayerSide());
    if (!side) {
        if (auto* mask = gameObject()->findChild("mask")) mask->setActive(false);
        if (auto* bg = BG.get()) bg->setActive(true);
    } else if (auto* field = battlefieldControl::instance.get()) {
        field->discardMagicNum += 1;
    }
    gameObject()->setParent(canvasRoot(gameObject()), true);
    engine::Vec3 from = transform().localPosition();
    oxposition = from.x;
    oyposition = from.y;
    engine::Vec3 to = from;
    if (auto* d = dealer::instance.get())
        if (auto* show = d->cardShowPosition.get()) to = show->transform().worldPosition();
    xposition = to.x;
    yposition = to.y;
    transform().setLocalScale(showScale);
    isMonsterCard = false;
    canMove = true;
    clock = 0.f;
    applyAfterDiscard();
}

void cardInHand::applyAfterDiscard() {
    if (!bCardInfo) return;
    const bool side = hand ? hand->playerTeam : bCardInfo->isPlayerSide();
    std::string rule = bCardInfo->magic.afterDiscard.InBattle().str();
    if (rule != "普通" && rule != "消耗" && rule != "临时" && rule != "返回") {
        engine::Log::warn("battle: unknown after-play rule \"" + rule + "\", played as 普通");
        rule = "普通";
    }
    auto backToHand = [&] {
        if (handField* h = handField::of(side)) {
            h->addCard(bCardInfo);
            h->adjustPosition();
            if (side) dealer::checkHeroHandCard();
        }
    };
    if (rule == "普通") {
        // The roll is 0 to 99, so a `returnToHand` of 30 brings the card back on 0 to 29; 0 never
        // does and 100 always does.
        if (engine::Random::game().range(0, 100) < bCardInfo->magic.returnToHand) backToHand();
        else dealer::dropDeck(side).push_back(bCardInfo);
    } else if (rule == "消耗") {
        // The boss's card is consumed without a roll. For the hero a roll is drawn only when
        // `notConsume` is set, and success sends the card to the drop pile instead.
        if (!side) {
            dealer::bossConsumeDeck.push_back(bCardInfo);
        } else if (gameParam::notConsume && engine::Random::game().range(0, 100) <= 50) {
            dealer::heroDropDeck.push_back(bCardInfo);
            if (monsterIconUI* hero = battlefieldControl::hero())
                if (auto* passives = hero->passives())
                    if (auto* icon = passives->passiveIcon("概率不消耗")) icon->playAnimation();
        } else {
            dealer::heroConsumeDeck.push_back(bCardInfo);
        }
    } else if (rule == "返回") {
        // After a failed roll the hero's card waits in `heroReturnCard`, which `heroDrawCard`
        // empties into the hand ahead of the normal draw.
        if (engine::Random::game().range(0, 100) < bCardInfo->magic.returnToHand) backToHand();
        else if (side) dealer::heroReturnCard.push_back(bCardInfo);
        else dealer::bossDropDeck.push_back(bCardInfo);  // the boss has no return pile
    }
    // "临时": onto no pile.
}

void cardInHand::afterDiscardMagic() {
    if (!bCardInfo) return;
    const bool side = hand ? hand->playerTeam : bCardInfo->isPlayerSide();
    monsterIconUI* leader = battlefieldControl::leaderOf(side);
    if (!monsterIconUI::exists(leader)) return;
    battleData play;
    play.attacker = leader->handle();
    play.eventObject = leader->handle();
    play.bCard = bCardInfo;
    const int32_t index = battleDataRecord::add(std::move(play));
    broadcastEvent::beforeMagicCardActionBroadcast(index);
    actionControl* runner = leader->actions();
    timerManage* steps = leader->timers();
    if (!runner || !steps) return;
    // Looked up after the broadcast, so a handler's change to `magicActionCanDo` counts. When it
    // is false the card's actions are left out, yet the closing event below is still queued.
    const battleData* rec = battleDataRecord::find(index);
    if (rec && rec->magicActionCanDo) {
        const std::string list = bCardInfo->magic.actionList.str();
        const bool special = textHelper::contains(list, "首领特供");
        const std::string cardName = bCardInfo->card.name.str();
        for (const std::string& piece : textHelper::splitList(list)) {
            if (piece == "首领特供") continue;
            const actionInformation* row = nullptr;
            for (const auto& r : loadJson::actionAll.allAction)
                if (r.name == piece) {
                    row = &r;
                    break;
                }
            if (!row) {
                missingAction(piece);
                continue;
            }
            // Table durations are in tenths of a second: 5 becomes 0.5 s.
            const float seconds = static_cast<float>(row->duration) / 10.f;
            // The step gets its own copy of the row, so the shared table stays as loaded.
            auto copy = std::make_shared<actionInformation>(*row);
            std::string type = copy->actionType.str();
            steps->addTimer(steps->cardActionQueue, timerClass(seconds, runner->stepCallback(), copy, index, cardName, 1));
            bool heal = false;
            // With "首领特供" in the list, a healing or damage row is queued twice: at its own target,
            // then at the friendly leader for "治疗" or the enemy leader for the others. Other types
            // are queued once.
            if (special && bossSpecialType(type, heal)) {
                auto second = std::make_shared<actionInformation>(*row);
                second->target = heal ? "友方首领" : "敌方首领";
                steps->addTimer(steps->cardActionQueue,
                                timerClass(seconds, runner->stepCallback(), second, index, cardName, 1));
            }
        }
    }
    auto closing = std::make_shared<actionInformation>();
    closing->name = "广播打出法术牌后事件";
    closing->actionType = "广播事件";
    closing->param1 = "打出法术牌后";
    steps->addTimer(steps->cardActionQueue,
                    timerClass(runner->commonDuration, runner->stepCallback(), closing, index, "系统", 1));
}

void cardInHand::onPointerEnter(engine::PointerEventData&) {
    // Only a card in its show after play reacts. The hold is keyed by this object's address, which
    // keeps the holds of two shown cards apart.
    if (!toDie || holdsPause) return;
    holdsPause = true;
    battlePause::add("shownCard:" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    if (auto* view = getComponent<cardPrefab>()) view->showKeywordTips();
}

void cardInHand::onPointerExit(engine::PointerEventData&) {
    if (!holdsPause) return;
    holdsPause = false;
    battlePause::remove("shownCard:" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    if (auto* view = getComponent<cardPrefab>()) view->hideKeywordTips();
}

void cardInHand::onDestroy() {
    // The key must match the one added on enter, or the pause would outlive the card.
    if (holdsPause) battlePause::remove("shownCard:" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    holdsPause = false;
}

}  // namespace game
