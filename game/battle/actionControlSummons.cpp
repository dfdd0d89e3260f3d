// actionControl: the summon keywords, the free play of a minion card, and the two ways a
// minion leaves the field by an action (back to the hand, or killed at once).
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleMath.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/cardPiles.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/battleCardClass.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

using card = cardPiles::card;

int32_t num(std::string_view text) { return textHelper::toInt(text); }

// A minion still standing in its side's roster: the actions that take one off the field act
// only on those (a leader, a dying minion or one already gone is left alone).
bool standsOnField(const monsterIconUI* m) {
    if (!monsterIconUI::exists(m) || m->isLeader() || m->isDying) return false;
    auto* roster = monsterControl::roster(m->playerTeam());
    return roster && std::any_of(roster->begin(), roster->end(), [m](const auto& r) { return r.get() == m; });
}

// Takes a minion off its side's lists (found by pointer: handlers may have moved the row),
// passing the turn on first when it is its turn, and repairs the leaders' targets.
void leaveField(monsterIconUI* m) {
    const bool side = m->playerTeam();
    if (auto* field = battlefieldControl::instance.get(); field && field->currentCharacter.get() == m)
        actionStaticFunction::changeTurn(m);
    if (auto* roster = monsterControl::roster(side))
        std::erase_if(*roster, [m](const engine::Ref<monsterIconUI>& r) { return r.get() == m; });
    if (monsterField* row = monsterControl::row(side)) {
        monsterExtraFunc* tips = m->extra();
        std::erase_if(row->monsterList, [tips](const engine::Ref<monsterExtraFunc>& r) { return r.get() == tips; });
        row->adjustPosition();
    }
    actionStaticFunction::checkCurrentTarget(m);
}

// The card of a minion on the field: the first of its side's field pile whose body is its
// record, or none (a summoned minion).
card fieldCardOf(const monsterIconUI* m) {
    for (const card& c : cardPiles::fieldPile(m->playerTeam()))
        if (c && c->monster == m->character) return c;
    return nullptr;
}

// The difficulty's minion bonuses, for an enemy summoned by an enemy.
void enemyBonus(characterClass& c, const monsterIconUI* actor, const monsterIconUI* target) {
    if (!levelProgress::difficulty || actor->playerTeam() || target->playerTeam()) return;
    c.hp.setBasic(battleMath::add(c.hp.Basic(), textHelper::percent(c.hp.Basic(), levelProgress::difficulty->monsterHP)));
    c.atk.setBasic(battleMath::add(c.atk.Basic(), textHelper::percent(c.atk.Basic(), levelProgress::difficulty->monsterATK)));
}

// A new body from the first monster row of `name`, on `side`; none (logged once) without a row.
std::shared_ptr<characterClass> newBody(std::string_view name, bool side, std::string_view keyword) {
    std::optional<monsterInformation> row = findRow(loadJson::monsterAll.allMonster, name);
    if (!row) {
        engine::Log::warnOnce(std::string(keyword) + ":" + std::string(name),
                              "battle: \"" + std::string(keyword) + "\" names no monster row \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto c = std::make_shared<characterClass>();
    c->initialize(*row, side);
    return c;
}

// The side's row is full: the message on the player's side, and true.
bool refusedAsFull(bool side) {
    if (!cardPiles::rowFull(side)) return false;
    cardPiles::fullRowMessage(side);
    return true;
}

}  // namespace

// --- Summons ----------------------------------------------------------------------------------

void actionControl::summonMonster(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const bool side = target->playerTeam();
    if (refusedAsFull(side)) return;
    std::shared_ptr<characterClass> body = newBody(p[0], side, "召唤随从");
    if (!body) return;
    enemyBonus(*body, actor, target);
    cardPiles::place(body, target->transform().worldPosition());
}

void actionControl::summonCopy(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !monsterIconUI::exists(target) || target->isLeader()) return;
    const characterClass original = *target->character;
    const engine::Vec3 from = target->transform().worldPosition();
    if (p[0] == "true") killMonster(-1, target, {});
    const bool side = original.playerTeam;
    for (int32_t n = num(p[1]); n > 0; --n) {
        if (refusedAsFull(side)) break;
        auto copy = std::make_shared<characterClass>(original);
        copy->clearTempAttr();
        copy->freshCurrentAttr(false);
        copy->dieState.setInBattle("召唤物");
        cardPiles::place(copy, from);
    }
}

