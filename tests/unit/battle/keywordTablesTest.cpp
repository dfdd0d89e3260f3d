// The battle's keyword tables against the content vocabulary the linter checks the tables
// with: every action keyword has one registry entry with its operation, every target keyword
// one kind, and every event fires exactly the keys the vocabulary lists for its event type, in
// the same order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/battle/actionRegistry.h"
#include "game/battle/passiveEventRule.h"
#include "game/battle/targetKeyword.h"
#include "game/data/contentVocabulary.h"

using namespace game;

namespace {

// Holds the battle's lookup tables against the word lists in contentVocabulary, so a word entered
// on only one side fails a test. Sets are compared where order carries no meaning, vectors where
// it does: the target keywords and the keys one event fires. The tests share no state and load no
// tables. The literal count and the written-out word lists pin the present content, so a new
// action keyword has to be entered here as well.
TEST(KeywordTables, RegistryHoldsEveryActionKeywordOnce) {
    const auto& vocabulary = contentVocabulary::actions().words;
    EXPECT_EQ(vocabulary.size(), 64u);
    std::set<std::string> registered;
    // insert reports false for a word already present; the set comparison below could not notice a
    // keyword registered twice.
    for (const auto& e : actionRegistry::entries()) EXPECT_TRUE(registered.insert(std::string(e.keyword)).second) << e.keyword;
    EXPECT_EQ(registered, std::set<std::string>(vocabulary.begin(), vocabulary.end()));
    // No entry without an operation.
    for (const auto& e : actionRegistry::entries()) EXPECT_NE(e.op, nullptr) << e.keyword;
    for (const auto& word : contentVocabulary::recordEditingActions().words)
        EXPECT_FALSE(actionRegistry::find(word)->needsTarget) << word;
    EXPECT_EQ(actionRegistry::find("没有"), nullptr);
}

TEST(KeywordTables, KeywordsThatRunWithoutATarget) {
    std::set<std::string_view> noTarget;
    for (const auto& e : actionRegistry::entries())
        if (!e.needsTarget) noTarget.insert(e.keyword);
    // Equality works both ways: an entry that gains the flag fails just like one that loses it.
    EXPECT_EQ(noTarget, (std::set<std::string_view>{"反击", "切换回合", "加觉醒回合", "加金钱", "加伤害", "百分比加伤害",
                                                    "限制伤害", "法术阻塞", "广播事件", "被动buff图标触发", "弃牌进抽牌",
                                                    "获得随机牌", "复制自身", "回收消耗牌", "复制消耗牌", "卡牌加伤害",
                                                    "根据特性个数", "打出随从牌"}));
}

TEST(KeywordTables, TargetKeywordsMatchTheVocabulary) {
    // Compared as vectors, so the order of the target words counts too.
    auto words = targetKeyword::keywords();
    const auto& vocabulary = contentVocabulary::targets().words;
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), vocabulary);
    for (auto w : words) EXPECT_TRUE(targetKeyword::of(w).has_value()) << w;
    EXPECT_FALSE(targetKeyword::of("敌人").has_value());
}

TEST(KeywordTables, EventRulesFireTheVocabularysKeys) {
    // Entered by hand because doPassive has no rule, as checked after the loop, so the loop cannot
    // supply this event type.
    std::set<std::string> types = {"被动触发时"};
    std::set<std::string> pairs;
    for (const auto& k : contentVocabulary::passiveKeywords().words) pairs.insert("被动触发时：" + k + "触发");
    for (int32_t i = 1; i < battleEventCount; ++i) {
        const passiveEventRule* rule = passiveEventRule::of(static_cast<battleEvent>(i));
        ASSERT_NE(rule, nullptr) << i;
        types.insert(std::string(rule->eventType));
        // A rule with firedAs set also accounts for the wildcard key of its event type, on top of
        // its buckets.
        if (!rule->firedAs.empty()) pairs.insert(std::string(rule->eventType) + "：任意");
        std::vector<std::string> fired, listed;
        for (const auto& b : rule->buckets) {
            fired.push_back(std::string(rule->eventType) + "：" + std::string(b.key));
            pairs.insert(fired.back());
            EXPECT_TRUE(contentVocabulary::firesKey(rule->eventType, b.key)) << rule->eventType << " " << b.key;
        }
        // Firing order is compared only for rules without firedAs; the others are covered by
        // firesKey and by the final set of pairs.
        if (rule->firedAs.empty()) {
            // The colon belongs to the prefix, so an event type whose name merely begins another
            // one's does not collect that one's keys.
            const std::string prefix = std::string(rule->eventType) + "：";
            for (const auto& w : contentVocabulary::passiveEventKeys().words)
                if (w.rfind(prefix, 0) == 0) listed.push_back(w);
            EXPECT_EQ(fired, listed) << "firing order of " << rule->eventType;
        }
    }
    EXPECT_EQ(passiveEventRule::of(battleEvent::doPassive), nullptr);
    const auto& events = contentVocabulary::passiveEvents().words;
    EXPECT_EQ(types, std::set<std::string>(events.begin(), events.end()));
    const auto& keys = contentVocabulary::passiveEventKeys().words;
    EXPECT_EQ(pairs, std::set<std::string>(keys.begin(), keys.end()));
}

}  // namespace
