/*
 * Checks the hooks that adventure steps use to open their screens. Each test starts from cleared
 * hooks with only the pass hook installed, and that one counts how often the run would move on. A
 * call whose screen hook is missing either passes the step or does nothing, depending on the call.
 * Once a screen hook is installed, the call hands its arguments over and leaves passing to the
 * screen.
 */
#include "game/adventure/stepSeams.h"

#include <gtest/gtest.h>

#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace game {
namespace {

struct StepSeamsTest : ::testing::Test {
    int passed = 0;
    void SetUp() override {
        stepSeams::reset();
        // The hook captures this fixture and is stored in shared state, so TearDown must clear it
        // before the fixture is destroyed.
        stepSeams::passStep = [this] { ++passed; };
    }
    void TearDown() override { stepSeams::reset(); }
};

// A step whose screen is missing is passed so the run can go on; calls from inside a screen
// (confirms, the stone bag) never move the run.
TEST_F(StepSeamsTest, MissingScreensPassOnlyTheStepsTheyOpen) {
    auto step = std::make_shared<awardAfterBattleClass>();
    awardInformation option;
    stepSeams::callSetAward(step, option);
    stepSeams::callSetItem(step, option);
    stepSeams::callCopyOpenPanel();
    stepSeams::callDeleteOpenPanel(step);
    stepSeams::callRandomEventShow(step);
    stepSeams::callFuseShow("随从融合");
    stepSeams::callGetAwardShow(step, option);
    // Seven calls with no screen installed, one pass from each.
    EXPECT_EQ(passed, 7);

    stepSeams::callDeleteFreshNotice();
    stepSeams::callFuseConfirmSelect();
    stepSeams::callOpenEnchantmentPanel();
    stepSeams::callOpenCardEnchantmentPanel(1);
    stepSeams::callEnchantmentCard();
    EXPECT_EQ(passed, 7);
}

TEST_F(StepSeamsTest, InstalledScreensGetTheStepAndDoNotPass) {
    auto step = std::make_shared<awardAfterBattleClass>();
    awardInformation option;
    option.name = "卡牌三选一";
    std::shared_ptr<awardAfterBattleClass> seen;
    std::string seenName, fuseType;
    // Starts at -1 so that the 2 expected below can only come from the hook.
    int etype = -1;
    // These hooks hold references to locals of the test; they must not be called after the body
    // ends, and TearDown drops them.
    stepSeams::setAward = [&](const stepSeams::stepRecord& s, const awardInformation& a) {
        seen = s;
        seenName = a.name.str();
    };
    stepSeams::fuseShow = [&](const std::string& t) { fuseType = t; };
    stepSeams::openCardEnchantmentPanel = [&](int e) { etype = e; };
    stepSeams::callSetAward(step, option);
    stepSeams::callFuseShow("法术融合");
    stepSeams::callOpenCardEnchantmentPanel(2);
    EXPECT_EQ(seen, step);
    EXPECT_EQ(seenName, "卡牌三选一");
    EXPECT_EQ(fuseType, "法术融合");
    EXPECT_EQ(etype, 2);
    EXPECT_EQ(passed, 0);
}

}  // namespace
}  // namespace game
