// The eighteen condition types, each against a target, an event record, the battle state or
// the checker's own character, as one table; then the row-level pairing and the draw of "概率".
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Random.h"
#include "game/battle/triggerControl.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class ConditionJudge : public battletest::battleFieldTest {
protected:
    // Builds the one scene that the tables are read against. The imp is the event's subject, its
    // defender and the character whose turn it is; the wolf is the attacker and, through judge,
    // the checker.
    void SetUp() override {
        battleFieldTest::SetUp();
        wolf = addMinion("狼+熊", 10, 3, true);     // a fused minion of the player
        imp = addMinion("小鬼", 10, 1, false);      // an enemy minion
        triple = addMinion("虎+熊+狼", 10, 1, false);
        imp->character->taunt.setInBattle(true);
        imp->character->dieState.setInBattle("重生");
        addBuffRow("中毒");
        imp->buffs()->addBuff("中毒", 2);
        // Costs are looked up by card name and stored as negative energy, so -3 is a cost of 3.
        // The list is replaced as a whole, which leaves "狼" without a row.
        cardInformation costs3;
        costs3.name = "熊";
        costs3.energy = -3;
        cardInformation costs2;
        costs2.name = "小鬼";
        costs2.energy = -2;
        loadJson::cardAll.allCard = {costs3, costs2};

        battleData hit;
        hit.eventObject = imp->handle();
        hit.attacker = wolf->handle();
        hit.defender = imp->handle();
        hit.damageValue = 7;
        hit.damageType = "元素伤害";
        hit.actionType = "攻击";
        hit.bCard = std::make_shared<battleCardClass>();
        hit.bCard->card.word = "干扰";
        hit.bCard->magic.afterDiscard.setInBattle("消耗");
        record = battleDataRecord::add(hit);
        // A record with default fields, having neither a subject nor a card, for the cases where a
        // subject is missing.
        blank = battleDataRecord::add();

        field->turnNum = 3;
        field->currentCharacter = imp->handle();
        // Current values set by hand, because the attribute conditions read these: 10 is not above
        // 10 and holds, and armour 4 is above 3.
        wolf->character->hp.setCurrent(10);
        wolf->character->shield.setCurrent(4);
    }
    // Judges with the wolf as checker. The default -2 means the full record; other indexes go
    // through unchanged, so a test can pass the blank record or one that does not exist.
    bool judge(monsterIconUI* target, const char* type, const char* param, int32_t index = -2) {
        return wolf->trigger()->conditionJudge(target, index == -2 ? record : index, type, param);
    }

    monsterIconUI* wolf = nullptr;
    monsterIconUI* imp = nullptr;
    monsterIconUI* triple = nullptr;
    int32_t record = 0;
    int32_t blank = 0;
};

TEST_F(ConditionJudge, Table) {
    struct row {
        const char* type;
        const char* param;
        std::function<monsterIconUI*()> target;
        bool holds;
    };
    auto wolfT = [this] { return wolf; };
    auto impT = [this] { return imp; };
    auto bossT = [this] { return boss; };
    auto tripleT = [this] { return triple; };
    auto none = [] { return static_cast<monsterIconUI*>(nullptr); };
    // Unknown types, words and comparators hold instead of failing, so a misspelt row in the data
    // acts as if it had no condition. Which comparators exist depends on the type: "不大于" is read
    // for costs and attributes but not for the minion count. Event conditions look at the record,
    // so "事件主体拥有特性" holds with the wolf as target because the imp has the taunt.
    const row rows[] = {
        {"目标是随从", "true", impT, true},
        {"目标是随从", "true", bossT, false},
        {"目标是随从", "false", bossT, true},
        {"目标是随从", "也许", bossT, true},
        {"目标名字", "狼", wolfT, true},
        {"目标名字", "熊", wolfT, true},  // second part of a fused name
        {"目标名字", "狼+熊", wolfT, false},
        {"目标名字", "熊", tripleT, true},
        {"目标名字", "狼", tripleT, false},  // a third part is not compared
        {"事件主体名字", "小鬼", none, true},
        {"目标拥有特性", "嘲讽", impT, true},
        {"目标拥有特性", "嘲讽", wolfT, false},
        {"目标拥有特性", "重生", impT, true},
        {"目标拥有特性", "召唤物", impT, false},
        {"目标拥有特性", "飞行", wolfT, true},  // unknown word
        {"事件主体拥有特性", "嘲讽", wolfT, true},
        {"目标拥有buff", "中毒，有", impT, true},
        {"目标拥有buff", "中毒，没有", impT, false},
        {"目标拥有buff", "中毒，没有", wolfT, true},
        {"目标拥有buff", "中毒，或许", wolfT, true},
        {"目标耗能", "大于，2", wolfT, true},   // "熊" costs 3, "狼" has no row
        {"目标耗能", "大于，2", impT, false},   // costs 2
        {"目标耗能", "不大于，2", impT, true},
        {"目标耗能", "等于，2", impT, true},    // not a comparator of this type
        {"当前回合", "事件主体", none, true},
        {"当前回合", "动作目标", wolfT, false},
        {"当前回合", "动作目标", impT, true},
        {"当前回合", "别的", none, true},
        {"当前回合数", "3", none, true},
        {"当前回合数", "2", none, false},
        {"首领已觉醒", "false", none, true},
        {"首领已觉醒", "true", none, false},
        {"场上随从数", "等于，1", none, true},  // the player's minions only
        {"场上随从数", "大于，1", none, false},
        {"场上随从数", "不大于，0", none, true},  // not a comparator of this type
        {"自身属性大小", "生命，不大于，10", bossT, true},  // the checker's own hit points
        {"自身属性大小", "护甲，大于，3", none, true},
        {"自身属性大小", "攻击，大于，3", none, false},
        {"自身属性大小", "魅力，不大于，0", none, true},  // unknown attribute reads 0
        {"伤害大小", "大于，6", none, true},
        {"伤害大小", "不大于，6", none, false},
        {"伤害类型", "元素伤害", none, true},
        {"伤害类型", "武器伤害", none, false},
        {"动作类型", "攻击", none, true},
        {"消耗牌", "", none, true},
        {"卡牌词缀", "干扰", none, true},
        {"卡牌词缀", "诅咒", none, false},
        {"概率", "100", none, true},
        {"没有这种条件", "", none, true},
    };
    for (const auto& r : rows) EXPECT_EQ(judge(r.target(), r.type, r.param), r.holds) << r.type << " " << r.param;
}

