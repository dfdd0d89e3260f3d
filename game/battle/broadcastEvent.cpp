/*
 * Carries battle events from the rules to whoever subscribed. Raising an event normally appends a
 * record to the battle's log and hands its index to each handler of that event in the order they
 * were added; the index is also returned, so the caller can read the record afterwards. A few
 * events instead go out on a record that already exists. Handlers may raise further events or
 * change the subscriptions while one is being delivered, so handler lists are replaced and never
 * edited in place.
 */
#include "game/battle/broadcastEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/battleCardClass.h"

namespace game {

namespace {

// Indexed by the event's numeric value, so the names must stand in the order of the battleEvent
// enumerators; a new event needs its name at the same position.
constexpr std::array<std::string_view, battleEventCount> kNames = {
    "doPassive",  "battleBegin",       "bossAwake",     "enterBattlefield",   "quitBattlefield",
    "loseHP",     "restoreHP",         "getMP",         "loseMP",             "turnStart",
    "drawCard",   "beforeMagicCardAction", "discard",   "turnEnd",            "damageValuePlus",
    "damageValueMultiply", "shieldOffset", "killEnemy", "afterAttack",        "afterBeAttacked",
    "canCounterattack", "afterCounterattack", "addShield", "sacrificeMonster",
};

size_t slot(battleEvent e) { return static_cast<size_t>(e); }

engine::Ref<monsterIconUI> handle(monsterIconUI* m) { return monsterIconUI::handleOf(m); }

// Appends `record` and delivers it on `e`.
int32_t raiseNew(battleEvent e, battleData record) {
    battleDataRecord::battleDataList.push_back(std::move(record));
    // Taken before the delivery because handlers may append records of their own. With 5 records
    // in the log this one gets index 5; a handler that raises another event creates 6, and 5 is
    // still returned here.
    const auto index = static_cast<int32_t>(battleDataRecord::battleDataList.size()) - 1;
    broadcastEvent::deliver(e, index);
    return index;
}

battleData subject(monsterIconUI* character) {
    battleData d;
    d.eventObject = handle(character);
    return d;
}

// The subject is passed apart from the two fighters, since it may be either of them.
battleData pair(monsterIconUI* eventObject, monsterIconUI* attacker, monsterIconUI* defender) {
    battleData d;
    d.eventObject = handle(eventObject);
    d.attacker = handle(attacker);
    d.defender = handle(defender);
    return d;
}

}  // namespace

// Works on a copy of the list, so a handler added during a delivery of the same event is first
// called at the next one. Copies share the handler objects through their pointers, and ids come
// from one counter for all events.
broadcastEvent::handlerId broadcastEvent::add(battleEvent e, commonEvent handler) {
    auto next = lists_[slot(e)] ? std::make_shared<list>(*lists_[slot(e)]) : std::make_shared<list>();
    handlerId id = nextId_++;
    next->push_back({id, std::make_shared<const commonEvent>(std::move(handler))});
    replace(e, std::move(next));
    return id;
}

// An unknown id changes nothing. A handler removed while its event is being delivered can still be
// called by that delivery, which walks the old list; what it captured must live until then.
void broadcastEvent::remove(battleEvent e, handlerId id) {
    const auto& current = lists_[slot(e)];
    if (!current) return;
    auto it = std::find_if(current->begin(), current->end(), [&](const entry& h) { return h.id == id; });
    if (it == current->end()) return;
    auto next = std::make_shared<list>(*current);
    next->erase(next->begin() + (it - current->begin()));
    replace(e, std::move(next));
}

size_t broadcastEvent::handlerCount(battleEvent e) {
    const auto& current = lists_[slot(e)];
    return current ? current->size() : 0;
}

std::string_view broadcastEvent::eventName(battleEvent e) {
    size_t i = slot(e);
    return i < kNames.size() ? kNames[i] : std::string_view("unknown");
}

void broadcastEvent::deliver(battleEvent e, int32_t index) {
    // Stops passives that keep setting each other off from recursing without end. Only the
    // delivery is dropped: a record already appended stays in the log and its index is still
    // returned. The innermost running passive is named in the error.
    if (depth_ >= maxDepth) {
        std::string who = passives_.empty()
                              ? std::string("no passive running")
                              : "passive \"" + std::string(passives_.back().passive) + "\" of \"" +
                                    std::string(passives_.back().character) + "\"";
        engine::Log::error("battle event " + std::string(eventName(e)) + " (record " + std::to_string(index) +
                           ") dropped: deliveries nested " + std::to_string(maxDepth) + " deep, raised by " + who);
        return;
    }
    // A plain pointer: a list replaced during a delivery is kept in `retired_` until the
    // outermost delivery ends, so the snapshot stays whole without touching its count.
    const list* snapshot = lists_[slot(e)].get();
    if (!snapshot) return;
    ++depth_;
    deliveries_.push_back({e, index});
    for (const entry& h : *snapshot) (*h.fn)(index);
    deliveries_.pop_back();
    // Old lists are freed only at the outermost level. If a handler of A raises B and a handler of
    // B unsubscribes, B's old list outlives both loops and goes when A ends.
    if (--depth_ == 0) retired_.clear();
}

// Changes to a handler list must go through here: during a delivery the old list may be the one a
// loop is walking, so it is parked instead of freed.
void broadcastEvent::replace(battleEvent e, std::shared_ptr<const list> next) {
    if (depth_ > 0 && lists_[slot(e)]) retired_.push_back(std::move(lists_[slot(e)]));
    lists_[slot(e)] = std::move(next);
}

// True at any nesting level, as long as this very record is still going out on this event.
bool broadcastEvent::delivering(battleEvent e, int32_t index) {
    return std::any_of(deliveries_.begin(), deliveries_.end(),
                       [&](const delivery& d) { return d.e == e && d.index == index; });
}

// Called from inside a handler, this does not cut the running delivery short; its remaining
// handlers are still called. Ids are not restarted, so an old one cannot match a later handler.
void broadcastEvent::clearHandlers() {
    for (int32_t i = 0; i < battleEventCount; ++i) replace(static_cast<battleEvent>(i), nullptr);
}

// Scopes must end in the reverse order of their start, because the destructor pops whichever is
// last. Only views are kept, so both texts must outlive the scope.
broadcastEvent::passiveScope::passiveScope(std::string_view character, std::string_view passive) {
    passives_.push_back({character, passive});
}

broadcastEvent::passiveScope::~passiveScope() { passives_.pop_back(); }

int32_t broadcastEvent::doPassiveBroadcast(monsterIconUI* character, std::string_view keyword) {
    // Raised for every bucket that fires: the record is written in place.
    battleData& d = battleDataRecord::battleDataList.emplace_back();
    d.eventObject = handle(character);
    d.keyword = optText(keyword);
    const auto index = static_cast<int32_t>(battleDataRecord::battleDataList.size()) - 1;
    deliver(battleEvent::doPassive, index);
    return index;
}

int32_t broadcastEvent::battleBeginBroadcast() { return raiseNew(battleEvent::battleBegin, {}); }

int32_t broadcastEvent::bossAwakeBroadcast() { return raiseNew(battleEvent::bossAwake, {}); }

int32_t broadcastEvent::enterBattlefieldBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::enterBattlefield, subject(character));
}

