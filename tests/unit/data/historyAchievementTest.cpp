/*
 * Tests how battle and run events move achievement counters. A test puts entries into the global
 * achievementList, fires static event methods and reads the counters through the shared pointers
 * it still holds. An entry's type picks the event it listens to, its parameters narrow that event,
 * and its clearType names the moment its count starts over. Reaching the target marks the entry
 * finished, adds it to tempAchievementList and freezes its count. The last test covers merging
 * saved entries with the current achievement table.
 */
#include "game/data/historyAchievement.h"

#include <gtest/gtest.h>

#include <functional>

#include "dataFixture.h"
#include "game/data/battleCardClass.h"

namespace {

using game::achievementData;
using game::characterClass;
using game::historyAchievement;

// Builds an unfinished entry. The parameters are assigned by index, so paramList must already have
// at least that many slots; slots beyond params keep their defaults.
std::shared_ptr<achievementData> entry(const char* type, std::vector<const char*> params, int count,
                                       const char* clearType = "", const char* name = "成就") {
    auto ad = std::make_shared<achievementData>();
    ad->achievementInfo.name = name;
    ad->achievementInfo.type = type;
    ad->achievementInfo.count = count;
    ad->achievementInfo.clearType = clearType;
    for (size_t i = 0; i < params.size(); ++i) ad->achievementInfo.paramList[i] = params[i];
    return ad;
}

// The two flags give four roles. The tests treat a boss on the player's team as the hero and a
// boss on the other team as the enemy boss.
characterClass character(bool playerTeam, bool isBoss) {
    characterClass c;
    c.playerTeam = playerTeam;
    c.isBoss = isBoss;
    return c;
}

class historyAchievementTest : public datatest::DataTest {
protected:
    // Makes ad the sole entry, runs the events and returns its count. The list shares the object
    // with the caller, so the change is visible through ad. The count is not zeroed first, so
    // every call needs a fresh entry.
    int countAfter(std::shared_ptr<achievementData> ad, const std::function<void()>& events) {
        historyAchievement::achievementList = {ad};
        historyAchievement::tempAchievementList.clear();
        events();
        return ad->currentCount;
    }
};

// Each case fires a few events at one entry, usually mixing some that match with some that must be
// ignored.
TEST_F(historyAchievementTest, EachEvent) {
    const characterClass hero = character(true, true), boss = character(false, true),
                         ally = character(true, false), enemy = character(false, false);
    // The third card is both a spell and a consumed card. Playing all three therefore gives 2 for
    // spells, 1 for minions, 1 for consumed cards and 3 for any card.
    game::battleCardClass spell, minion, consumed;
    spell.card.type = "法术";
    minion.card.type = "随从";
    consumed.card.type = "法术";
    consumed.magic.afterDiscard.setOutBattle("消耗");

    struct eventCase {
        const char* what;
        std::shared_ptr<achievementData> ad;
        std::function<void()> events;
        int expected;
    };
    namespace H = game;
    // Two ways of counting are covered. Damage, cards, energy gains and healing add up: hits of 6
    // and 4 give 10. Buffs, armour and attributes report a current level that replaces the count,
    // so armour of 12 followed by 7 ends at 7. The targets lie above the expected counts, so no
    // entry finishes and stops counting midway.
    const eventCase cases[] = {
        {"damage by the player side adds", entry("玩家造成伤害", {}, 100),
         [&] { H::historyAchievement::causeDamageEvent(ally, enemy, 6, "武器伤害", "攻击"); H::historyAchievement::causeDamageEvent(hero, boss, 4, "", ""); }, 10},
        {"damage by the enemy counts nothing", entry("玩家造成伤害", {}, 100),
         [&] { H::historyAchievement::causeDamageEvent(enemy, ally, 6, "", ""); }, 0},
        {"one hit only: reset after each hit", entry("玩家造成伤害", {}, 100, "造成伤害后"),
         [&] { H::historyAchievement::causeDamageEvent(ally, enemy, 6, "", ""); }, 0},
        {"spells only", entry("出牌", {"法术"}, 10),
         [&] { for (auto* c : {&spell, &minion, &consumed}) H::historyAchievement::heroDiscardEvent(*c); }, 2},
        {"minions only", entry("出牌", {"随从"}, 10),
         [&] { for (auto* c : {&spell, &minion, &consumed}) H::historyAchievement::heroDiscardEvent(*c); }, 1},
        {"consumed spells", entry("出牌", {"消耗牌"}, 10),
         [&] { for (auto* c : {&spell, &minion, &consumed}) H::historyAchievement::heroDiscardEvent(*c); }, 1},
        {"any card", entry("出牌", {"其他"}, 10),
         [&] { for (auto* c : {&spell, &minion, &consumed}) H::historyAchievement::heroDiscardEvent(*c); }, 3},
        {"delete", entry("删牌", {}, 10), [] { H::historyAchievement::deleteCardEvent(); H::historyAchievement::deleteCardEvent(); }, 2},
        {"master", entry("精通卡牌", {}, 10), [] { H::historyAchievement::masterCardEvent(3); }, 3},
        {"buff on the enemy boss", entry("加buff", {"敌方首领", "中毒"}, 10),
         [&] { H::historyAchievement::addBuffEvent(boss, "中毒", 4); H::historyAchievement::addBuffEvent(hero, "中毒", 7); }, 4},
        {"buff on the hero", entry("加buff", {"勇者", "强化"}, 10),
         [&] { H::historyAchievement::addBuffEvent(hero, "强化", 5); H::historyAchievement::addBuffEvent(ally, "强化", 9); }, 5},
        {"buff on anyone, set can lower", entry("加buff", {"", "中毒"}, 10),
         [&] { H::historyAchievement::addBuffEvent(enemy, "中毒", 6); H::historyAchievement::addBuffEvent(ally, "中毒", 2); H::historyAchievement::addBuffEvent(ally, "流血", 8); }, 2},
        {"random event kind", entry("随机事件", {"卡牌"}, 10),
         [] { H::historyAchievement::randomEventEvent("卡牌"); H::historyAchievement::randomEventEvent("特殊宝物"); }, 1},
        {"hero armour is set", entry("勇者护甲", {}, 50),
         [] { H::historyAchievement::addShieldEvent(12); H::historyAchievement::addShieldEvent(7); }, 7},
        {"energy gains only", entry("加能量", {}, 50),
         [] { H::historyAchievement::changeEnergyEvent(2); H::historyAchievement::changeEnergyEvent(-3); H::historyAchievement::changeEnergyEvent(0); }, 2},
        {"player-side healing", entry("玩家回复生命", {}, 50),
         [&] { H::historyAchievement::restoreHPEvent(ally, 5); H::historyAchievement::restoreHPEvent(enemy, 9); }, 5},
        {"hero attribute by name", entry("勇者属性", {"攻击"}, 50),
         [] { H::historyAchievement::changeAttrEvent("攻击", 9); H::historyAchievement::changeAttrEvent("生命", 30); }, 9},
        {"energy attribute reports 0", entry("勇者属性", {"初始能量"}, 50),
         [] { H::historyAchievement::changeAttrEvent("初始能量", 0); }, 0},
        {"another type is not counted", entry("删牌", {}, 10), [] { H::historyAchievement::masterCardEvent(3); }, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(countAfter(c.ad, c.events), c.expected) << c.what;
}

// Four entries listen to the same damage and differ in when they start over, so one series of hits
// shows each reset word acting on its own entries alone.
TEST_F(historyAchievementTest, ResetWords) {
    // This entry has a target of 10 where the others have 100, so that a single large hit can
    // finish it later in the test.
    auto perHit = entry("玩家造成伤害", {}, 10, "造成伤害后");
    auto perBattle = entry("玩家造成伤害", {}, 100, "战斗开始");
    auto perTurn = entry("玩家造成伤害", {}, 100, "勇者回合结束");
    auto forever = entry("玩家造成伤害", {}, 100, "");
    historyAchievement::achievementList = {perHit, perBattle, perTurn, forever};
    characterClass ally = character(true, false), enemy = character(false, false);
    historyAchievement::causeDamageEvent(ally, enemy, 6, "", "");
    historyAchievement::causeDamageEvent(ally, enemy, 6, "", "");
    EXPECT_FALSE(perHit->finish);  // two hits of 6 do not make one of 10
    // 6 + 6 = 12, because the reset after a hit applies only to entries that ask for it.
    EXPECT_EQ(perBattle->currentCount, 12);
    // Ends the turn only. The per-battle entry has to keep its 12 until its own word comes.
    historyAchievement::clearCount("勇者回合结束");
    EXPECT_EQ(perTurn->currentCount, 0);
    EXPECT_EQ(perBattle->currentCount, 12);
    historyAchievement::clearCount("战斗开始");
    EXPECT_EQ(perBattle->currentCount, 0);
    EXPECT_EQ(forever->currentCount, 12);
    historyAchievement::causeDamageEvent(enemy, ally, 50, "", "");  // still resets, counts nothing
    EXPECT_EQ(forever->currentCount, 12);
    // 11 reaches the target of 10. The check for finishing has to come before the reset that
    // follows each hit, or the count would be wiped before it could finish the entry.
    historyAchievement::causeDamageEvent(ally, enemy, 11, "", "");
    EXPECT_TRUE(perHit->finish);
    EXPECT_EQ(perHit->currentCount, 10);  // never shown above the target
}

// Follows two entries past their targets to show that finishing happens once, caps the count and
// is recorded in order.
TEST_F(historyAchievementTest, FinishingOnce) {
    // A target of 0 is already met, so the first matching event finishes the entry and the cap
    // keeps its count at 0.
    auto zero = entry("删牌", {}, 0, "", "零");
    auto two = entry("删牌", {}, 2, "", "二");
    historyAchievement::achievementList = {zero, two};
    historyAchievement::deleteCardEvent();
    EXPECT_TRUE(zero->finish);
    EXPECT_EQ(zero->currentCount, 0);
    // The second deletion brings the other entry to its target of 2. The third must neither raise
    // the count nor add the entry to the finished list again.
    historyAchievement::deleteCardEvent();
    historyAchievement::deleteCardEvent();
    EXPECT_TRUE(two->finish);
    EXPECT_EQ(two->currentCount, 2);
    // ASSERT stops the test on a wrong size, before the indexed reads below.
    ASSERT_EQ(historyAchievement::tempAchievementList.size(), 2u);
    EXPECT_EQ(historyAchievement::tempAchievementList[0], zero);  // in the order they finished
    EXPECT_EQ(historyAchievement::tempAchievementList[1], two);
    historyAchievement::clearCount("");  // a finished entry is never reset
    EXPECT_EQ(two->currentCount, 2);
}

// The parameters are positional: which boss, which extra condition, and that condition's argument.
// All of them have to hold for a win to count.
TEST_F(historyAchievementTest, BossWins) {
    // The full-health condition needs a player character to look at. With a basic value of 30, a
    // current value of 30 is full and 29 is wounded.
    game::player::playerCharacter = std::make_shared<characterClass>();
    game::player::playerCharacter->hp.setBasic(30);
    auto heroAt = [](int hp) { game::player::playerCharacter->hp.setCurrent(hp); };
    struct winCase {
        const char* what;
        std::vector<const char*> params;
        std::function<void()> win;
        int expected;
    };
    // Returns a function instead of firing the event, because the case table is built before
    // countAfter has put the entry into the list. The arguments are captured by value since they
    // are gone once this lambda returns.
    auto win = [](const char* boss, int turn, int magic, int minions) {
        return [=] { historyAchievement::battleSuccessEvent(boss, turn, magic, minions); };
    };
    // The final boss cases accept two whole names, 石像鬼王 and 石像鬼, and refuse 石像, which is only a
    // part of both. The turn limit is inclusive: a win on turn 5 meets a limit of 5 but misses a
    // limit of 4.
    const winCase cases[] = {
        {"any boss", {}, win("石像鬼", 5, 1, 1), 1},
        {"that boss", {"石像鬼"}, win("魔王", 5, 1, 1), 0},
        {"final boss: a whole name of row 10", {"最终首领"}, win("石像鬼王", 5, 1, 1), 1},
        {"final boss: not a part of a name", {"最终首领"}, win("石像", 5, 1, 1), 0},
        {"final boss: the other name", {"最终首领"}, win("石像鬼", 5, 1, 1), 1},
        {"no minion card played", {"", "不用指定牌", "随从"}, win("石像鬼", 5, 3, 0), 1},
        {"a minion card was played", {"", "不用指定牌", "随从"}, win("石像鬼", 5, 3, 1), 0},
        {"no spell card played", {"", "不用指定牌", "法术"}, win("石像鬼", 5, 1, 2), 0},
        {"other cards word: every win", {"", "不用指定牌", "其他"}, win("石像鬼", 5, 1, 2), 1},
        {"turn limit met", {"", "限定回合数", "5"}, win("石像鬼", 5, 0, 0), 1},
        {"turn limit missed", {"", "限定回合数", "4"}, win("石像鬼", 5, 0, 0), 0},
        {"full health", {"", "满血"}, [&] { heroAt(30); historyAchievement::battleSuccessEvent("石像鬼", 1, 0, 0); }, 1},
        {"wounded", {"", "满血"}, [&] { heroAt(29); historyAchievement::battleSuccessEvent("石像鬼", 1, 0, 0); }, 0},
    };
    for (const auto& c : cases) {
        // A fresh entry per case keeps counts from carrying over, and the target of 10 leaves it
        // unfinished after one win.
        auto ad = entry("击败首领", c.params, 10);
        EXPECT_EQ(countAfter(ad, c.win), c.expected) << c.what;
    }

    // With fewer than eleven level rows there is no final boss.
    game::loadJson::levelAll.allLevel.resize(10);
    // Ten rows end at index 9, so there is no row 10 to take names from, and the boss name that
    // counted above now gives 0.
    EXPECT_EQ(countAfter(entry("击败首领", {"最终首领"}, 10), win("石像鬼王", 1, 0, 0)), 0);
}

// Sets up one finished run and checks many conditions against it. The parameters are positional
// again: difficulty, extra condition, its argument.
TEST_F(historyAchievementTest, ClearedRuns) {
    game::difficultyInformation normal;
    normal.name = "普通";
    game::levelProgress::difficulty = normal;
    game::player::profession1 = game::loadJson::professionPassiveAll.allProfession[0];
    game::professionPassiveInformation fire;
    fire.build = "火焰";
    // Three passives of one build are enough for the 火焰 case to count as formed, while 冰霜 has
    // none.
    game::player::professionPassiveList = {fire, fire, fire};
    for (int i = 0; i < 3; ++i) {
        auto card = std::make_shared<game::battleCardClass>();
        card->card.quality = "普通";
        game::player::deck.push_back(card);
    }
    // Two default treasures will do, since the limit looks at how many there are.
    game::player::treasureList.resize(2);
    auto clear = [] { historyAchievement::clearanceEvent(); };
    struct clearCase {
        const char* what;
        std::vector<const char*> params;
        int expected;
    };
    // Both size limits are inclusive: three cards pass a limit of 3 and fail a limit of 2. A
    // treasure limit that is not a number counts nothing, whereas an unknown condition word is
    // ignored and the run counts.
    const clearCase cases[] = {
        {"any run", {}, 1},
        {"that difficulty", {"普通"}, 1},
        {"another difficulty", {"困难"}, 0},
        {"profession", {"", "职业", "法师"}, 1},
        {"another profession", {"", "职业", "战士"}, 0},
        {"build formed", {"", "流派成型", "火焰"}, 1},
        {"build not formed", {"", "流派成型", "冰霜"}, 0},
        {"deck small enough", {"", "限定卡牌数", "3"}, 1},
        {"deck too big", {"", "限定卡牌数", "2"}, 0},
        {"treasures few enough", {"", "限定宝物数", "2"}, 1},
        {"too many treasures", {"", "限定宝物数", "x"}, 0},
        {"all common", {"", "限定卡牌品质", "普通"}, 1},
        {"not all rare", {"", "限定卡牌品质", "稀有"}, 0},
        {"never skipped a card", {"", "不跳选卡"}, 1},
        {"unknown word: no condition", {"", "别的", "x"}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(countAfter(entry("通关", c.params, 10), clear), c.expected) << c.what;
    // One skipped card choice is enough to fail the condition that passed in the table above.
    game::levelProgress::notChooseCard = 1;
    EXPECT_EQ(countAfter(entry("通关", {"", "不跳选卡"}, 10), clear), 0);
}

// Saved entries are matched to table rows by name. The row supplies the description and target,
// and the saved entry supplies the progress.
TEST_F(historyAchievementTest, MergeKeepsSavedProgress) {
    auto old = entry("击败首领", {}, 1, "", "初出茅庐");
    old->currentCount = 1;
    old->finish = true;
    // No table row has this name, so the merge has to drop it. It stands first in the saved list
    // to show that the result follows the table's order.
    auto dropped = entry("删牌", {}, 5, "", "已删除的成就");
    historyAchievement::achievementList = {dropped, old};
    historyAchievement::tempAchievementList = {old};
    // The saved count of 1 is now below the target, so a merge that worked out the finished state
    // again would reopen the entry.
    game::loadJson::achievementAll.allAchievement[0].count = 9;  // the target was raised since
    game::achievementInformation fresh;
    fresh.name = "新成就";
    fresh.type = "删牌";
    fresh.count = 3;
    game::loadJson::achievementAll.allAchievement.push_back(fresh);

    historyAchievement::initialize();

    // One fixture row and the new one make two; the dropped entry is gone.
    ASSERT_EQ(historyAchievement::achievementList.size(), 2u);
    const auto& kept = historyAchievement::achievementList[0];
    EXPECT_EQ(kept->achievementInfo.name, "初出茅庐");
    EXPECT_EQ(kept->achievementInfo.count, 9);
    EXPECT_TRUE(kept->finish);  // stays finished with its old count
    EXPECT_EQ(kept->currentCount, 1);
    // A row without a saved entry starts from zero, unfinished.
    EXPECT_EQ(historyAchievement::achievementList[1]->currentCount, 0);
    EXPECT_FALSE(historyAchievement::achievementList[1]->finish);
    EXPECT_EQ(historyAchievement::tempAchievementList.size(), 1u);  // not touched
    // This win matches the entry's type and would raise the count to 2 if the entry were still
    // open.
    historyAchievement::battleSuccessEvent("石像鬼", 1, 0, 0);
    EXPECT_EQ(kept->currentCount, 1);  // never counted again
}

}  // namespace