void actionControl::randomSummon(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const bool side = target->playerTeam();
    if (refusedAsFull(side)) return;
    std::vector<cardInformation> pool = cardPiles::cardPool(p[1], "全职业");
    std::erase_if(pool, [&](const cardInformation& row) {
        return row.type != "随从" || (!p[0].empty() && row.quality != p[0]) || (!p[2].empty() && row.energy != num(p[2]));
    });
    if (pool.empty()) {
        engine::Log::warnOnce("随机召唤物:" + std::string(p[0]) + std::string(p[1]) + std::string(p[2]),
                              "battle: \"随机召唤物\" finds no minion card for " + std::string(p[0]) + "，" +
                                  std::string(p[1]) + "，" + std::string(p[2]));
        return;
    }
    const cardInformation& row = pool[cardPiles::pick(pool.size())];
    std::shared_ptr<characterClass> body = newBody(row.name, side, "随机召唤物");
    if (!body) return;
    body->dieState.setInBattle("召唤物");
    enemyBonus(*body, actor, target);
    cardPiles::place(body, target->transform().worldPosition());
}

// --- A minion card played from the hand --------------------------------------------------------

void actionControl::discardMonster(int32_t, monsterIconUI*, const paramList&) {
    monsterIconUI* actor = self();
    if (!actor) return;
    const bool side = actor->playerTeam();
    std::vector<card> candidates = cardPiles::hand(side);
    std::erase_if(candidates, [](const card& c) { return !c || c->card.type != "随从"; });
    if (candidates.empty() || refusedAsFull(side)) return;
    card c = candidates[cardPiles::pick(candidates.size())];
    c->cardEnergy.setCurrent(0);
    cardPiles::playMinionCard(side, c);
}

// --- Minions that leave the field ------------------------------------------------------------

void actionControl::monsterToHand(int32_t, monsterIconUI* target, const paramList& p) {
    if (!standsOnField(target)) return;
    const bool side = target->playerTeam();
    const std::string name = target->character->name.str();
    std::optional<cardInformation> row;
    if (!fieldCardOf(target)) {
        row = findRow(loadJson::cardAll.allCard, name);
        if (!row) {
            engine::Log::warnOnce("随从回手:" + name, "battle: \"随从回手\" finds no card row \"" + name + "\"");
            return;
        }
    }

    broadcastEvent::quitBattlefieldBroadcast(target, false);
    // A handler may have taken it off the field meanwhile (killed it, or sent it back already).
    if (!standsOnField(target)) return;
    leaveField(target);

    card c = fieldCardOf(target);
    if (c) {
        cardPiles::takeFrom(cardPiles::fieldPile(side), c.get());
    } else {
        if (!row) row = findRow(loadJson::cardAll.allCard, name);
        if (!row) return;
        c = std::make_shared<battleCardClass>();
        c->initialize(*row, cardPiles::leaderRecord(side));
        c->monster = target->character;
        if (!textHelper::contains(c->card.des, "【召唤物】")) c->card.des = c->card.des.str() + "【召唤物】";
    }
    auto& energy = c->cardEnergy;
    energy.setCurrent(std::min(battleMath::add(energy.Current(), num(p[0])), 0));
    cardPiles::toHand(side, c);
    // The leaving view resets its record when it goes; the card may be on the field again by
    // then, so the view keeps a copy of its own.
    target->character = std::make_shared<characterClass>(*target->character);
    target->destroySelf();
}

void actionControl::killMonster(int32_t, monsterIconUI* target, const paramList&) {
    monsterIconUI* actor = self();
    if (!actor || !standsOnField(target)) return;
    // Dying from here on, so nothing woken by the events below finishes it a second time.
    target->isDying = true;
    const bool side = target->playerTeam();
    std::shared_ptr<characterClass> body = target->character;
    if (actor->playerTeam() == side) broadcastEvent::sacrificeMonsterBroadcast(target);
    else broadcastEvent::killEnemyBroadcast(actor, target);
    broadcastEvent::quitBattlefieldBroadcast(target, true);
    leaveField(target);

    if (card c = fieldCardOf(target)) {
        cardPiles::takeFrom(cardPiles::fieldPile(side), c.get());
        if (body->dieState.InBattle() == "重生") {
            cardPiles::dropPile(side).push_back(c);
            target->character = std::make_shared<characterClass>(*body);  // as for a minion sent back
        }
    }
    if (!side) actionStaticFunction::enemyMonsterDie(target);
    target->ghostAppear();
    target->destroySelf();
}

}  // namespace game
