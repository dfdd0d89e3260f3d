/*
 * Listens to the battle events for one character and fires the passives that answer them. An event
 * arrives at its handler, and answer picks the passives by event type and by the tests of that
 * event's rule; doPassive does the same for passives that react to another firing. Both end in
 * doPassiveList, which announces the firing, runs the immediate actions and queues the rest as
 * timed steps. The file also adds and removes temporary passives and keeps the icon list in line
 * with them. awake must run before any event is heard, and onDestroy undoes it.
 */
#include "game/battle/passiveControl.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/passiveEventRule.h"
#include "game/battle/timerManage.h"
#include "game/data/gameParam.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

bool holds(const std::vector<passiveInformation>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const passiveInformation& p) { return p.name == name; });
}

// Most events find no passive of their type on most listeners: this test reads no record.
bool holdsEventType(const characterClass& c, std::string_view eventType) {
    for (const auto& p : c.passiveList)
        if (p.eventType == eventType) return true;
    for (const auto& p : c.tempPassiveList)
        if (p.eventType == eventType) return true;
    return false;
}

// True for the three action types that answer reports to the bucket tests as over-time hits.
bool overTimeHit(const optText& actionType) {
    return actionType == "碾压" || actionType == "中毒" || actionType == "流血";
}

// The event type of passives that answer another passive's firing; only doPassive looks for it.
constexpr std::string_view kChained = "被动触发时";

// Decides whether a cached copy is still current. A field left out of this comparison could change
// in the table while actionRow goes on handing out the old value.
bool sameRow(const actionInformation& a, const actionInformation& b) {
    return a.name == b.name && a.target == b.target && a.conType == b.conType && a.conParam == b.conParam &&
           a.actionType == b.actionType && a.param1 == b.param1 && a.param2 == b.param2 && a.param3 == b.param3 &&
           a.param4 == b.param4 && a.particle == b.particle && a.oneParticle == b.oneParticle &&
           a.startingPoint == b.startingPoint && a.moveType == b.moveType && a.duration == b.duration;
}

// The first action row of that name, as a shared copy that never changes: a firing hands it to
// its steps and its immediate runs without copying the row each time. The name index and the
// copies are checked against the table on every use and made again when the table or the row
// has changed, so they always say what a plain search and copy would.
std::shared_ptr<const actionInformation> actionRow(std::string_view name) {
    struct textHash {
        using is_transparent = void;
        // Hashing a string_view lets the index be searched without building a std::string for each
        // lookup.
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::unordered_map<std::string, size_t, textHash, std::equal_to<>> index;
    static std::vector<std::shared_ptr<const actionInformation>> copies;
    static const actionInformation* indexed = nullptr;
    static size_t indexedSize = 0;
    const auto& rows = loadJson::actionAll.allAction;
    auto position = [&]() -> size_t {
        auto it = index.find(name);
        // An index hit counts only while the row is still in range and still bears the name;
        // rows.size() stands for "not found".
        if (it == index.end() || it->second >= rows.size() || !(rows[it->second].name == name)) return rows.size();
        return it->second;
    };
    size_t at = indexed == rows.data() && indexedSize == rows.size() ? position() : rows.size();
    // Reached when the table has moved or changed size, and also on a plain miss, because a row
    // may have been renamed in place. A name the table lacks thus costs one rebuild per call
    // before null is returned.
    if (at == rows.size()) {
        index.clear();
        for (size_t i = 0; i < rows.size(); ++i) index.emplace(rows[i].name.str(), i);  // the first of a name stays
        copies.assign(rows.size(), nullptr);
        indexed = rows.data();
        indexedSize = rows.size();
        at = position();
        if (at == rows.size()) return nullptr;
    }
    std::shared_ptr<const actionInformation>& copy = copies[at];
    // A changed row gets a new copy rather than an edit of the old one, so steps already queued
    // keep the values they were queued with.
    if (!copy || !sameRow(*copy, rows[at])) copy = std::make_shared<const actionInformation>(rows[at]);
    return copy;
}

// Calls `f` with each "，"-separated piece of `list`, empty pieces included.
template <class F>
void forEachListItem(std::string_view list, F f) {
    for (;;) {
        size_t at = list.find(textHelper::comma);
        f(list.substr(0, at));
        // Tested after the call, so the last piece is delivered too: "A，B" gives A and B, "A，"
        // gives A and an empty piece, and an empty list gives one empty piece.
        if (at == std::string_view::npos) return;
        list.remove_prefix(at + textHelper::comma.size());
    }
}
constexpr std::string_view kChainSuffix = "触发";

// The row of the icon-flash step that follows a passive's actions on its firing's queue.
std::shared_ptr<const actionInformation> iconFlash(const optText& passiveName) {
    auto row = std::make_shared<actionInformation>();
    row->name = "被动buff图标触发";
    row->actionType = "被动buff图标触发";
    // flashRow finds the row again by this parameter.
    row->param1 = passiveName;
    row->param2 = "被动";
    return row;
}

}  // namespace