int32_t broadcastEvent::quitBattlefieldBroadcast(monsterIconUI* character, bool monsterDie) {
    battleData d = subject(character);
    d.monsterDie = monsterDie;
    return raiseNew(battleEvent::quitBattlefield, std::move(d));
}

// Reports a change and makes none: the caller supplies both values, and 10 before with 7 after
// reads as a loss of 3.
int32_t broadcastEvent::loseHPBroadcast(int32_t hpBefore, int32_t hpAfter, monsterIconUI* character) {
    battleData d = subject(character);
    d.hpBefore = hpBefore;
    d.hpAfter = hpAfter;
    return raiseNew(battleEvent::loseHP, std::move(d));
}

int32_t broadcastEvent::restoreHPBroadcast(int32_t hpBefore, int32_t hpAfter, monsterIconUI* character) {
    battleData d = subject(character);
    d.hpBefore = hpBefore;
    d.hpAfter = hpAfter;
    return raiseNew(battleEvent::restoreHP, std::move(d));
}

int32_t broadcastEvent::getMPBroadcast(int32_t mpBefore, int32_t mpAfter, monsterIconUI* character) {
    battleData d = subject(character);
    d.mpBefore = mpBefore;
    d.mpAfter = mpAfter;
    return raiseNew(battleEvent::getMP, std::move(d));
}

