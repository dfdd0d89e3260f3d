// Which card can take which stone, and what each action word of a stone does to the card.
#include <functional>

#include "game/adventure/enchantmentControl.h"
#include "stepFixture.h"

using game::enchantmentControl;
using steptest::card;
using steptest::stone;

namespace {

// Checks the two halves of enchanting: canTake() and eligibleCards() decide whether a card may
// take a stone, and applyStone() puts it on. A card has four slots in enchantmentList, the last
// two locked at first, while eInfoList records the stones it holds. applyStone() does not ask
// canTake(), so the helpers can build full or opened cards directly. The tests move from
// eligibility over slot bookkeeping to the effect of each action word, and each case works on a
// fresh card.
class EnchantingRules : public steptest::StepTest {};

using cardPtr = std::shared_ptr<game::battleCardClass>;

// The stones get numbered names, the card's own kind and the repeat flag, so a card filled this
// way is refused for lack of a free slot and not by the repeat or kind rule.
cardPtr withStones(cardPtr c, int n) {
    for (int i = 0; i < n; ++i) enchantmentControl::applyStone(*c, stone("填充" + std::to_string(i), c->card.type, true));
    return c;
}

// Each opener turns the next locked slot into an empty one: after one call index 2 is free, after
// two calls index 3 as well.
cardPtr opened(cardPtr c, int times) {
    for (int i = 0; i < times; ++i) enchantmentControl::applyStone(*c, stone("开槽器", "法术", true));
    return c;
}

TEST_F(EnchantingRules, EligibilityOfCardStatesAndStones) {
    // The opener is a spell stone, yet the rows below expect minions to take it: the kind rule
    // does not apply to it.
    const auto opener = stone("开槽器", "法术", true);
    const auto plainMinion = stone("厚皮石", "随从", true, "", "", "加属性", "生命，4");
    const auto oncePerCard = stone("守卫石", "随从", false);
    const auto repeatable = stone("回春石", "随从", true);
    // The card's own desParam stays empty and only the fused row has a value, so the condition can
    // hold only if canTake() also looks at fuseCard.
    auto fusedWithDamage = [] {
        auto c = card("防御", "法术");
        game::cardInformation second;
        second.desParam = "6";
        c->fuseCard = second;
        return c;
    };
    // Lets a row change the spell part of a new card before the stone is tested, so that the
    // changed member alone decides the outcome.
    auto spellWith = [](std::function<void(game::magicClass&)> f) {
        auto c = card("法术牌", "法术");
        f(c->magic);
        return c;
    };
    auto minionWith = [](std::function<void(game::characterClass&)> f) {
        auto c = card("随从牌", "随从");
        f(*c->monster);
        return c;
    };
    struct row {
        const char* what;
        std::function<cardPtr()> make;
        game::enchantmentInformation stone;
        bool eligible;
    };
    // An ordinary stone needs a free slot: with two stones placed, indexes 0 and 1 are taken and 2
    // and 3 locked, so it is refused until one opener frees index 2. The opener instead needs a
    // slot that is still locked. Among the conditions, 不是 and 没有 refuse a card that has the
    // property, while 打出后动作 and 死亡状态 require the card's present value to equal the parameter.
    // Traits count by their out-of-battle value, and an unknown condition lets the card through.
    const row rows[] = {
        {"new card, ordinary stone", [] { return card("小鬼", "随从"); }, plainMinion, true},
        {"new card, slot opener", [] { return card("小鬼", "随从"); }, opener, true},
        {"two stones, two slots locked", [] { return withStones(card("小鬼", "随从"), 2); }, plainMinion, false},
        {"two stones, opened once", [] { return opened(withStones(card("小鬼", "随从"), 2), 1); }, plainMinion, true},
        {"opened once, opener again", [] { return opened(card("小鬼", "随从"), 1); }, opener, true},
        {"last slot open, opener", [] { return opened(card("小鬼", "随从"), 2); }, opener, false},
        {"full card", [] { return withStones(opened(card("小鬼", "随从"), 2), 4); }, plainMinion, false},
        {"kind differs", [] { return card("打击", "法术"); }, plainMinion, false},
        {"holds it, no repeat",
         [] {
             // Slot 1 is still free and the kinds match, so the refusal comes from the held name
             // together with the tested stone's missing repeat flag.
             auto c = card("小鬼", "随从");
             enchantmentControl::applyStone(*c, stone("守卫石", "随从"));
             return c;
         },
         oncePerCard, false},
        {"holds it, may repeat",
         [] {
             auto c = card("小鬼", "随从");
             enchantmentControl::applyStone(*c, stone("回春石", "随从", true));
             return c;
         },
         repeatable, true},
        {"伤害治疗牌 without values", [] { return card("防御", "法术"); }, stone("锋锐石", "法术", true, "伤害治疗牌"), false},
        {"伤害治疗牌 with values",
         [] {
             auto c = card("打击", "法术");
             c->card.desParam = "6";
             return c;
         },
         stone("锋锐石", "法术", true, "伤害治疗牌"), true},
        {"伤害治疗牌 through the fused card", fusedWithDamage, stone("锋锐石", "法术", true, "伤害治疗牌"), true},
        {"不是固有 on a starting spell", [&] { return spellWith([](auto& m) { m.startInHand = true; }); },
         stone("先机石", "法术", false, "不是固有"), false},
        {"不是固有 on a plain spell", [&] { return spellWith([](auto&) {}); }, stone("先机石", "法术", false, "不是固有"), true},
        {"不是保留 on a kept spell", [&] { return spellWith([](auto& m) { m.notDrop = true; }); },
         stone("坚守石", "法术", false, "不是保留"), false},
        {"没有特性 嘲讽 on a taunting minion", [&] { return minionWith([](auto& c) { c.taunt.setOutBattle(true); }); },
         stone("守卫石", "随从", false, "没有特性", "嘲讽"), false},
        {"没有特性 嘲讽, taunt only in battle", [&] { return minionWith([](auto& c) { c.taunt.setInBattle(true); }); },
         stone("守卫石", "随从", false, "没有特性", "嘲讽"), true},
        {"打出后动作 普通 on a plain spell", [&] { return spellWith([](auto&) {}); },
         stone("回旋石", "法术", false, "打出后动作", "普通"), true},
        {"打出后动作 消耗 on a plain spell", [&] { return spellWith([](auto&) {}); },
         stone("永恒石", "法术", false, "打出后动作", "消耗"), false},
        {"打出后动作 消耗 on an exhausting spell",
         [&] { return spellWith([](auto& m) { m.afterDiscard.setOutBattle("消耗"); }); },
         stone("永恒石", "法术", false, "打出后动作", "消耗"), true},
        {"死亡状态 普通 on a reborn minion", [&] { return minionWith([](auto& c) { c.dieState.setOutBattle("重生"); }); },
         stone("不死石", "随从", false, "死亡状态", "普通"), false},
        {"死亡状态 普通 on a plain minion", [&] { return minionWith([](auto&) {}); },
         stone("不死石", "随从", false, "死亡状态", "普通"), true},
        {"没有反击 on a minion with 反击",
         [&] { return minionWith([](auto& c) { c.passiveList.push_back(steptest::passive("反击")); }); },
         stone("反击石", "随从", false, "没有反击"), false},
        {"没有反击 on a plain minion", [&] { return minionWith([](auto&) {}); }, stone("反击石", "随从", false, "没有反击"),
         true},
        {"unknown condition", [&] { return minionWith([](auto&) {}); }, stone("怪石", "随从", false, "别的条件"), true},
    };
    for (const auto& r : rows) {
        auto c = r.make();
        EXPECT_EQ(enchantmentControl::canTake(*c, r.stone), r.eligible) << r.what;
    }
}

TEST_F(EnchantingRules, EligibleCardsKeepDeckOrderAndIdentity) {
    auto a = card("甲", "随从"), b = card("乙", "法术"), c = card("丙", "随从");
    // The null entry must be skipped without being dereferenced, and 乙 drops out by kind. The
    // result holds the deck's own pointers, so enchanting a listed card changes the card in the
    // deck.
    std::vector<cardPtr> deck{a, b, c, nullptr};
    auto list = enchantmentControl::eligibleCards(deck, stone("厚皮石", "随从", true));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], c);
}

