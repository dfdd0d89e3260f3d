// The run simulator's greedy valuation on small battle fields made in code: a card is worth
// playing only while what it does still counts, so a free card that guards and draws stops
// once the guard is full and nothing it draws could be paid for; out of battle the typical field
// carries the poison and 灵感 the deck would lay and its hero the armour, so a card that feeds on
// them is valued for that deck.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../adventure/stepFixture.h"
#include "cardWorth.h"

namespace {

using runsim::fieldGlance;

class CardWorth : public steptest::StepTest {
protected:
    void SetUp() override {
        StepTest::SetUp();
        action("护甲8", "自己", "加护甲", "8");
        action("抽1", "友方首领", "抽牌", "1");
        action("召民兵", "友方首领", "召唤随从", "民兵");
        action("甲翻倍", "自己", "护甲翻倍", "");
        game::monsterInformation m;
        m.name = "民兵";
        m.hp = 3;
        m.atk = 2;
        m.atkTimes = 1;
        game::loadJson::monsterAll.allMonster.push_back(m);
    }
    static void action(const std::string& name, const std::string& target, const std::string& type, const std::string& p1,
                       const std::string& p2 = "", const std::string& p3 = "", const std::string& p4 = "") {
        game::actionInformation a;
        a.name = name;
        a.target = target;
        a.actionType = type;
        a.param1 = p1;
        a.param2 = p2;
        a.param3 = p3;
        a.param4 = p4;
        game::loadJson::actionAll.allAction.push_back(a);
    }
    static std::shared_ptr<game::battleCardClass> spell(const std::string& name, const std::string& actions, int energy) {
        auto c = steptest::card(name, "法术", energy);
        c->magic.actionList = actions;
        return c;
    }
    // A battle field: the hero at full health, the boss, `incoming` hits on the way.
    static fieldGlance field(int armour, int energy, int pileCheapest, int incoming = 10) {
        fieldGlance f;
        f.inBattle = true;
        f.hero = fieldGlance::body{nullptr, true, true, 50, 50, armour, 1, 1};
        f.boss = fieldGlance::body{nullptr, true, false, 80, 80, 0, 6, 1};
        f.energy = energy;
        f.pileCheapest = pileCheapest;
        f.drawPile = pileCheapest > 0 ? 5 : 1;
        f.incoming = incoming;
        f.awakeLeft = 5;
        return f;
    }
};

TEST_F(CardWorth, AFreeGuardThatDrawsCountsOnlyWhatItStillAdds) {
    const auto shield = spell("盾", "护甲8，抽1", 0);
    struct row {
        const char* what;
        fieldGlance f;
        bool worthPlaying;
    };
    const row rows[] = {
        {"guard short, no energy left", field(0, 0, 1), true},
        {"guard met, room for the next turn's hits, no energy left", field(20, 0, 1), true},
        {"guard full for two turns, no energy left", field(40, 0, 1), false},
        {"guard full, energy but nothing in the piles it pays for", field(40, 3, 0), false},
        {"guard full, the piles' cheapest card costs more than the energy", field(40, 1, 2), false},
        {"guard full, energy and a card in the piles it pays for", field(40, 3, 1), true},
    };
    for (const row& r : rows) EXPECT_EQ(runsim::cardWorth(*shield, r.f, nullptr) > 0.2, r.worthPlaying) << r.what;

    // Out of battle (rewards and shops) the typical field knows no hand: a draw keeps its price.
    fieldGlance offer = field(40, 3, 0);
    offer.inBattle = false;
    EXPECT_GT(runsim::cardWorth(*shield, offer, nullptr), 3.0);
}

TEST_F(CardWorth, ASummonIntoAFullRowIsWorthNothing) {
    const auto recruit = spell("征", "召民兵", 0);
    fieldGlance f = field(0, 0, 0);
    EXPECT_GT(runsim::cardWorth(*recruit, f, nullptr), 1.0);
    for (int i = 0; i < 4; ++i) f.friends.push_back(fieldGlance::body{nullptr, false, true, 3, 3, 0, 2, 1});
    EXPECT_LE(runsim::cardWorth(*recruit, f, nullptr), 0.2) << "the row holds four already";
}

TEST_F(CardWorth, TheTypicalBossCarriesThePoisonTheDecksSpellsLay) {
    action("毒3", "敌方目标", "加buff", "中毒", "3");
    action("翻倍", "敌方目标", "buff翻倍", "中毒");
    auto doubling = spell("爆", "翻倍，抽1", 0);
    doubling->magic.needTarget = true;
    doubling->magic.targetType = "敌方目标";

    for (int i = 0; i < 10; ++i) game::player::deck.push_back(spell("斩", "抽1", -1));
    EXPECT_EQ(fieldGlance::typical(3).boss.poison, 0);
    const double without = runsim::offerWorth(*doubling, 3);

    // Two spells of three stacks in ten cards: a hand of five lays three.
    for (int i = 0; i < 2; ++i) game::player::deck[static_cast<size_t>(i)] = spell("毒", "毒3", -1);
    EXPECT_EQ(fieldGlance::typical(3).boss.poison, 3);
    EXPECT_GT(runsim::offerWorth(*doubling, 3), without + 2.0);
}

TEST_F(CardWorth, InspirationTurnedIntoEnergyIsWorthTheEnergy) {
    action("转", "自己", "buff转属性", "灵感", "能量", "1", "true");
    const auto card = spell("转", "转", 0);
    fieldGlance f = field(0, 0, 1);
    f.handPlayable = 2;
    EXPECT_LE(runsim::cardWorth(*card, f, nullptr), 0.2) << "no stacks to turn";
    f.hero.inspiration = 3;
    EXPECT_GE(runsim::cardWorth(*card, f, nullptr), 8.0) << "three stacks, three energy";

    // Out of battle the hero holds what the deck's spells lay: half the deck lays two a card.
    action("灵2", "自己", "加buff", "灵感", "2");
    for (int i = 0; i < 10; ++i) game::player::deck.push_back(spell("想", i % 2 ? "灵2" : "抽1", -1));
    EXPECT_EQ(fieldGlance::typical(3).hero.inspiration, 5);
}

// Rewards are valued on a typical field: its hero holds what the deck's own armour cards bring,
// so an armour deck sees a doubling of armour at its worth, and any other deck is valued as before.
TEST_F(CardWorth, TheTypicalHeroHoldsTheArmourItsDeckBrings) {
    const auto doubling = spell("倍", "甲翻倍", -1);
    auto deckOf = [](int guards, int others) {
        game::player::deck.clear();
        for (int i = 0; i < guards; ++i) game::player::deck.push_back(spell("挡", "护甲8", -1));
        for (int i = 0; i < others; ++i) game::player::deck.push_back(spell("击", "", -1));
    };
    deckOf(1, 9);
    const fieldGlance few = fieldGlance::typical(3);
    EXPECT_EQ(few.hero.armour, 6) << "a deck with a guard or two keeps the armour every deck had";
    const double onFew = runsim::cardWorth(*doubling, few, nullptr);

    deckOf(6, 4);
    const fieldGlance many = fieldGlance::typical(3);
    EXPECT_GT(many.hero.armour, 6);
    EXPECT_GT(runsim::cardWorth(*doubling, many, nullptr), onFew);
}

// Copies of the deck's spent spells are worth the spells copied: a copier whose deck spends no
// other spell copies only copiers (the draw pile fills with them) and is worth its draw alone.
TEST_F(CardWorth, CopiesOfSpentSpellsCountOnlyTheSpellsWorthCopying) {
    action("复制", "", "复制消耗牌", "");
    auto spent = [](const std::string& name, const std::string& actions) {
        auto c = spell(name, actions, -1);
        c->magic.afterDiscard.setOutBattle("消耗");
        c->magic.afterDiscard.setInBattle("消耗");
        return c;
    };
    const auto copier = spent("重现", "复制，抽1");
    for (int i = 0; i < 8; ++i) game::player::deck.push_back(spell("斩", "抽1", -1));
    for (int i = 0; i < 2; ++i) game::player::deck.push_back(spent("重现", "复制，抽1"));
    EXPECT_EQ(fieldGlance::typical(3).spendable, 0);
    const double alone = runsim::offerWorth(*copier, 3);

    game::player::deck[0] = spent("火", "抽1");
    EXPECT_EQ(fieldGlance::typical(3).spendable, 1);
    EXPECT_GT(runsim::offerWorth(*copier, 3), alone + 1.5);
}

}  // namespace
