// Buffs on one character: stacking with their attribute bonus and icon, running down and being
// used up, removal, the passive a buff lends, its effect, and the turn run-down exemptions.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/fx/Effect.h"
#include "game/battle/buffControl.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/passiveBuffIcon.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class BuffControl : public battletest::battleFieldTest {
protected:
    // The base set-up has to run first, because the minion is placed on the field it builds. The
    // minion gets attack 2 and hit points 10, the base of the sums in the tests.
    void SetUp() override {
        battleFieldTest::SetUp();
        minion = addMinion("狼", 10, 2, true);
        buffs = minion->buffs();
    }
    // Finds an icon by buff name, passing over entries whose object is gone. Returns null if there
    // is none, so tests that read through the result expect the icon to be there.
    passiveBuffIcon* iconOf(const std::string& name) const {
        for (const auto& r : buffs->buffIconList)
            if (auto* ic = r.get(); ic && ic->bInfo.name == name) return ic;
        return nullptr;
    }
    monsterIconUI* minion = nullptr;
    // Borrowed from the minion, and usable only as long as it is.
    buffControl* buffs = nullptr;
};

// The bonus is stacks times the row's amount and goes to the temporary layer: 2 * 3 = 6 on a base
// attack of 2 makes 8, and a third stack makes the layer 9. Further stacks raise the number on the
// existing icon instead of adding an icon.
TEST_F(BuffControl, StacksRaiseTheAttributePerStackAndCountOnOneIcon) {
    addBuffRow("狂暴", "攻击", 3);
    buffs->addBuff("狂暴", 2);
    EXPECT_EQ(minion->character->atk.Temp(), 6);
    EXPECT_EQ(minion->character->atk.Current(), 8);
    buffs->addBuff("狂暴", 1);
    EXPECT_EQ(minion->character->atk.Temp(), 9);
    EXPECT_EQ(buffs->buffNum("狂暴"), 3);
    ASSERT_EQ(buffs->buffIconList.size(), 1u);
    EXPECT_EQ(iconOf("狂暴")->num, 3);
    EXPECT_FALSE(iconOf("狂暴")->isPassive);
    EXPECT_EQ(minion->poppingStats().size(), 2u);  // the attack pops on each addition

    buffs->removeBuff("狂暴");
    EXPECT_EQ(minion->character->atk.Temp(), 0);
    EXPECT_FALSE(buffs->haveBuff("狂暴"));
    EXPECT_TRUE(buffs->buffIconList.empty());
}

// Asking for 5 with 2 held takes 2, so the bonus falls by 2 * 2 and not by 5 * 2. The layer goes
// from 4 to 0 and the hit point clamp then lifts it to 1, which means it does not return to its
// value before the buff.
TEST_F(BuffControl, ReducingPastTheCountRemovesOnlyWhatIsHeld) {
    addBuffRow("坚韧", "生命", 2);
    buffs->addBuff("坚韧", 2);
    EXPECT_EQ(minion->character->hp.Temp(), 4);
    buffs->reduceNum("坚韧", "5");
    EXPECT_FALSE(buffs->haveBuff("坚韧"));
    EXPECT_EQ(iconOf("坚韧"), nullptr);
    EXPECT_EQ(minion->character->hp.Temp(), 1);  // lowered by 2 stacks, then the layer clamp
}

TEST_F(BuffControl, PerUseAmountComesFromTheRow) {
    addBuffRow("流血", "", 0, 2);
    buffs->addBuff("流血", 5);
    // With this word in place of a number the amount is read from the buff's row, 2 here, so 5
    // becomes 3.
    buffs->reduceNum("流血", "减少层数");
    EXPECT_EQ(buffs->buffNum("流血"), 3);
    EXPECT_EQ(iconOf("流血")->num, 3);
    buffs->reduceNum("流血", "不是数字");  // reads as 0
    EXPECT_EQ(buffs->buffNum("流血"), 3);
    buffs->reduceNum("不存在", "减少层数");  // no row: nothing
    EXPECT_EQ(buffs->buffList.size(), 1u);
}

// The buff list holds the count, and the icon only displays it; code that asks whether a buff is
// held must not go by the icons.
TEST_F(BuffControl, BuffWithoutPictureHasNoIconButWorks) {
    addBuffRow("隐匿", "", 0, 1, "", "");
    buffs->addBuff("隐匿", 1);
    EXPECT_TRUE(buffs->haveBuff("隐匿"));
    EXPECT_TRUE(minion->haveBuff("隐匿"));
    EXPECT_TRUE(buffs->buffIconList.empty());
}

TEST_F(BuffControl, NameWithoutRowAddsNothing) {
    buffs->addBuff("无名", 3);
    EXPECT_FALSE(buffs->haveBuff("无名"));
    EXPECT_TRUE(buffs->buffIconList.empty());
}

