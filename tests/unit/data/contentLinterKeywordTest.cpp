// The linter's keyword rules: every word of the vocabulary passes, an unknown word or a key
// that its event never fires is reported, and so is a record-editing action that would run
// after its event is over.
#include <gtest/gtest.h>

#include <functional>

#include "dataFixture.h"
#include "game/data/contentLinter.h"
#include "game/data/contentVocabulary.h"

namespace {

using game::loadJson;

// The base fixture has already loaded the "tables" set when a test body starts, so a test may edit
// rows in place or clear a table first. The helpers are static because they work only on the
// global tables and their own arguments.
class contentLinterKeywordTest : public datatest::DataTest {
protected:
    static std::vector<std::string> lint() {
        std::vector<std::string> problems;
        game::contentLinter::lint(problems);
        return problems;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Builds a row with just the fields these rules look at. The other members keep their
    // defaults, so a case that needs a parameter or a condition sets it on the row after pushing
    // it.
    static game::actionInformation action(std::string_view type, std::string_view target, int duration) {
        game::actionInformation a;
        a.name = "试";
        a.actionType = std::string(type);
        a.target = std::string(target);
        a.duration = duration;
        return a;
    }
};

// Replaces the action and passive tables with rows generated from the vocabulary itself, so a word
// added there is covered without touching this test.
TEST_F(contentLinterKeywordTest, EveryVocabularyWordPasses) {
    auto& actions = loadJson::actionAll.allAction;
    actions.clear();
    for (auto type : {game::contentVocabulary::runnerActions(), game::contentVocabulary::effectActions(),
                      game::contentVocabulary::cardActions()})
        for (auto t : type) {
            // A duration of -1 satisfies the record-editing rule for whichever of these words it
            // applies to.
            actions.push_back(action(t, "", -1));
            // This action's param1 is checked as a target keyword, so the row needs a valid one to
            // pass.
            if (t == "继承属性") actions.back().param1 = "自己";
        }
    for (auto t : game::contentVocabulary::targetKeywords()) actions.push_back(action("治疗", t, 2));
    for (auto c : game::contentVocabulary::conditionTypes()) {
        actions.push_back(action("治疗", "自己", 2));
        actions.back().conType = std::string(c);
    }
    auto& passives = loadJson::passiveAll.allPassive;
    passives.clear();
    for (auto type : game::contentVocabulary::passiveEventTypes()) {
        game::passiveInformation p;
        p.name = "试";
        p.eventType = std::string(type);
        // push_back stores a copy, so one p can be reused with a new key each time: an event with
        // three keys yields three rows.
        for (auto key : game::contentVocabulary::passiveKeys(type)) {
            p.key = std::string(key);
            passives.push_back(p);
        }
        // This row carries whatever key p holds at this point, either the last one from the loop
        // or the default if the loop had none.
        if (game::contentVocabulary::takesAnyKey(type)) passives.push_back(p);
    }
    // rfind with position 0 matches only at the start of the line, so this is a prefix test.
    // Problems reported for other tables are ignored here.
    for (const auto& line : lint()) {
        EXPECT_NE(line.rfind("action.allAction[", 0), 0u) << line;
        EXPECT_NE(line.rfind("passive.allPassive[", 0), 0u) << line;
    }
}

// Each case makes one edit and looks for a fragment of the message, so further problems caused by
// the same edit do not fail the case.
TEST_F(contentLinterKeywordTest, UnknownWordsAndLateRecordEdits) {
    struct breakCase {
        const char* what;
        std::function<void()> breakIt;
        const char* expected;
    };
    // Looks up the last row on each call instead of keeping a pointer, because push_back may move
    // the rows.
    auto lastAction = [] { return &loadJson::actionAll.allAction.back(); };
    const breakCase cases[] = {
        {"action keyword", [&] { loadJson::actionAll.allAction.push_back(action("加血", "自己", 2)); },
         "action keyword \"加血\" is unknown"},
        {"no action keyword", [&] { loadJson::actionAll.allAction.push_back(action("", "自己", 2)); },
         "names no action keyword"},
        {"target keyword", [&] { loadJson::actionAll.allAction.push_back(action("治疗", "敌人", 2)); },
         "target keyword \"敌人\" is unknown"},
        {"condition type",
         [&] {
             loadJson::actionAll.allAction.push_back(action("治疗", "自己", 2));
             // Two condition words are joined by "，" and the expected message quotes just the
             // second, so the text has to be split before the words are looked up.
             lastAction()->conType = "目标是随从，目标血量";
         },
         "condition type \"目标血量\" is unknown"},
        {"target in a parameter",
         [&] {
             loadJson::actionAll.allAction.push_back(action("继承属性", "自己", 2));
             lastAction()->param1 = "生命";
         },
         "param1 \"生命\" is not a target keyword"},
        {"attack order's target",
         [&] {
             loadJson::actionAll.allAction.push_back(action("发动攻击", "自己", 2));
             lastAction()->param2 = "敌人";
         },
         "param2 \"敌人\" is not a target keyword"},
        {"record edit on a queue", [&] { loadJson::actionAll.allAction.push_back(action("限制伤害", "", 0)); },
         "\"限制伤害\" edits the record of the event that woke it, so its duration must be negative, not 0"},
        {"record edit late", [&] { loadJson::actionAll.allAction.push_back(action("加伤害", "", 2)); },
         "\"加伤害\" edits the record"},
        {"event type",
         [] {
             loadJson::passiveAll.allPassive[0].eventType = "开局时";
         },
         "event type \"开局时\" is unknown"},
        {"key the event never fires",
         [] {
             // The event type is set together with the key so that the pairing is what gets
             // reported, not an unknown event.
             loadJson::passiveAll.allPassive[0].eventType = "回合开始时";
             loadJson::passiveAll.allPassive[0].key = "战吼";
         },
         "key \"战吼\" is never fired by \"回合开始时\""},
    };
    for (const auto& c : cases) {
        // Reloading before each case keeps an earlier edit from producing the fragment a later
        // case looks for.
        datatest::loadTables("tables");
        c.breakIt();
        EXPECT_TRUE(has(lint(), c.expected)) << c.what;
    }
    // Durations below 0 are the only right ones for the record edits.
    datatest::loadTables("tables");
    for (auto type : game::contentVocabulary::recordEditingActions())
        loadJson::actionAll.allAction.push_back(action(type, "", -1));
    EXPECT_FALSE(has(lint(), "edits the record"));
}

}  // namespace
