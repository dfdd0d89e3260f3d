/*
 * Checks how an attribute's current value follows changes to its layers, and how the two-value
 * features keep a run value beside a battle value. The layer cases build a start state through the
 * setters, apply one change and compare all four numbers read back. The last test sends objects
 * through fieldWriter::toJson and loadGameData::readText, so it depends on the order of the keys
 * as well as on the setters. No tables are loaded, and each test builds its own objects.
 */
#include "game/data/attrClass.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/data/dieState.h"
#include "game/data/featureClass.h"
#include "game/data/fieldWriter.h"
#include "game/data/loadGameData.h"

namespace {

using game::attrClass;

struct layers {
    int basic, passive, temp, current;
};

layers of(const attrClass& a) { return {a.Basic(), a.Passive(), a.Temp(), a.Current()}; }

struct setterCase {
    const char* what;
    layers start;
    std::function<void(attrClass&)> change;
    layers expected;
};

// Current has to be set last: the other setters shift it by the change in their layer, so an
// earlier value would not survive them.
attrClass make(layers l) {
    attrClass a;
    a.setBasic(l.basic);
    a.setPassive(l.passive);
    a.setTemp(l.temp);
    a.setCurrent(l.current);
    return a;
}

TEST(attrClassTest, SetterRules) {
    // A layer setter adds new minus old to the current. From {5, 0, 0, 3}, a basic of 8 adds 3 and
    // gives 6; dropping a temp of 3 from a current of 2 gives -1.
    const setterCase cases[] = {
        {"Basic to its present value", {5, 0, 0, 3}, [](attrClass& a) { a.setBasic(5); }, {5, 0, 0, 3}},
        {"Basic up moves current", {5, 0, 0, 3}, [](attrClass& a) { a.setBasic(8); }, {8, 0, 0, 6}},
        {"Passive bonus moves current", {5, 0, 0, 5}, [](attrClass& a) { a.setPassive(4); }, {5, 4, 0, 9}},
        {"Temp removed lowers current", {7, 0, 3, 10}, [](attrClass& a) { a.setTemp(0); }, {7, 0, 0, 7}},
        {"current is not clamped", {5, 0, 3, 2}, [](attrClass& a) { a.setTemp(0); }, {5, 0, 0, -1}},
        {"Current alone", {5, 2, 1, 8}, [](attrClass& a) { a.setCurrent(1); }, {5, 2, 1, 1}},
        {"negative change", {5, 0, 0, 5}, [](attrClass& a) { a.setBasic(-2); }, {-2, 0, 0, -2}},
    };
    for (const auto& c : cases) {
        attrClass a = make(c.start);
        c.change(a);
        layers got = of(a);
        EXPECT_EQ(got.basic, c.expected.basic) << c.what;
        EXPECT_EQ(got.passive, c.expected.passive) << c.what;
        EXPECT_EQ(got.temp, c.expected.temp) << c.what;
        EXPECT_EQ(got.current, c.expected.current) << c.what;
    }
}

TEST(attrClassTest, KindsDefaultsAndTwoLayerRules) {
    game::atkTimes times;
    EXPECT_EQ(times.Basic(), 1);
    EXPECT_EQ(times.Passive(), 0);
    EXPECT_EQ(times.Temp(), 0);
    EXPECT_EQ(times.Current(), 1);
    times.setBasic(2);
    // The step is counted from the default basic of 1, so 2 adds 1 to the current of 1.
    EXPECT_EQ(times.Current(), 2);
    EXPECT_EQ(game::hp{}.Current(), 0);

    game::shield s;
    s.setBasic(5);
    EXPECT_EQ(s.Current(), 5);
    s.setCurrent(2);
    EXPECT_EQ(s.Basic(), 5);
    s.setBasic(6);
    // Going from 5 to 6 adds 1 to the lowered 2. A setter that refilled the current would give 6
    // here.
    EXPECT_EQ(s.Current(), 3);
}

TEST(attrClassTest, CopyKeepsStoredLayers) {
    game::hp h;
    h.setBasic(30);
    h.setCurrent(12);
    game::hp copy(h);
    EXPECT_EQ(copy.Current(), 12);
    EXPECT_EQ(copy.Basic(), 30);
    // Writing to the copy shows that it holds its own layers and leaves h at 12.
    copy.setCurrent(1);
    EXPECT_EQ(h.Current(), 12);
}

TEST(featureClassTest, OutBattleSetsBothAndInBattleOnlyTheBattle) {
    game::taunt t;
    EXPECT_FALSE(t.OutBattle());
    t.setOutBattle(true);
    EXPECT_TRUE(t.InBattle());
    t.setInBattle(false);
    EXPECT_TRUE(t.OutBattle());
    EXPECT_FALSE(t.InBattle());
    t.setInBattle(t.OutBattle());  // the battle-end refresh
    EXPECT_TRUE(t.InBattle());

    game::dieState d;
    EXPECT_EQ(d.OutBattle(), "普通");
    EXPECT_EQ(d.InBattle(), "普通");
    d.setOutBattle("重生");
    d.setInBattle("召唤物");
    game::dieState copy(d);
    EXPECT_EQ(copy.OutBattle(), "重生");
    EXPECT_EQ(copy.InBattle(), "召唤物");
}

TEST(attrClassTest, SaveFormRestoresEveryLayerExactly) {
    game::hp h;
    h.setBasic(50);
    h.setPassive(3);
    h.setCurrent(20);  // differs from the sum of the layers
    std::string text = game::fieldWriter::toJson(h);
    // The whole text is compared, so the key order is part of the form: Current stands last
    // because reading a layer after it would shift it.
    EXPECT_EQ(text, R"({"Basic":50,"Passive":3,"Temp":0,"Current":20})");
    game::hp back;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::loadGameData::readText(text, back, problems));
    EXPECT_EQ(back.Basic(), 50);
    EXPECT_EQ(back.Passive(), 3);
    EXPECT_EQ(back.Temp(), 0);
    EXPECT_EQ(back.Current(), 20);

    game::crush c;
    c.setOutBattle(true);
    c.setInBattle(false);
    text = game::fieldWriter::toJson(c);
    EXPECT_EQ(text, R"({"OutBattle":true,"InBattle":false})");
    game::crush cBack;
    ASSERT_TRUE(game::loadGameData::readText(text, cBack, problems));
    EXPECT_TRUE(cBack.OutBattle());
    EXPECT_FALSE(cBack.InBattle());

    game::atkTimes t;  // read from defaults 1,0,0,1: "Basic" 3 moves current, "Current" puts it back
    // Basic takes the current from 1 to 3 before the last key sets it to 2; read in the opposite
    // order it would end at 4.
    ASSERT_TRUE(game::loadGameData::readText(R"({"Basic":3,"Passive":0,"Temp":0,"Current":2})", t, problems));
    EXPECT_EQ(t.Basic(), 3);
    EXPECT_EQ(t.Current(), 2);
}

}  // namespace