TEST_F(EnchantingRules, SlotOpenerUnlocksInOrderAndRecordsNothing) {
    auto c = card("小鬼", "随从");
    enchantmentControl::applyStone(*c, stone("开槽器", "法术", true));
    EXPECT_EQ(c->enchantmentList[2], "空");
    EXPECT_EQ(c->enchantmentList[3], "未解锁");
    enchantmentControl::applyStone(*c, stone("开槽器", "法术", true));
    EXPECT_EQ(c->enchantmentList[3], "空");
    // The opener must stay out of eInfoList: the next stone's slot follows from the number of
    // recorded stones, and an entry here would shift it.
    EXPECT_TRUE(c->eInfoList.empty());
}

TEST_F(EnchantingRules, StoneFillsTheSlotAtItsCount) {
    auto c = card("小鬼", "随从");
    enchantmentControl::applyStone(*c, stone("甲石", "随从", true));
    enchantmentControl::applyStone(*c, stone("乙石", "随从", true));
    ASSERT_EQ(c->eInfoList.size(), 2u);
    // The slot index is the number of stones recorded before: 0 for the first stone, 1 for the
    // second.
    EXPECT_EQ(c->enchantmentList[0], "甲石");
    EXPECT_EQ(c->enchantmentList[1], "乙石");
    EXPECT_EQ(c->eInfoList[1].name, "乙石");
}