int32_t broadcastEvent::loseMPBroadcast(int32_t mpBefore, int32_t mpAfter, monsterIconUI* character) {
    battleData d = subject(character);
    d.mpBefore = mpBefore;
    d.mpAfter = mpAfter;
    return raiseNew(battleEvent::loseMP, std::move(d));
}

int32_t broadcastEvent::turnStartBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::turnStart, subject(character));
}

int32_t broadcastEvent::drawCardBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::drawCard, subject(character));
}

// Appends nothing: handlers get the caller's own record, so whatever they write into it is there
// for the caller when this returns.
void broadcastEvent::beforeMagicCardActionBroadcast(int32_t index) { deliver(battleEvent::beforeMagicCardAction, index); }

int32_t broadcastEvent::discardBroadcast(monsterIconUI* character, std::shared_ptr<battleCardClass> bCard) {
    battleData d = subject(character);
    d.bCard = bCard;
    int32_t index = raiseNew(battleEvent::discard, std::move(d));
    // Cleared after the delivery, so discard handlers still find the spell's target. It is cleared
    // even when no card was passed.
    if (auto* rows = monsterControl::instance.get(); rows && rows->magicCurrentTarget) rows->magicCurrentTarget.reset();
    if (bCard) {
        // The card's temporary damage ends with the discard, again after the handlers ran: basic
        // 3, passive 2 and temporary 4 leave a current value of 5. The record shares this card, so
        // it shows the reset values from now on.
        auto& damage = bCard->magic.cardDamage;
        damage.setTemp(0);
        damage.setCurrent(damage.Basic() + damage.Passive());
    }
    return index;
}

int32_t broadcastEvent::turnEndBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::turnEnd, subject(character));
}

void broadcastEvent::damageValuePlusBroadcast(int32_t index) { deliver(battleEvent::damageValuePlus, index); }

void broadcastEvent::damageValueMultiplyBroadcast(int32_t index) { deliver(battleEvent::damageValueMultiply, index); }

// Here the caller chooses the subject; the attack events below fix it themselves.
int32_t broadcastEvent::shieldOffsetBroadcast(monsterIconUI* character, monsterIconUI* attacker, monsterIconUI* defender,
                                              int32_t damageValue) {
    battleData d = pair(character, attacker, defender);
    d.damageValue = damageValue;
    return raiseNew(battleEvent::shieldOffset, std::move(d));
}

int32_t broadcastEvent::killEnemyBroadcast(monsterIconUI* attacker, monsterIconUI* defender) {
    return raiseNew(battleEvent::killEnemy, pair(attacker, attacker, defender));
}

int32_t broadcastEvent::afterAttackBroadcast(monsterIconUI* attacker, monsterIconUI* defender) {
    return raiseNew(battleEvent::afterAttack, pair(attacker, attacker, defender));
}

// The subject is the defender, unlike in afterAttack, so a handler that compares the subject with
// its owner answers for the one who was hit.
int32_t broadcastEvent::afterBeAttackedBroadcast(monsterIconUI* attacker, monsterIconUI* defender) {
    return raiseNew(battleEvent::afterBeAttacked, pair(defender, attacker, defender));
}

int32_t broadcastEvent::canCounterattackBroadcast(monsterIconUI* attacker, monsterIconUI* defender) {
    return raiseNew(battleEvent::canCounterattack, pair(attacker, attacker, defender));
}

int32_t broadcastEvent::afterCounterattackBroadcast(monsterIconUI* attacker, monsterIconUI* defender) {
    return raiseNew(battleEvent::afterCounterattack, pair(attacker, attacker, defender));
}

int32_t broadcastEvent::addShieldBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::addShield, subject(character));
}

int32_t broadcastEvent::sacrificeMonsterBroadcast(monsterIconUI* character) {
    return raiseNew(battleEvent::sacrificeMonster, subject(character));
}

}  // namespace game
