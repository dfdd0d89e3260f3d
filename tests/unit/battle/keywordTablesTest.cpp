// The battle's keyword tables against the content vocabulary the linter checks: every action
// keyword has one registry entry, every target keyword one kind, and every event fires the keys
// the vocabulary lists for its event type, in the same order.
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

std::vector<std::string_view> concat(std::initializer_list<std::span<const std::string_view>> lists) {
    std::vector<std::string_view> out;
    for (auto l : lists) out.insert(out.end(), l.begin(), l.end());
    return out;
}

TEST(KeywordTables, RegistryHoldsEveryActionKeywordOnce) {
    const auto vocabulary = concat({contentVocabulary::runnerActions(), contentVocabulary::effectActions(),
                                    contentVocabulary::cardActions()});
    EXPECT_EQ(vocabulary.size(), 64u);
    std::vector<std::string_view> registered;
    for (const auto& e : actionRegistry::entries()) registered.push_back(e.keyword);
    EXPECT_EQ(registered, vocabulary);
    EXPECT_EQ(std::set<std::string_view>(registered.begin(), registered.end()).size(), registered.size());
    // The runner's and the effect keywords are built; the card keywords wait for their parts.
    for (auto k : concat({contentVocabulary::runnerActions(), contentVocabulary::effectActions()}))
        EXPECT_NE(actionRegistry::find(k)->op, nullptr) << k;
    for (auto k : contentVocabulary::cardActions()) EXPECT_EQ(actionRegistry::find(k)->op, nullptr) << k;
    EXPECT_EQ(actionRegistry::find("没有"), nullptr);
    EXPECT_FALSE(actionRegistry::install("没有", nullptr));
}

TEST(KeywordTables, KeywordsThatRunWithoutATarget) {
    std::set<std::string_view> noTarget;
    for (const auto& e : actionRegistry::entries())
        if (!e.needsTarget) noTarget.insert(e.keyword);
    EXPECT_EQ(noTarget, (std::set<std::string_view>{"反击", "切换回合", "加觉醒回合", "加金钱", "加伤害", "百分比加伤害",
                                                    "限制伤害", "法术阻塞", "广播事件", "被动buff图标触发", "弃牌进抽牌",
                                                    "获得随机牌", "复制自身", "回收消耗牌", "复制消耗牌", "卡牌加伤害",
                                                    "根据特性个数", "打出随从牌"}));
}

TEST(KeywordTables, TargetKeywordsMatchTheVocabulary) {
    auto words = targetKeyword::keywords();
    auto vocabulary = contentVocabulary::targetKeywords();
    EXPECT_EQ(std::vector<std::string_view>(words.begin(), words.end()),
              std::vector<std::string_view>(vocabulary.begin(), vocabulary.end()));
    for (auto w : words) EXPECT_TRUE(targetKeyword::of(w).has_value()) << w;
    EXPECT_FALSE(targetKeyword::of("敌人").has_value());
}

TEST(KeywordTables, EventRulesFireTheVocabularysKeys) {
    std::vector<std::string_view> types = {"被动触发时"};
    for (int32_t i = 1; i < battleEventCount; ++i) {
        const passiveEventRule* rule = passiveEventRule::of(static_cast<battleEvent>(i));
        ASSERT_NE(rule, nullptr) << i;
        types.push_back(rule->eventType);
        EXPECT_EQ(contentVocabulary::takesAnyKey(rule->eventType), !rule->firedAs.empty()) << rule->eventType;
        std::vector<std::string_view> keys;
        for (const auto& b : rule->buckets) keys.push_back(b.key);
        auto listed = contentVocabulary::passiveKeys(rule->eventType);
        EXPECT_EQ(keys, std::vector<std::string_view>(listed.begin(), listed.end())) << rule->eventType;
    }
    EXPECT_EQ(passiveEventRule::of(battleEvent::doPassive), nullptr);
    auto vocabulary = contentVocabulary::passiveEventTypes();
    EXPECT_EQ(types, std::vector<std::string_view>(vocabulary.begin(), vocabulary.end()));
    // The chained keys are the thirteen passive keywords with "触发".
    auto chained = contentVocabulary::passiveKeys("被动触发时");
    ASSERT_EQ(chained.size(), 13u);
    EXPECT_EQ(chained[0], "战吼触发");
}

}  // namespace