namespace {

using handler = void (passiveControl::*)(int32_t);

// The handler of each event, in the order of battleEvent.
constexpr std::array<handler, battleEventCount> kHandlers = {
    &passiveControl::doPassive,          &passiveControl::battleBegin,
    &passiveControl::bossAwake,          &passiveControl::enterBattlefield,
    &passiveControl::quitBattlefield,    &passiveControl::loseHP,
    &passiveControl::restoreHP,          &passiveControl::getMP,
    &passiveControl::loseMP,             &passiveControl::turnStart,
    &passiveControl::drawCard,           &passiveControl::beforeMagicCardAction,
    &passiveControl::discard,            &passiveControl::turnEnd,
    &passiveControl::damageValuePlus,    &passiveControl::damageValueMultiply,
    &passiveControl::shieldOffset,       &passiveControl::killEnemy,
    &passiveControl::afterAttack,        &passiveControl::afterBeAttacked,
    &passiveControl::canCounterattack,   &passiveControl::afterCounterattack,
    &passiveControl::addShield,          &passiveControl::sacrificeMonster,
};

}  // namespace

void passiveControl::awake() {
    // A second subscription would make the character answer each event twice.
    if (subscribed_) return;
    *alive_ = true;
    for (int32_t i = 0; i < battleEventCount; ++i) {
        auto e = static_cast<battleEvent>(i);
        // Position in kHandlers is the event's number, so a new battleEvent needs its handler at
        // the same place in the table.
        handler h = kHandlers[static_cast<size_t>(i)];
        // The flag is captured as a shared pointer of its own, so it can still be read when the
        // component is gone. A call that arrives after onDestroy stops at the flag and does not
        // touch `this`.
        handlers_[static_cast<size_t>(i)] = broadcastEvent::add(e, [this, alive = alive_, e, h](int32_t index) {
            if (!*alive) return;
            // Told of each event before the handler runs, whether or not a passive fires.
            if (eventObserver) eventObserver(*this, e, index);
            (this->*h)(index);
        });
    }
    subscribed_ = true;
}

// Lowers the shared flag before removing the handlers, so that a late call finds it down already.
void passiveControl::onDestroy() {
    if (!subscribed_) return;
    *alive_ = false;
    for (int32_t i = 0; i < battleEventCount; ++i)
        broadcastEvent::remove(static_cast<battleEvent>(i), handlers_[static_cast<size_t>(i)]);
    subscribed_ = false;
}

// These handlers exist so that kHandlers has one member function per event; they differ only in
// the event they pass on. doPassive alone takes a path of its own.
void passiveControl::battleBegin(int32_t index) { answer(battleEvent::battleBegin, index); }
void passiveControl::bossAwake(int32_t index) { answer(battleEvent::bossAwake, index); }
void passiveControl::enterBattlefield(int32_t index) { answer(battleEvent::enterBattlefield, index); }
void passiveControl::quitBattlefield(int32_t index) { answer(battleEvent::quitBattlefield, index); }
void passiveControl::loseHP(int32_t index) { answer(battleEvent::loseHP, index); }
void passiveControl::restoreHP(int32_t index) { answer(battleEvent::restoreHP, index); }
void passiveControl::getMP(int32_t index) { answer(battleEvent::getMP, index); }
void passiveControl::loseMP(int32_t index) { answer(battleEvent::loseMP, index); }
void passiveControl::turnStart(int32_t index) { answer(battleEvent::turnStart, index); }
void passiveControl::drawCard(int32_t index) { answer(battleEvent::drawCard, index); }
void passiveControl::beforeMagicCardAction(int32_t index) { answer(battleEvent::beforeMagicCardAction, index); }
void passiveControl::discard(int32_t index) { answer(battleEvent::discard, index); }
void passiveControl::turnEnd(int32_t index) { answer(battleEvent::turnEnd, index); }
void passiveControl::damageValuePlus(int32_t index) { answer(battleEvent::damageValuePlus, index); }
void passiveControl::damageValueMultiply(int32_t index) { answer(battleEvent::damageValueMultiply, index); }
void passiveControl::shieldOffset(int32_t index) { answer(battleEvent::shieldOffset, index); }
void passiveControl::killEnemy(int32_t index) { answer(battleEvent::killEnemy, index); }
void passiveControl::afterAttack(int32_t index) { answer(battleEvent::afterAttack, index); }
void passiveControl::afterBeAttacked(int32_t index) { answer(battleEvent::afterBeAttacked, index); }
void passiveControl::canCounterattack(int32_t index) { answer(battleEvent::canCounterattack, index); }
void passiveControl::afterCounterattack(int32_t index) { answer(battleEvent::afterCounterattack, index); }
void passiveControl::addShield(int32_t index) { answer(battleEvent::addShield, index); }
void passiveControl::sacrificeMonster(int32_t index) { answer(battleEvent::sacrificeMonster, index); }

