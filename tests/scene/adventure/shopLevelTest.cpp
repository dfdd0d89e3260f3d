// The shop: prices with the discount, the refresh, sold slots, stones paid once applied.
#include "stepScreenFixture.h"

namespace {

using game::shopLevel;

// Every test starts with a full price list and an empty goods list in `step`. A test fills the
// goods it needs and opens the shop with setItem, then reads what the player would see through
// label() and the panel paths.
class ShopTest : public steptest::StepScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it clears the loaded data, which would drop price rows
        // added earlier, and it builds the panels before shopLevel::instance is read below.
        StepScreenTest::SetUp();
        param("商品刷新价格", "30");
        param("普通附魔价格", "75");
        param("稀有附魔价格", "33");
        param("普通属性价格", "40");
        param("稀有属性价格", "60");
        param("稀有卡牌价格", "50");
        param("传说卡牌价格", "90");
        param("宝物价格", "100");
        shop = shopLevel::instance.get();
        ASSERT_NE(shop, nullptr);
        step = std::make_shared<game::awardAfterBattleClass>();
    }
    std::string label(int slot) { return textAt("shopPanel/buyItem" + std::to_string(slot) + "/Text"); }
    void cardShop(int n = 8) {
        // Even goods are "稀有" at 50 and odd goods are "传说" at 90, so slots 0 and 1 have different
        // prices. Goods are appended, so a second call would lengthen the list.
        for (int i = 0; i < n; ++i)
            step->cardInShopList.push_back(steptest::cardOf("货" + std::to_string(i), "法术", i % 2 ? "传说" : "稀有"));
        shop->setItem(step, option("卡牌商店"));
    }
    shopLevel* shop = nullptr;
    std::shared_ptr<game::awardAfterBattleClass> step;
};

TEST_F(ShopTest, DiscountAppliesToGoodsNotToTheRefresh) {
    struct row {
        int discount;
        int common, rare, refresh;
    };
    // The discount is the percentage still to be paid: at 80, 75 becomes 60 and 33 becomes 26
    // (from 26.4). At 0 the goods are free while the refresh still costs 30.
    for (const row r : {row{100, 75, 33, 30}, row{80, 60, 26, 30}, row{0, 0, 0, 30}}) {
        game::gameParam::discount = r.discount;
        shop->getPrice();
        EXPECT_EQ(shop->enchantmentPrice1, r.common) << r.discount;
        EXPECT_EQ(shop->enchantmentPrice2, r.rare) << r.discount;
        EXPECT_EQ(shop->freshShopPrice, r.refresh) << r.discount;
    }
}

TEST_F(ShopTest, NegativePricesAreClampedAtZero) {
    param("宝物价格", "-50");  // a later row of the same name wins
    param("商品刷新价格", "-5");
    shop->getPrice();
    EXPECT_EQ(shop->treasurePrice, 0);
    EXPECT_EQ(shop->freshShopPrice, 0);
}

TEST_F(ShopTest, MissingPriceIsLoggedAndItsGoodsCannotBeBought) {
    game::loadJson::paramAll.allParam.clear();
    param("普通属性价格", "40");
    // Slot 0 needs the "稀有" price, which has no row, and slot 1 needs the "普通" price of 40. One
    // missing price must block only its own slot.
    step->attrInShopList = {game::attrShopInformation{"生命", "稀有", 5, ""}, game::attrShopInformation{"攻击", "普通", 1, ""}};
    shop->setItem(step, option("属性商店"));
    EXPECT_TRUE(logged("no parameter \"稀有属性价格\""));
    EXPECT_EQ(label(0), "");
    EXPECT_EQ(label(1), "40");
    int gold = game::player::gold;
    shop->buyItem(0);
    EXPECT_EQ(game::player::gold, gold);
    EXPECT_FALSE(shop->sold[0]);
    shop->buyItem(1);
    EXPECT_EQ(game::player::gold, gold - 40);
    EXPECT_EQ(game::player::playerCharacter->atk.Basic(), 1);
    // No refresh price: no refresh row.
    game::loadJson::paramAll.allParam.clear();
    cardShop();
    EXPECT_FALSE(activeAt("shopPanel/freshShop"));
}

TEST_F(ShopTest, CardShopSellsEachSlotOnceAndRefreshesOnceAtFullPrice) {
    // With 80 percent to pay, 50 becomes 40 and 90 becomes 72. The refresh stays at 30.
    game::gameParam::discount = 80;
    game::player::gold = 200;
    cardShop();
    EXPECT_EQ(textAt("shopPanel/title"), "卡牌商店");
    EXPECT_EQ(label(0), "40");
    EXPECT_EQ(label(1), "72");
    EXPECT_TRUE(activeAt("shopPanel/freshShop"));
    EXPECT_EQ(textAt("shopPanel/freshShop/price"), "30");
    // Eight goods are listed but only four are on display, starting at goodsIndex.
    EXPECT_EQ(shop->itemList->childCount(), 4);

    shop->buyItem(0);
    shop->buyItem(0);  // a second tap on a sold slot
    EXPECT_EQ(game::player::gold, 160);
    ASSERT_EQ(game::player::deck.size(), 1u);
    EXPECT_EQ(game::player::deck[0], step->cardInShopList[0]);
    EXPECT_TRUE(activeAt("shopPanel/buyItem0/afterBuy"));

    // The refresh takes 30 from 160 and moves goodsIndex from 0 to 4, so the slots show the second
    // four goods and the bought mark of slot 0 is gone.
    shop->freshShop();
    EXPECT_EQ(game::player::gold, 130);
    EXPECT_EQ(step->goodsIndex, 4);
    EXPECT_FALSE(activeAt("shopPanel/buyItem0/afterBuy"));
    shop->freshShop();  // once per visit
    EXPECT_EQ(game::player::gold, 130);
    shop->buyItem(0);
    // A slot maps to the goods at goodsIndex plus slot, here 4 + 0.
    EXPECT_EQ(game::player::deck.back(), step->cardInShopList[4]);
}

