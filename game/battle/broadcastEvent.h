#pragma once
// The battle's event bus: 24 named events, each with its list of handlers and one raiser.
// Raising builds (or takes) a record of the event log and calls every handler synchronously,
// in the order they were added, with that record's index; handlers may change the record and
// the raiser reads it back. Delivery uses the handler list as it stood when it began, so a
// handler that joins or leaves meanwhile does not change it. Deliveries nest (a handler may
// raise events) up to `maxDepth`; a raise deeper than that is not delivered (its record is
// still written) and is logged with the event and the passive that kept raising.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/commonEvent.h"

namespace game {

class battleCardClass;
class monsterIconUI;

// The 24 events, in the order every passive dispatcher subscribes to them.
enum class battleEvent : int32_t {
    doPassive,
    battleBegin,
    bossAwake,
    enterBattlefield,
    quitBattlefield,
    loseHP,
    restoreHP,
    getMP,
    loseMP,
    turnStart,
    drawCard,
    beforeMagicCardAction,
    discard,
    turnEnd,
    damageValuePlus,
    damageValueMultiply,
    shieldOffset,
    killEnemy,
    afterAttack,
    afterBeAttacked,
    canCounterattack,
    afterCounterattack,
    addShield,
    sacrificeMonster,
};
inline constexpr int32_t battleEventCount = 24;

class broadcastEvent {
public:
    using handlerId = uint64_t;
    static constexpr int maxDepth = 64;

    // Appends a handler to an event's list; the id takes it off again.
    static handlerId add(battleEvent e, commonEvent handler);
    // Takes a handler off an event's list (an unknown id changes nothing).
    static void remove(battleEvent e, handlerId id);
    // Handlers on an event's list now.
    static size_t handlerCount(battleEvent e);
    // The event's name as the code spells it ("loseHP").
    static std::string_view eventName(battleEvent e);
    // Calls the event's handlers with `index`, unless deliveries are already nested `maxDepth`
    // deep: then the raise is dropped and logged with the event and the running passive.
    static void deliver(battleEvent e, int32_t index);
    // How many deliveries are under way (0 outside any).
    static int depth() { return depth_; }
    // Whether record `index` is being delivered on event `e` now (at any depth).
    static bool delivering(battleEvent e, int32_t index);
    // Forgets every handler (tests; a scene change removes them one by one).
    static void clearHandlers();

    // While alive, names the character and passive whose actions run, so a dropped raise can
    // say which passive kept raising. Both texts must outlive the scope (it keeps views).
    class passiveScope {
    public:
        passiveScope(std::string_view character, std::string_view passive);
        ~passiveScope();
        passiveScope(const passiveScope&) = delete;
        passiveScope& operator=(const passiveScope&) = delete;
    };

    // Raisers. Those that build a new record append it to the log and return its index; the
    // others deliver the caller's record.
    static int32_t doPassiveBroadcast(monsterIconUI* character, std::string_view keyword);
    static int32_t battleBeginBroadcast();
    static int32_t bossAwakeBroadcast();
    static int32_t enterBattlefieldBroadcast(monsterIconUI* character);
    static int32_t quitBattlefieldBroadcast(monsterIconUI* character, bool monsterDie);
    static int32_t loseHPBroadcast(int32_t hpBefore, int32_t hpAfter, monsterIconUI* character);
    static int32_t restoreHPBroadcast(int32_t hpBefore, int32_t hpAfter, monsterIconUI* character);
    static int32_t getMPBroadcast(int32_t mpBefore, int32_t mpAfter, monsterIconUI* character);
    static int32_t loseMPBroadcast(int32_t mpBefore, int32_t mpAfter, monsterIconUI* character);
    static int32_t turnStartBroadcast(monsterIconUI* character);
    static int32_t drawCardBroadcast(monsterIconUI* character);
    // The spell-play record: a listener may clear its magicActionCanDo.
    static void beforeMagicCardActionBroadcast(int32_t index);
    // Also clears the rows' spell target and resets the played card's spell damage afterwards.
    static int32_t discardBroadcast(monsterIconUI* character, std::shared_ptr<battleCardClass> bCard);
    static int32_t turnEndBroadcast(monsterIconUI* character);
    // The hit's record: listeners add to and subtract from its damageValue.
    static void damageValuePlusBroadcast(int32_t index);
    // The hit's record again: listeners multiply and divide its damageValue.
    static void damageValueMultiplyBroadcast(int32_t index);
    static int32_t shieldOffsetBroadcast(monsterIconUI* character, monsterIconUI* attacker, monsterIconUI* defender,
                                         int32_t damageValue);
    static int32_t killEnemyBroadcast(monsterIconUI* attacker, monsterIconUI* defender);
    static int32_t afterAttackBroadcast(monsterIconUI* attacker, monsterIconUI* defender);
    static int32_t afterBeAttackedBroadcast(monsterIconUI* attacker, monsterIconUI* defender);
    static int32_t canCounterattackBroadcast(monsterIconUI* attacker, monsterIconUI* defender);
    static int32_t afterCounterattackBroadcast(monsterIconUI* attacker, monsterIconUI* defender);
    static int32_t addShieldBroadcast(monsterIconUI* character);
    static int32_t sacrificeMonsterBroadcast(monsterIconUI* character);

private:
    struct entry {
        handlerId id = 0;
        std::shared_ptr<const commonEvent> fn;  // shared, so replacing a list copies no callbacks
    };
    using list = std::vector<entry>;

    // Replaced whole on every add and remove, so a delivery keeps the list it started with.
    static inline std::array<std::shared_ptr<const list>, battleEventCount> lists_{};
    static inline std::vector<std::shared_ptr<const list>> retired_;  // replaced while delivering
    static void replace(battleEvent e, std::shared_ptr<const list> next);
    static inline handlerId nextId_ = 1;
    static inline int depth_ = 0;
    struct delivery {
        battleEvent e;
        int32_t index;
    };
    static inline std::vector<delivery> deliveries_;  // the deliveries under way, outermost first
    struct runningPassive {
        std::string_view character;
        std::string_view passive;
    };
    static inline std::vector<runningPassive> passives_;
};

}  // namespace game