// Collects from the permanent list first, then the temporary one, each in its own order; an empty
// key accepts any key. A passive held twice is returned twice and so fires twice.
std::vector<passiveInformation> passiveControl::candidatesOf(std::string_view eventType, std::string_view key) const {
    std::vector<passiveInformation> out;
    monsterIconUI* owner = monster.get();
    if (!owner || !owner->character) return out;
    // The copies carry what a firing reads; the description and the picture stay with the row.
    auto take = [&](const std::vector<passiveInformation>& list) {
        for (const auto& p : list) {
            if (!(p.eventType == eventType) || !(key.empty() || p.key == key)) continue;
            passiveInformation& copy = out.emplace_back();
            copy.name = p.name;
            copy.eventType = p.eventType;
            copy.key = p.key;
            copy.actionList = p.actionList;
            copy.priority = p.priority;
            copy.onlyOne = p.onlyOne;
        }
    };
    take(owner->character->passiveList);
    take(owner->character->tempPassiveList);
    return out;
}

// Goes from cheap checks to costly ones: first the character and its event types, then the record,
// then the bucket tests, and only then copies of the passives. Buckets fire in the order of the
// rule, each under its own key.
void passiveControl::answer(battleEvent e, int32_t index) {
    const passiveEventRule* rule = passiveEventRule::of(e);
    monsterIconUI* L = monster.get();
    if (!rule || !L || !L->character) return;
    if (!holdsEventType(*L->character, rule->eventType)) return;
    const battleData* r = battleDataRecord::find(index);
    if (!r) return;
    // One view serves all the buckets of this event.
    passiveEventRule::view v{r->eventObject.get(), r->attacker.get(), r->defender.get(), overTimeHit(r->actionType),
                             r->monsterDie};
    // A rule with firedAs has no bucket tests here: all passives of the event type fire together
    // under that one keyword.
    if (!rule->firedAs.empty()) {
        doPassiveList(index, rule->firedAs, candidatesOf(rule->eventType));
        return;
    }
    // Nothing can fire unless a bucket with passives passes its test now (only a firing could
    // change a test's answer): then no copies are made at all.
    const characterClass& c = *L->character;
    // The test takes the event and the listener but not the passive, so the first passive with the
    // bucket's key settles the answer.
    auto canFire = [&](const passiveEventRule::bucket& b) {
        for (const auto* list : {&c.passiveList, &c.tempPassiveList})
            for (const auto& p : *list)
                if (p.eventType == rule->eventType && p.key == b.key) return b.test(v, *L);
        return false;
    };
    if (std::none_of(rule->buckets.begin(), rule->buckets.end(), canFire)) return;
    // Copies: what the firing's actions do to the passive lists does not change this firing.
    std::vector<passiveInformation> candidates = candidatesOf(rule->eventType);
    // Each candidate joins at most one bucket, so buckets take theirs out of the list.
    for (const auto& b : rule->buckets) {
        if (candidates.empty()) return;
        std::vector<passiveInformation> bucket;
        // When all the remaining passives share this key, the whole vector is handed over without
        // sorting them out. The clear leaves it surely empty after the move, which ends the loop
        // on the next round.
        if (std::all_of(candidates.begin(), candidates.end(), [&](const passiveInformation& p) { return p.key == b.key; })) {
            bucket = std::move(candidates);
            candidates.clear();
        } else {
            for (auto& p : candidates)
                if (p.key == b.key) bucket.push_back(std::move(p));
            std::erase_if(candidates, [&](const passiveInformation& p) { return p.key == b.key; });
        }
        // Tested again although canFire has passed, because the firing of an earlier bucket may
        // have changed the answer.
        if (bucket.empty() || !b.test(v, *L)) continue;
        doPassiveList(index, b.key, std::move(bucket));
    }
}