// Counts may go below zero and the bonus follows: 2 - 3 = -1 stack gives -1 * 3 = -3 attack. The
// reduction is the smaller of 1 and the -1 held, so -1 - (-1) = 0 removes the buff and brings
// attack back to 0.
TEST_F(BuffControl, NegativeCountsCarryTheirSign) {
    addBuffRow("狂暴", "攻击", 3);
    buffs->addBuff("狂暴", 2);
    buffs->addBuff("狂暴", -3);
    EXPECT_EQ(buffs->buffNum("狂暴"), -1);
    EXPECT_EQ(minion->character->atk.Temp(), -3);
    buffs->reduceNum("狂暴", "减少层数");  // 1 per use, but only -1 is held: the count falls by -1
    EXPECT_FALSE(buffs->haveBuff("狂暴"));
    EXPECT_EQ(minion->character->atk.Temp(), 0);
}

// The passive belongs to the buff as a whole and not to its stacks: two additions lend it once,
// and one removal takes back both the list entry and the icon.
TEST_F(BuffControl, LentPassiveComesAndGoesWithTheBuff) {
    addPassiveRow("荆棘光环");
    addBuffRow("荆棘", "", 0, 1, "荆棘光环");
    buffs->addBuff("荆棘", 1);
    buffs->addBuff("荆棘", 1);  // already held: lent once
    ASSERT_EQ(minion->character->tempPassiveList.size(), 1u);
    ASSERT_NE(minion->passives()->passiveIcon("荆棘光环"), nullptr);
    buffs->removeBuff("荆棘");
    EXPECT_TRUE(minion->character->tempPassiveList.empty());
    EXPECT_EQ(minion->passives()->passiveIcon("荆棘光环"), nullptr);
}

TEST_F(BuffControl, EffectIsMadeFromTheBuffsTemplateAndRemovedWithIt) {
    addBuffRow("觉醒");
    buffs->addBuff("觉醒", 1);
    engine::GameObject* layer = buffs->buffParticle.get();
    ASSERT_NE(layer->findChild("觉醒"), nullptr);
    buffs->removeBuff("觉醒");
    // The effect object is looked for only after a frame has run, so removal need not be complete
    // when removeBuff returns.
    frames(1);
    EXPECT_EQ(layer->findChild("觉醒"), nullptr);
}

// A buff with a template of its own shows it while held; one without (most) shows only its icon and
// logs nothing, battle after battle.
TEST_F(BuffControl, OnlyBuffsWithATemplateShowAnEffectAndTheOthersStayQuiet) {
    struct Case {
        const char* buff;
        bool shown;
    };
    for (Case c : {Case{"流血", true}, Case{"眩晕", true}, Case{"吸血", false}, Case{"无法抽牌", false}}) {
        SCOPED_TRACE(c.buff);
        addBuffRow(c.buff);
        // Cleared per buff, so a template message found below belongs to the buff under test.
        engine::Log::clearRecent();
        engine::GameObject* layer = buffs->buffParticle.get();
        // The second round shows that a removed buff can be added again with the same result and
        // still without a message.
        for (int round = 0; round < 2; ++round) {
            buffs->addBuff(c.buff, 1);
            engine::GameObject* effect = layer->findChild(c.buff);
            EXPECT_EQ(effect != nullptr, c.shown);
            if (effect) {
                EXPECT_NE(effect->getComponent<engine::Effect>(), nullptr);
            }
            buffs->removeBuff(c.buff);
            frames(1);
            EXPECT_EQ(layer->findChild(c.buff), nullptr);
        }
        for (const std::string& line : engine::Log::recent(200))
            EXPECT_EQ(line.find("effect template"), std::string::npos) << line;
    }
}

TEST_F(BuffControl, TurnRunDownSparesTheForeverBuffs) {
    addBuffRow("中毒", "", 0, 1);
    addBuffRow("强化", "攻击", 1, 1);
    addBuffRow("流血", "", 0, 1);
    addBuffRow("圣盾", "", 0, 1);
    // Changes the row added last, so the row of "圣盾" must stay the final addBuffRow above.
    loadJson::buffAll.allBuff.back().endType = "使用后";
    for (const char* name : {"中毒", "强化", "流血", "圣盾"}) buffs->addBuff(name, 2);

    gameParam::poisonForever = true;
    // Each buff starts at 2. This pass spares "中毒" through the flag and "圣盾" through its end type,
    // and the other two drop to 1.
    characterTurnStage::buffReduceNum(*buffs);
    EXPECT_EQ(buffs->buffNum("中毒"), 2);
    EXPECT_EQ(buffs->buffNum("强化"), 1);
    EXPECT_EQ(buffs->buffNum("流血"), 1);
    EXPECT_EQ(buffs->buffNum("圣盾"), 2);  // does not end at turn end

    gameParam::poisonForever = false;
    gameParam::strongForever = true;
    // With the flags swapped, "中毒" drops from 2 to 1 and "强化" stays at 1, while "流血" goes from 1
    // to 0 and is removed.
    characterTurnStage::buffReduceNum(*buffs);
    EXPECT_EQ(buffs->buffNum("中毒"), 1);
    EXPECT_EQ(buffs->buffNum("强化"), 1);
    EXPECT_FALSE(buffs->haveBuff("流血"));
}

}  // namespace
