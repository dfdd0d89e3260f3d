/*
 * Carries out the stages of a turn: healing, MP, draws, attacks, the buff countdown, the boss's
 * choice of targets and the change of turn. No stage calls another, so their order is up to the
 * caller. Attacks and the change of turn only queue timed steps on the character's
 * `cardActionQueue`, tied by index to a record in `battleDataRecord`; the other stages act within
 * the call.
 */
#include "game/battle/characterTurnStage.h"

#include <string>

#include "engine/core/Random.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/buffControl.h"
#include "game/battle/cardInHand.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/timerManage.h"
#include "game/data/gameParam.h"

namespace game {

void characterTurnStage::turnRestoreHP(monsterIconUI* character) {
    if (!monsterIconUI::exists(character) || !character->character) return;
    const int32_t v = character->character->turnHP.Current();
    // Only 0 is skipped; a negative value is passed on as it is.
    if (v != 0) actionStaticFunction::restoreHP(character, v);
}

void characterTurnStage::turnGetMP(bossIconUI* leader) {
    monsterIconUI* m = leader ? leader->monster.get() : nullptr;
    if (!m || !m->character) return;
    const int32_t v = m->character->boss.turnMP.Current();
    if (v != 0) actionStaticFunction::changeMP(leader, v);
}

void characterTurnStage::heroDrawCard() {
    monsterIconUI* hero = battlefieldControl::hero();
    handField* hand = handField::of(true);
    if (!hero || !hand) return;
    const int32_t draw = hero->character->boss.drawCard.Current();
    dealer::pile back;
    // Swapped out, so the return pile is empty before the hand takes the cards. Returned cards
    // count toward the draw: with 5 to draw and 2 returned, 3 more are drawn; with 6 returned, all
    // 6 go in and none is drawn.
    back.swap(dealer::heroReturnCard);
    for (auto& card : back) hand->addCard(card);
    const int32_t rest = draw - static_cast<int32_t>(back.size());
    // The buff blocks drawing only; the returned cards are already in the hand.
    if (rest > 0 && !hero->haveBuff("无法抽牌")) hand->drawCard(rest);
    hand->adjustPosition();
    dealer::checkHeroHandCard();
}

void characterTurnStage::resetHeroAllCardEnergy() {
    auto reset = [](const std::shared_ptr<battleCardClass>& c) {
        if (!c) return;
        // A positive sum is stored as 0, any other as it is: 3 and -1 make 2, stored as 0, while 1
        // and -3 make -2, stored as -2.
        int32_t v = c->cardEnergy.Basic() + c->cardEnergy.Passive();
        c->cardEnergy.setCurrent(v > 0 ? 0 : v);
    };
    if (handField* hand = handField::of(true))
        for (const auto& c : hand->cards()) reset(c);
    for (dealer::pile* p : {&dealer::heroDrawDeck, &dealer::heroDropDeck, &dealer::heroConsumeDeck,
                            &dealer::heroReturnCard, &dealer::playerMonsterDeck})
        for (const auto& c : *p) reset(c);
}

void characterTurnStage::turnEndAttack(monsterIconUI* character) {
    if (!monsterIconUI::exists(character)) return;
    actionControl* runner = character->actions();
    timerManage* steps = character->timers();
    if (!runner || !steps) return;
    const int32_t times = character->character->atkTimes.Current();
    if (times < 1) return;  // no attack at all: not even the pause is queued
    battleData rec;
    rec.attacker = character->handle();
    rec.eventObject = character->handle();
    const int32_t index = battleDataRecord::add(std::move(rec));
    // A step without a callback: it only puts a wait of `turnInterval` into the queue ahead of the
    // attack.
    steps->addTimer(steps->cardActionQueue, timerClass(runner->turnInterval, nullptr, nullptr, index, "系统", 1));
    auto row = std::make_shared<actionInformation>();
    row->name = "攻击";
    row->actionType = "攻击";
    row->target = character->character->huntBoss.InBattle() ? "敌方首领" : "嘲讽随从";
    steps->addTimer(steps->cardActionQueue,
                    timerClass(runner->longDuration, runner->stepCallback(), row, index, "系统", times));
}

void characterTurnStage::changeTurn(monsterIconUI* character) {
    if (!monsterIconUI::exists(character)) return;
    actionControl* runner = character->actions();
    timerManage* steps = character->timers();
    if (!runner || !steps) return;
    battleData rec;
    rec.eventObject = character->handle();
    const int32_t index = battleDataRecord::add(std::move(rec));
    auto row = std::make_shared<actionInformation>();
    row->name = "切换回合";
    row->actionType = "切换回合";
    steps->addTimer(steps->cardActionQueue,
                    timerClass(runner->commonDuration, runner->stepCallback(), row, index, "系统", 1));
}

void characterTurnStage::buffReduceNum(buffControl& buffs) {
    // Runs from the end, so removing entry i does not shift the ones still to be visited.
    for (size_t i = buffs.buffList.size(); i-- > 0;) {
        if (i >= buffs.buffList.size()) continue;  // a removal may take more than one entry
        const buffInformation& row = buffs.buffList[i].buffInfo;
        if (!(row.endType == "回合结束")) continue;
        if (row.name == "强化" && gameParam::strongForever) continue;
        if (row.name == "中毒" && gameParam::poisonForever) continue;
        // Copied because `reduceNum` can remove the entry that `row` refers to.
        std::string name = row.name.str();
        buffs.reduceNum(name, "减少层数");
    }
}

void characterTurnStage::bossDrawCard() {
    monsterIconUI* boss = battlefieldControl::boss();
    handField* hand = handField::of(false);
    // The boss has no returned cards to take in first, so here the buff ends the whole stage.
    if (!boss || !hand || boss->haveBuff("无法抽牌")) return;
    hand->drawCard(boss->character->boss.drawCard.Current());
}

void characterTurnStage::confirmBossTarget() {
    monsterIconUI* boss = battlefieldControl::boss();
    monsterIconUI* hero = battlefieldControl::hero();
    actionControl* ac = boss ? boss->actions() : nullptr;
    if (!ac) return;
    // The boss is in its own list, so there is always a friend to pick; with two minions each of
    // the three has one chance in three.
    std::vector<monsterIconUI*> friends{boss};
    for (monsterIconUI* m : monsterControl::minions(false)) friends.push_back(m);
    ac->friendTarget = friends[static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(friends.size())))]->handle();
    std::vector<monsterIconUI*> enemies = monsterControl::minions(true);
    if (monsterIconUI::exists(hero)) enemies.push_back(hero);
    std::erase_if(enemies, [](monsterIconUI* m) {
        return m->isDying || m->haveBuff("隐匿") || m->character->immune.InBattle();
    });
    // The hero is a target only when no minion qualifies. With two minions, one under "隐匿", and
    // the hero, two entries are left; the hero is then taken out and the other minion is certain.
    if (enemies.size() > 1 && hero) std::erase(enemies, hero);
    // Clearing the target keeps an earlier choice from standing when nobody can be aimed at.
    if (enemies.empty()) ac->enemyTarget.reset();
    else ac->enemyTarget = enemies[static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(enemies.size())))]->handle();
}

}  // namespace game