// Takes the keyword from the event's record, adds the suffix and fires the passives that carry the
// result as their key: for a keyword X they need the key "X触发".
void passiveControl::doPassive(int32_t index) {
    monsterIconUI* L = monster.get();
    if (!L || !L->character || !holdsEventType(*L->character, kChained)) return;
    const battleData* r = battleDataRecord::find(index);
    if (!r) return;
    // Chained passives answer their own side's firings only.
    if (monsterIconUI* E = r->eventObject.get(); E && E->playerTeam() != L->playerTeam()) return;
    const std::string keyword = r->keyword.str();
    const auto& words = gameParam::keyWords();
    // Only listed keywords chain. A chained firing is itself announced with the suffix added, so
    // it can set off a further one only if that longer word is listed as well.
    if (std::find(words.begin(), words.end(), keyword) == words.end()) return;
    const std::string chainedKey = keyword + std::string(kChainSuffix);
    std::vector<passiveInformation> bucket = candidatesOf(kChained, chainedKey);
    if (!bucket.empty()) doPassiveList(index, chainedKey, std::move(bucket));
}

// Only the player's team gets repeats from the keyword list; the first entry for the keyword
// counts, and without one the answer is 1.
int32_t passiveControl::repeatCount(std::string_view keyword) const {
    monsterIconUI* L = monster.get();
    if (!L || !L->playerTeam()) return 1;
    for (const auto& k : gameParam::keyWordPassiveList)
        if (k.keyWord == keyword) return k.count;
    return 1;
}

// Sends each action one of three ways: a negative duration runs at once, a long step goes to the
// card action queue, and the others are gathered in a queue of this firing's own. With a repeat
// count of 2, the firing is announced twice and each action is carried out twice, but each
// passive's icon flashes once.
void passiveControl::doPassiveList(int32_t index, std::string_view keyword, std::vector<passiveInformation> bucket) {
    monsterIconUI* L = monster.get();
    // The component's own references come first; the character's runner and timers stand in when
    // they are not set.
    actionControl* runner = AC ? AC.get() : (L ? L->actions() : nullptr);
    timerManage* steps = TM ? TM.get() : (L ? L->timers() : nullptr);
    if (!L || !runner || !steps) return;
    const int32_t times = repeatCount(keyword);
    if (times < 1) return;  // a keyword count below 1 fires nothing and queues nothing

    // One announcement per repeat, sent before any of this firing's own actions run or are queued.
    for (int32_t i = 0; i < times; ++i) broadcastEvent::doPassiveBroadcast(L, keyword);
    // A stable exchange sort, highest priority first: a passive only moves ahead of a neighbour
    // of strictly lower priority. Buckets hold a few passives; this sorts them in place.
    for (size_t end = bucket.size(); end > 1; --end)
        for (size_t i = 0; i + 1 < end; ++i)
            if (bucket[i].priority < bucket[i + 1].priority) std::swap(bucket[i], bucket[i + 1]);

    timerQueue firing;
    const std::string& who = L->character->name.str();
    for (const passiveInformation& passive : bucket) {
        // Cleared before the passive's actions, so that a success left from an earlier firing does
        // not count for this one.
        if (auto* icon = passiveIcon(passive.name)) icon->triggerSuccess = false;
        forEachListItem(passive.actionList, [&](std::string_view actionName) {
            std::shared_ptr<const actionInformation> row = actionRow(actionName);
            // A name without a row is passed over, and the passive's other actions still go ahead.
            if (!row) return;
            if (row->duration < 0) {
                // The scope names the character and the passive for as long as the immediate runs
                // last.
                broadcastEvent::passiveScope scope(who, passive.name.str());
                for (int32_t i = 0; i < times; ++i) runner->commonAction(*row, index, passive.name.str());
                return;
            }
            // Durations are in tenths: 15 becomes a pause of 1.5. This has to be read before the
            // next statement moves the row away.
            const float pause = static_cast<float>(row->duration) / 10.f;
            // The step carries the repeat count itself, so it is queued once however often the
            // action repeats.
            timerClass step(pause, runner->stepCallback(), std::move(row), index, passive.name.str(), times);
            // A step longer than the runner's commonDuration leaves this firing's list, so its
            // place relative to the passive's other steps and the flash is no longer set by the
            // order here.
            if (step.duration > runner->commonDuration) steps->addTimer(steps->cardActionQueue, std::move(step));
            else steps->addTimer(firing.timerList, std::move(step));
        });
        // Added after the passive's own steps, and also when none of its actions was queued. It
        // bears the name "系统" instead of the passive's.
        steps->addTimer(firing.timerList,
                        timerClass(0.1f, runner->stepCallback(), flashRow(passive.name), index, "系统", 1));
    }
    // Handed over once all passives are in, so the whole firing forms a single queue in priority
    // order.
    steps->addPassiveQueue(std::move(firing));
}