// Two enemy minions are on the field throughout, so counting the checker's own side would give 2
// for the imp. The count of 1 is the wolf; once it is gone the result is 0 for both checkers.
TEST_F(ConditionJudge, MinionCountIsThePlayersOnEitherSide) {
    EXPECT_FALSE(imp->trigger()->conditionJudge(nullptr, record, "场上随从数", "小于，1"));
    wolf->destroySelf();
    // Empties the player's row by hand after destroySelf, so the count does not depend on when the
    // row drops a destroyed minion.
    rows->playerMonsterList.clear();
    addMinion("小鬼二", 5, 1, false);
    EXPECT_TRUE(imp->trigger()->conditionJudge(nullptr, record, "场上随从数", "小于，1"));
    EXPECT_TRUE(boss->trigger()->conditionJudge(nullptr, record, "场上随从数", "小于，1"));
}

// A missing target, subject, card or record makes a condition false, with no crash. Words and
// comparators that the type does not know are settled before the target is needed, so the last two
// hold even with null.
TEST_F(ConditionJudge, MissingSubjectsFailUnlessTheParameterAlwaysHolds) {
    EXPECT_FALSE(judge(nullptr, "目标是随从", "true"));
    EXPECT_FALSE(judge(nullptr, "目标名字", "狼"));
    EXPECT_FALSE(judge(nullptr, "事件主体名字", "小鬼", blank));
    EXPECT_FALSE(judge(nullptr, "消耗牌", "", blank));
    EXPECT_FALSE(judge(nullptr, "卡牌词缀", "", blank));
    EXPECT_FALSE(judge(nullptr, "伤害类型", "元素伤害", 999));
    EXPECT_TRUE(judge(nullptr, "目标拥有特性", "飞行"));
    EXPECT_TRUE(judge(nullptr, "目标耗能", "等于，1"));
}

// Types are split at "，" but parameters at "；", because a parameter may contain "，" itself.
// "true；中毒，有" is therefore two parameters, "true" and "中毒，有", matched to the types by position.
TEST_F(ConditionJudge, ARowHoldsOnlyWhenEveryPairHoldsAndAllAreJudged) {
    auto* t = wolf->trigger();
    EXPECT_TRUE(t->conditionsHold(imp, record, "", ""));
    EXPECT_TRUE(t->conditionsHold(imp, record, "目标是随从，目标拥有buff", "true；中毒，有"));
    EXPECT_FALSE(t->conditionsHold(imp, record, "目标是随从，目标拥有buff", "true；中毒，没有"));
    // Every pair is judged: both probability draws happen although the first condition fails.
    engine::Random::game().seed(5);
    engine::Random::game().range(0, 100);
    engine::Random::game().range(0, 100);
    // Remembers the third draw of this seed. After reseeding, the row must use up exactly two
    // draws for the next one to equal it.
    int third = engine::Random::game().range(0, 100);
    engine::Random::game().seed(5);
    // Stopping at the first failed condition would skip the draws and shift the random sequence
    // for whatever draws next.
    EXPECT_FALSE(t->conditionsHold(imp, record, "目标名字，概率，概率", "熊猫；50；50"));
    EXPECT_EQ(engine::Random::game().range(0, 100), third);
}

// The draw is one of 0 to 99 and holds if it is at most N, so N holds in N + 1 cases of 100: 1%
// for 0 and 51% for 50.
TEST_F(ConditionJudge, ProbabilityHoldsWhenTheDrawIsAtMostN) {
    engine::Random::game().seed(11);
    int zero = 0;
    int half = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        zero += judge(nullptr, "概率", "0") ? 1 : 0;
        half += judge(nullptr, "概率", "50") ? 1 : 0;
    }
    // This is the line that tells "at most" from "less than": the latter would give 0 here,
    // outside the tolerance, while the 0.50 it gives for 50 would still pass below.
    EXPECT_NEAR(zero / static_cast<double>(n), 0.01, 0.004);  // a draw of 0 still holds
    EXPECT_NEAR(half / static_cast<double>(n), 0.51, 0.02);
}

}  // namespace