TEST_F(ShopTest, ShortGoldShowsTheTipAndChangesNothing) {
    // 10 gold covers neither the 90 of slot 1 nor the 30 of the refresh, so both calls must be
    // refused before they change anything.
    game::player::gold = 10;
    cardShop();
    shop->buyItem(1);
    shop->freshShop();
    EXPECT_EQ(game::player::gold, 10);
    EXPECT_TRUE(game::player::deck.empty());
    EXPECT_EQ(step->goodsIndex, 0);
    EXPECT_TRUE(logged("金钱不足"));
}

TEST_F(ShopTest, ShortListsAndOddGoodsIndex) {
    step->goodsIndex = 7;  // read as 0
    game::player::gold = 500;
    cardShop(2);
    EXPECT_EQ(shop->itemList->childCount(), 2);
    EXPECT_EQ(label(2), "");
    // Only two goods exist, so slot 3 has nothing behind it and the purchase is ignored even
    // though 500 gold would be enough.
    shop->buyItem(3);
    EXPECT_EQ(game::player::gold, 500);
    shop->buyItem(1);
    EXPECT_EQ(game::player::deck.back(), step->cardInShopList[1]);
}

TEST_F(ShopTest, TreasureShopAndLowerPrices) {
    game::loadJson::passiveAll.allPassive.push_back(game::passiveInformation{});
    for (int i = 0; i < 8; ++i) step->treasureInShopList.push_back(steptest::treasureRow("宝" + std::to_string(i)));
    // Slot 0 gets a treasure whose action takes 20 off the discount value, from 100 down to 80, as
    // soon as it is bought.
    step->treasureInShopList[0] = steptest::treasureRow("打折卡", "商品降价", "20");
    game::player::gold = 300;
    shop->setItem(step, option("宝物商店"));
    EXPECT_FALSE(activeAt("shopPanel/freshShop"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(label(i), "100");
    // The treasure itself is paid at the old price, 300 - 100 = 200. Its effect then relabels all
    // four slots, the sold one included, and the next purchase costs 80.
    shop->buyItem(0);
    EXPECT_EQ(game::player::gold, 200);
    EXPECT_EQ(game::player::treasureList.size(), 1u);
    EXPECT_EQ(game::gameParam::discount, 80);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(label(i), "80");
    shop->buyItem(1);
    EXPECT_EQ(game::player::gold, 120);
}

TEST_F(ShopTest, StoneIsPaidOnlyOnceApplied) {
    // Only slot 3 holds a "稀有" stone at 33; the others cost 75.
    for (int i = 0; i < 8; ++i) step->magicEInShopList.push_back(steptest::stoneRow("石" + std::to_string(i), "法术", i == 3 ? "稀有" : "普通"));
    auto spell = steptest::cardOf("打击", "法术");
    game::player::deck = {spell};
    game::player::gold = 100;
    shop->setItem(step, option("附魔商店", "法术"));
    EXPECT_EQ(textAt("shopPanel/title"), "法术附魔商店");
    EXPECT_EQ(label(0), "75");
    EXPECT_EQ(label(3), "33");
    auto* ec = game::enchantmentControl::instance.get();
    // Buying a stone opens the card panel and leaves the gold alone. The price is taken when
    // applyToCard succeeds, 100 - 33 = 67, and the slot becomes sold at that point.
    shop->buyItem(3);
    EXPECT_EQ(game::player::gold, 100);
    EXPECT_TRUE(activeAt("cardEnchantmentPanel"));
    ec->closeCardPanel();  // closed without applying: unpaid, still on sale
    EXPECT_FALSE(shop->sold[3]);
    // Closing the panel drops the pending purchase, so there is no stone left to apply and the
    // call returns false.
    EXPECT_FALSE(ec->applyToCard(spell));
    shop->buyItem(3);
    EXPECT_TRUE(ec->applyToCard(spell));
    EXPECT_FALSE(ec->applyToCard(spell));  // a second tap
    EXPECT_EQ(game::player::gold, 67);
    EXPECT_TRUE(shop->sold[3]);
    EXPECT_EQ(spell->enchantmentList[0], "石3");
    shop->buyItem(3);
    EXPECT_FALSE(activeAt("cardEnchantmentPanel"));
}

TEST_F(ShopTest, LeavingEndsTheStepOnceAndStopsPurchases) {
    cardShop();
    game::player::gold = 500;
    shop->endShopping();
    shop->endShopping();
    // 500 gold would pay for slot 0, so the empty deck shows that leaving the shop is what blocks
    // the purchase.
    shop->buyItem(0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(game::player::deck.empty());
}

}  // namespace