// Keeps one row per passive name and shares it among firings, so the list grows only with new
// names.
std::shared_ptr<const actionInformation> passiveControl::flashRow(const optText& passiveName) {
    for (const auto& row : flashRows_)
        if (row->param1 == passiveName) return row;
    flashRows_.push_back(iconFlash(passiveName));
    return flashRows_.back();
}

passiveBuffIcon* passiveControl::passiveIcon(std::string_view pName) const {
    // Entries whose icon is already gone are skipped.
    for (const auto& r : passiveIconList)
        if (auto* ic = r.get(); ic && ic->pInfo.name == pName) return ic;
    return nullptr;
}

// A further copy of a passive raises the number on its icon instead of adding a second icon.
void passiveControl::showPassiveIcon(const passiveInformation& pInfo, bool showTips) {
    if (auto* existing = passiveIcon(pInfo.name.str())) {
        existing->num += 1;
        existing->textPlayAnimation();
        return;
    }
    // A passive without a picture still works; it just has no icon, so passiveIcon finds none for
    // it.
    if (pInfo.image.empty()) return;
    engine::GameObject* parent = content ? content.get() : gameObject();
    engine::GameObject* obj = passiveBuffIconPrefab ? passiveBuffIconPrefab(parent) : passiveBuffIcon::create(parent);
    auto* ic = obj ? obj->getComponent<passiveBuffIcon>() : nullptr;
    if (!ic) return;
    // Must come before show, which reads the picture from pInfo.
    ic->pInfo = pInfo;
    ic->show(true, showTips);
    passiveIconList.push_back(ic->ref<passiveBuffIcon>());
}

// Returns true only when the passive was added. It is false without a character, for a name the
// table lacks, or for an onlyOne passive already held.
bool passiveControl::addTempPassive(std::string_view pName) {
    auto* owner = monster.get();
    if (!owner || !owner->character) return false;
    auto row = findRow(loadJson::passiveAll.allPassive, pName);
    if (!row) return false;
    characterClass& c = *owner->character;
    // Both lists count, so a permanent copy also blocks a temporary one. Without onlyOne, copies
    // pile up and each of them fires.
    if (row->onlyOne && (holds(c.passiveList, pName) || holds(c.tempPassiveList, pName))) return false;
    // May reallocate the list. A firing under way is not disturbed, since answer and doPassive
    // work on copies.
    c.tempPassiveList.push_back(*row);
    showPassiveIcon(*row, false);
    return true;
}

void passiveControl::removeTempPassive(std::string_view pName) {
    if (auto* owner = monster.get(); owner && owner->character) {
        auto& temp = owner->character->tempPassiveList;
        // Takes a single copy, the earliest added; further copies of the same name stay.
        auto it = std::find_if(temp.begin(), temp.end(), [&](const passiveInformation& p) { return p.name == pName; });
        if (it != temp.end()) temp.erase(it);
    }
    for (auto it = passiveIconList.begin(); it != passiveIconList.end(); ++it) {
        auto* ic = it->get();
        if (!ic || !(ic->pInfo.name == pName)) continue;
        // With num at 2 the icon stays and shows one copy fewer; at 1 it drops to 0 and the icon
        // goes.
        if (--ic->num <= 0) {
            engine::GameObject::destroy(ic->gameObject());
            passiveIconList.erase(it);
        }
        // One icon stands for all copies of a name, so the search ends here; the erase has also
        // made the iterator unusable.
        return;
    }
}

}  // namespace game
