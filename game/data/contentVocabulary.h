#pragma once
// The words the content tables may use where the battle compares whole texts: action keywords,
// target keywords, condition types, passive event types and the keys each event fires. One
// place for the content linter; the battle's own keyword tables are tested against these lists,
// so a word the battle learns and the linter does not (or the other way round) fails a test.
#include <span>
#include <string_view>

namespace game {

class contentVocabulary {
public:
    // The four action keywords that drive the melee and the turn ("攻击", "反击", ...).
    static std::span<const std::string_view> runnerActions();
    // The action keywords that change attributes, deal damage, heal, handle buffs and the like.
    static std::span<const std::string_view> effectActions();
    // The action keywords that draw, move, copy and price cards, summon and remove minions.
    static std::span<const std::string_view> cardActions();
    // Whether `word` is an action keyword of any of the three lists.
    static bool isActionType(std::string_view word);
    // The action keywords that edit the record of the event that woke them; they only mean
    // something when their row's duration is negative (run inside the event).
    static std::span<const std::string_view> recordEditingActions();

    // Every target keyword of an action row.
    static std::span<const std::string_view> targetKeywords();
    static bool isTargetKeyword(std::string_view word);

    // Every condition type of an action row.
    static std::span<const std::string_view> conditionTypes();
    static bool isConditionType(std::string_view word);

    // Every event type a passive may answer, "被动触发时" (a chained passive) included.
    static std::span<const std::string_view> passiveEventTypes();
    static bool isPassiveEventType(std::string_view word);
    // Whether an event type fires its passives whatever their key ("战斗开始后", "首领觉醒时").
    static bool takesAnyKey(std::string_view eventType);
    // The keys an event type fires, in firing order; empty for an unknown type or one that takes
    // any key.
    static std::span<const std::string_view> passiveKeys(std::string_view eventType);
};

}  // namespace game
