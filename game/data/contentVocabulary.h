#pragma once
// Every keyword the game interprets, one list per vocabulary, in one place: the linter checks
// the tables against these lists (unknown words) and reports every word that no reachable row
// uses. The battle and the run read the same words from their own code.
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One vocabulary: its title in the linter's report and its words.
struct vocabularyList {
    std::string title;
    std::vector<std::string> words;
    // Whether `word` belongs to the list.
    bool has(std::string_view word) const;
};

class contentVocabulary {
public:
    // The action keywords of action rows.
    static const vocabularyList& actions();
    // The target keywords of action rows.
    static const vocabularyList& targets();
    // The condition types of action rows.
    static const vocabularyList& conditions();
    // The event types of passive rows ("被动触发时" included).
    static const vocabularyList& passiveEvents();
    // The keys each event type fires, written "event：key"; the two events that fire every key
    // appear once with the key "任意".
    static const vocabularyList& passiveEventKeys();
    // Whether a passive of `eventType` with `key` is ever fired.
    static bool firesKey(std::string_view eventType, std::string_view key);
    // The thirteen passive keywords whose count "被动额外触发" raises.
    static const vocabularyList& passiveKeywords();
    // The buffs the battle tests by name.
    static const vocabularyList& namedBuffs();
    // The award kinds of the step table.
    static const vocabularyList& awardKinds();
    // The award parameters that change what a step offers, written "kind：parameter".
    static const vocabularyList& awardVariants();
    // The kinds of random events.
    static const vocabularyList& eventTypes();
    // The out-of-battle actions of heroes, treasures and profession passives.
    static const vocabularyList& outOfBattleActions();
    // The out-of-battle actions that change run modifiers, which the start of a run resets.
    static const vocabularyList& runModifierActions();
    // The action words and the condition words of enchantment stones.
    static const vocabularyList& enchantmentActions();
    static const vocabularyList& enchantmentConditions();
    // The achievement types, reset words and the second parameters of two types.
    static const vocabularyList& achievementTypes();
    static const vocabularyList& achievementClearTypes();
    static const vocabularyList& clearanceConditions();
    static const vocabularyList& bossWinConditions();
    // The tutorial's step inputs and follow-ups.
    static const vocabularyList& tutorialActions();
    static const vocabularyList& tutorialAfterClick();
    // The feature words of spells and of monsters.
    static const vocabularyList& spellFeatures();
    static const vocabularyList& monsterFeatures();
    // The systems a difficulty opens.
    static const vocabularyList& newSystems();
    // The attribute names of the attribute rule.
    static const vocabularyList& attributes();
    // The action keywords that edit the record of the event that fired them.
    static const vocabularyList& recordEditingActions();
    // The action keywords the battle also runs from rows it makes itself.
    static const vocabularyList& builtInActions();
    // The vocabularies whose every word some reachable row must use, in report order.
    static std::vector<const vocabularyList*> coverage();
};

}  // namespace game