// One action word or list of words: `before` prepares the card, the stone is applied, and `check`
// reads the result.
struct wordCase {
    const char* what;
    const char* type;
    const char* actionType;
    const char* param;
    std::function<void(game::battleCardClass&)> before;
    std::function<void(const game::battleCardClass&)> check;
};

TEST_F(EnchantingRules, ActionWords) {
    // 加被动 looks names up in this table, so the row must be there before the stone is applied.
    game::loadJson::passiveAll.allPassive.push_back(steptest::passive("反击"));
    auto none = [](game::battleCardClass&) {};
    // Words and parameters are lists split at "；" and paired by position, while "，" separates the
    // parts inside one parameter. Energy is stored as a negative number, so a cost of 2 is -2 and
    // 改变耗能 with 1 gives -1, one cheaper. For 概率返回手牌 the values do not add up: 30 and then 20 leave
    // 30.
    const wordCase cases[] = {
        {"改变耗能 +1 on a 2-cost card", "法术", "改变耗能", "1", none,
         [](const auto& c) {
             EXPECT_EQ(c.cardEnergy.Basic(), -1);
             EXPECT_EQ(c.cardEnergy.Current(), -1);
         }},
        {"改变耗能 +1 on a 0-cost card stays free", "法术", "改变耗能", "1",
         [](auto& c) {
             c.cardEnergy.setBasic(0);
             c.cardEnergy.setCurrent(0);
         },
         [](const auto& c) {
             // Only the current value stops at 0; the base goes on to 0 + 1 = 1.
             EXPECT_EQ(c.cardEnergy.Basic(), 1);
             EXPECT_EQ(c.cardEnergy.Current(), 0);
         }},
        {"改变耗能 -1 makes it dearer", "法术", "改变耗能", "-1", none,
         [](const auto& c) { EXPECT_EQ(c.cardEnergy.Current(), -3); }},
        {"首领特供", "法术", "首领特供", "", [](auto& c) { c.magic.actionList = "伤害目标"; },
         [](const auto& c) { EXPECT_EQ(c.magic.actionList, "伤害目标，首领特供"); }},
        {"卡牌伤害", "法术", "卡牌伤害", "2", none, [](const auto& c) { EXPECT_EQ(c.magic.cardDamage.Current(), 2); }},
        {"固有 and 保留", "法术", "固有；保留", "；", none,
         [](const auto& c) {
             // The parameter "；" is just two empty pieces, since neither word needs a value.
             EXPECT_TRUE(c.magic.startInHand);
             EXPECT_TRUE(c.magic.notDrop);
         }},
        {"打出后动作 消耗 tags once", "法术", "打出后动作", "消耗", [](auto& c) { c.card.des = "造成伤害【消耗】"; },
         [](const auto& c) {
             EXPECT_EQ(c.magic.afterDiscard.OutBattle(), "消耗");
             // A description that already has the tag must not get a second one.
             EXPECT_EQ(c.card.des, "造成伤害【消耗】");
         }},
        {"打出后动作 消耗 adds the tag", "法术", "打出后动作", "消耗", [](auto& c) { c.card.des = "造成伤害"; },
         [](const auto& c) { EXPECT_EQ(c.card.des, "造成伤害【消耗】"); }},
        {"打出后动作 普通 removes every tag", "法术", "打出后动作", "普通",
         [](auto& c) { c.card.des = "【消耗】造成伤害【消耗】"; },
         [](const auto& c) {
             EXPECT_EQ(c.magic.afterDiscard.OutBattle(), "普通");
             EXPECT_EQ(c.card.des, "造成伤害");
         }},
        {"打出后动作 返回 removes the tag too", "法术", "打出后动作", "返回", [](auto& c) { c.card.des = "抽牌【消耗】"; },
         [](const auto& c) { EXPECT_EQ(c.card.des, "抽牌"); }},
        {"死亡状态", "随从", "死亡状态", "重生", none,
         [](const auto& c) { EXPECT_EQ(c.monster->dieState.OutBattle(), "重生"); }},
        {"添加动作", "法术", "添加动作", "友方首领·抽牌·1", [](auto& c) { c.magic.actionList = "加甲"; },
         [](const auto& c) { EXPECT_EQ(c.magic.actionList, "加甲，友方首领·抽牌·1"); }},
        {"加属性 into the base layer", "随从", "加属性；加属性", "生命，10；攻击，3",
         [](auto& c) {
             c.monster->hp.setBasic(5);
             c.monster->hp.setCurrent(5);
         },
         [](const auto& c) {
             // The gain goes into base and current alike, 5 + 10 = 15, so the added health is
             // there at once.
             EXPECT_EQ(c.monster->hp.Basic(), 15);
             EXPECT_EQ(c.monster->hp.Current(), 15);
             EXPECT_EQ(c.monster->atk.Basic(), 3);
         }},
        {"附加特性 for the run", "随从", "附加特性；附加特性", "碾压；横扫", none,
         [](const auto& c) {
             // One trait is read outside battle and the other inside, so a trait given by a stone
             // has to show in both.
             EXPECT_TRUE(c.monster->crush.OutBattle());
             EXPECT_TRUE(c.monster->swipe.InBattle());
         }},
        {"加被动 copies the row, skips unknown names", "随从", "加被动", "反击，没有这个被动", none,
         [](const auto& c) {
             // The list names two passives but only 反击 is in the table; the other is passed over
             // without an error.
             ASSERT_EQ(c.monster->passiveList.size(), 1u);
             EXPECT_EQ(c.monster->passiveList[0].name, "反击");
         }},
        {"概率返回手牌 keeps the larger", "法术", "概率返回手牌；概率返回手牌", "30；20", none,
         [](const auto& c) { EXPECT_EQ(c.magic.returnToHand, 30); }},
        {"missing parameter pieces read as empty", "法术", "卡牌伤害；卡牌伤害；改变耗能", "4", none,
         [](const auto& c) {
             // Three words share one parameter. The first adds 4, the second reads an empty piece
             // and adds 0, and the third leaves the energy at -2.
             EXPECT_EQ(c.magic.cardDamage.Basic(), 4);
             EXPECT_EQ(c.cardEnergy.Current(), -2);
         }},
        {"unknown word does nothing but fills the slot", "法术", "没有这个词", "9", none,
         [](const auto& c) {
             EXPECT_EQ(c.cardEnergy.Current(), -2);
             EXPECT_EQ(c.eInfoList.size(), 1u);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = card("测试牌", k.type, -2);
        k.before(*c);
        // The stone has no condition, so the case depends on the action word and its parameter
        // alone.
        enchantmentControl::applyStone(*c, stone("测试石", k.type, true, "", "", k.actionType, k.param));
        k.check(*c);
        // The slot is taken whatever the word did, even when it is unknown.
        EXPECT_EQ(c->enchantmentList[0], "测试石");
    }
}

TEST_F(EnchantingRules, ExhaustThenPlainLeavesNoTag) {
    auto c = card("打击", "法术");
    c->card.des = "造成伤害";
    enchantmentControl::applyStone(*c, stone("虚空石", "法术", false, "", "", "打出后动作", "消耗"));
    enchantmentControl::applyStone(*c, stone("永恒石", "法术", false, "", "", "打出后动作", "普通"));
    // The first stone appended the tag and the second must remove exactly that, giving back the
    // original text.
    EXPECT_EQ(c->card.des, "造成伤害");
}

}  // namespace
