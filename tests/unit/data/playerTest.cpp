/*
 * Checks how a run's hero is set up and how actions outside battle change the run.
 * player::initialize builds the character, applies the hero's own actions and fills deck and
 * initialCard; gameParam::initialize then puts the run's modifiers at their starting values. Later
 * changes come through playerOutBattleAcion, which chooses the effect by a keyword and takes two
 * texts as parameters. Both classes keep static state, and attribute changes and shop prices go
 * out through hooks in dataSeams, which tests replace with recorders.
 */
#include "game/data/player.h"

#include <gtest/gtest.h>

#include <map>

#include "dataFixture.h"
#include "game/data/rowLookup.h"

namespace {

using game::gameParam;
using game::loadJson;
using game::player;

class playerTest : public datatest::DataTest {
protected:
    game::heroInformation hero(const char* name) { return *game::findRow(loadJson::heroAll.allHero, name); }

    // Asking the map for a name that is not in the deck gives 0, so an absent card can be checked
    // by the same lookup.
    std::map<std::string, int> deckCounts() {
        std::map<std::string, int> n;
        for (const auto& c : player::deck) ++n[c->card.name.str()];
        return n;
    }
};

TEST_F(playerTest, InitializeStartsTheHero) {
    player::initialize(hero("艾琳"), 0);
    ASSERT_TRUE(player::playerCharacter);
    EXPECT_EQ(player::playerCharacter->name, "勇者");  // every hero has the first monster's body
    EXPECT_TRUE(player::playerCharacter->isHero());
    EXPECT_EQ(player::playerCharacter->boss.mp.Basic(), 3);
    EXPECT_EQ(player::gold, 150);
    EXPECT_EQ(player::hero->name, "艾琳");
    EXPECT_EQ(player::profession1->name, "法师");
    EXPECT_EQ(player::profession2->name, "法师");
    EXPECT_TRUE(player::playerCharacter->huntBoss.OutBattle());  // its action "勇者加特性" "猎头"
    EXPECT_TRUE(player::playerCharacter->huntBoss.InBattle());
}

TEST_F(playerTest, StartingDeck) {
    // Two commons are drawn and exactly two are on offer, so the deck's content does not depend on
    // the random numbers: 3 + 2 + 1 fixed cards, 2 + 2 commons and one "炎爆" give 11.
    player::initialize(hero("艾琳"), 0);
    auto n = deckCounts();
    EXPECT_EQ(n["打击"], 3);
    EXPECT_EQ(n["防御"], 2);
    EXPECT_EQ(n["法师之书"], 1);  // the hero's special card
    // Exactly two commons at level 1 ("奥术飞弹" needs level 3): two cards of each.
    EXPECT_EQ(n["火球术"], 2);
    EXPECT_EQ(n["冰锥"], 2);
    EXPECT_EQ(n["奥术飞弹"], 0);
    EXPECT_EQ(n["炎爆"], 1);
    EXPECT_EQ(player::deck.size(), 11u);
    // Fixed cards first in table order, then the picks.
    EXPECT_EQ(player::deck[0]->card.name, "打击");
    EXPECT_EQ(player::deck[5]->card.name, "法师之书");
    // initialCard holds one card per pick, although each common goes into the deck twice.
    ASSERT_EQ(player::initialCard.size(), 3u);
    EXPECT_NE(player::initialCard[0]->card.name, player::initialCard[1]->card.name);
    EXPECT_EQ(player::initialCard[2]->card.name, "炎爆");
    for (const auto& c : player::deck) EXPECT_EQ(c->owner, player::playerCharacter);
    for (const auto& c : player::initialCard)
        for (const auto& d : player::deck) EXPECT_NE(c, d);  // shown cards are cards of their own
}

// The level decides which commons may be drawn, not how many, so the size stays 11. With a
// negative difficulty the deck ends at the six fixed cards.
TEST_F(playerTest, StartingDeckFollowsTheProfessionLevel) {
    struct levelCase {
        int level;
        int difficulty;
        size_t deckSize;
    };
    // At level 3 "奥术飞弹" joins the commons; a negative difficulty stops before the picks.
    const levelCase cases[] = {{1, 0, 11}, {3, 0, 11}, {1, -1, 6}};
    for (const auto& c : cases) {
        game::unlockProgress::professionUsageList.clear();
        game::professionUsage other;
        other.name = "法师";
        other.level = 99;  // an earlier entry of the same name: the last one counts
        game::professionUsage u;
        u.name = "法师";
        u.level = c.level;
        u.difficulty = c.difficulty;
        // If the first entry counted, its level 99 would let "奥术飞弹" into the draw of the level 1
        // case.
        game::unlockProgress::professionUsageList = {other, u};
        player::initialize(hero("艾琳"), 0);
        EXPECT_EQ(player::deck.size(), c.deckSize) << "level " << c.level;
        bool arcane = false;
        for (const auto& card : player::deck) arcane = arcane || card->card.name == "奥术飞弹";
        if (c.level < 3) {
            EXPECT_FALSE(arcane);
        }
    }
    // Over many seeds, level 3 sometimes picks "奥术飞弹".
    game::professionUsage level3;
    level3.name = "法师";
    level3.level = 3;
    game::unlockProgress::professionUsageList = {level3};
    bool seen = false;
    // Two of three commons are drawn, so if the pairs are equally likely one seed misses the card
    // one time in three, and 40 misses in a row are practically impossible. The seed has to be set
    // before initialize, which does the drawing.
    for (int seed = 0; seed < 40 && !seen; ++seed) {
        engine::Random::game().seed(seed);
        player::initialize(hero("艾琳"), 0);
        for (const auto& card : player::deck) seen = seen || card->card.name == "奥术飞弹";
    }
    EXPECT_TRUE(seen);
}

TEST_F(playerTest, EmptyPickListIsLoggedAndSkipped) {
    // The second argument chooses the profession: 0 gave "法师" above, 1 gives "战士".
    player::initialize(hero("艾琳"), 1);  // "战士" offers one rare spell and no common one
    EXPECT_TRUE(datatest::logged("no common spell"));
    ASSERT_EQ(player::initialCard.size(), 1u);
    EXPECT_EQ(player::initialCard[0]->card.quality, "稀有");
    EXPECT_EQ(player::deck.size(), 7u);  // the fixed cards and the rare pick
}

TEST_F(playerTest, OutOfBattleActions) {
    struct actionCase {
        const char* what;
        const char* type;
        const char* p1;
        const char* p2;
        int times;
        std::function<void()> check;
    };
    auto keyword = [](const char* k) {
        for (const auto& e : gameParam::keyWordPassiveList)
            if (e.keyWord == k) return e.count;
        return -99;
    };
    // Repeated actions add up: a discount of 20 twice takes gameParam::discount from 100 to 60,
    // while 70 twice would reach -40 and stops at 0.
    const actionCase cases[] = {
        {"extra armour", "护甲额外获取", "3", "", 1, [] { EXPECT_EQ(gameParam::extraShield, 3); }},
        {"strong forever", "buff不减层", "强化", "", 1, [] {
             EXPECT_TRUE(gameParam::strongForever);
             EXPECT_FALSE(gameParam::poisonForever);
         }},
        {"poison forever", "buff不减层", "中毒", "", 1, [] { EXPECT_TRUE(gameParam::poisonForever); }},
        {"battle cry twice", "被动额外触发", "战吼", "", 2, [&] {
             EXPECT_EQ(keyword("战吼"), 3);
             EXPECT_EQ(keyword("集合"), 1);
         }},
        {"discount twice", "商品降价", "20", "", 2, [] { EXPECT_EQ(gameParam::discount, 60); }},
        {"discount never below 0", "商品降价", "70", "", 2, [] { EXPECT_EQ(gameParam::discount, 0); }},
        {"not consume", "概率不消耗", "", "", 1, [] { EXPECT_TRUE(gameParam::notConsume); }},
        {"keep energy", "能量不清零", "", "", 1, [] { EXPECT_TRUE(gameParam::notCleanEnergy); }},
        {"gold after battle", "战后金钱增加", "15", "", 2, [] { EXPECT_EQ(gameParam::goldAfterBattle, 30); }},
        {"feature", "勇者加特性", "横扫", "", 1, [] { EXPECT_TRUE(player::playerCharacter->swipe.OutBattle()); }},
        {"feature other word", "勇者加特性", "嘲讽", "", 1, [] { EXPECT_FALSE(player::playerCharacter->taunt.OutBattle()); }},
        {"passives", "勇者加被动", "坚韧，怒气，坚韧", "", 1, [] {
             // Three names, one of them twice, give two passives: a repeated one is not added
             // again.
             ASSERT_EQ(player::playerCharacter->passiveList.size(), 2u);
             EXPECT_EQ(player::playerCharacter->passiveList[1].name, "怒气");
         }},
        {"double hit points", "生命上限翻倍", "50", "", 1, [] {
             EXPECT_EQ(player::playerCharacter->hp.Basic(), 80);
             EXPECT_EQ(player::playerCharacter->hp.Current(), 50);
         }},
        {"unknown keyword", "不存在的动作", "1", "", 1, [] { EXPECT_EQ(gameParam::discount, 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is static, so each case starts from defaults. The hero's own action sets
        // extraShield to 3 in player::initialize, and gameParam::initialize puts it back to 0;
        // otherwise the first case would pass without its action.
        player::resetDefaults();
        gameParam::resetDefaults();
        player::initialize(hero("布鲁斯"), 0);
        gameParam::initialize();
        player::playerCharacter->hp.setCurrent(25);
        for (int i = 0; i < c.times; ++i) player::playerOutBattleAcion(c.type, c.p1, c.p2);
        c.check();
    }
}

TEST_F(playerTest, AttributeChangesGoThroughTheAttributeRule) {
    std::vector<std::string> calls;
    game::dataSeams::changeAttr = [&](game::characterClass& c, const std::string& name, const std::string& layer, int v) {
        EXPECT_EQ(&c, player::playerCharacter.get());
        calls.push_back(name + "/" + layer + "/" + std::to_string(v));
    };
    player::initialize(hero("艾琳"), 0);
    // Names and values are split at the full-width comma and paired by position. The third name
    // has no value, so it is logged and causes no call.
    player::playerOutBattleAcion("勇者改属性", "生命，攻击，法强", "5，-2");
    EXPECT_EQ(calls, (std::vector<std::string>{"生命/基础/5", "攻击/基础/-2"}));
    EXPECT_TRUE(datatest::logged("fewer values than attribute names"));
}

TEST_F(playerTest, RunStartOrderResetsTheHerosModifiers) {
    player::initialize(hero("布鲁斯"), 0);  // "护甲额外获取" 3
    EXPECT_EQ(gameParam::extraShield, 3);
    gameParam::timeScale = 3;
    // This has to run after player::initialize and wipes what the hero's action set. With the two
    // swapped, the hero's modifier would last into the run.
    gameParam::initialize();
    EXPECT_EQ(gameParam::extraShield, 0);
    EXPECT_EQ(gameParam::timeScale, 3);  // the battle speed is kept
    ASSERT_EQ(gameParam::keyWordPassiveList.size(), 13u);
    EXPECT_EQ(gameParam::keyWordPassiveList[0].keyWord, "战吼");
    EXPECT_EQ(gameParam::keyWordPassiveList[12].keyWord, "反击");
    // Of duplicate rows the later one counts here, unlike in loadJson::paramInt, which takes the
    // first.
    EXPECT_EQ(gameParam::healAward, 20);  // the later of two rows
    EXPECT_EQ(gameParam::goldAward, 30);
    EXPECT_EQ(gameParam::deleteCardPriceGrow, 25);
    EXPECT_EQ(gameParam::freshShop, 0);
    player::playerOutBattleAcion("护甲额外获取", "3", "");  // a treasure during the run
    EXPECT_EQ(gameParam::extraShield, 3);
}

TEST_F(playerTest, DiscountAsksAnOpenShopToRereadItsPrices) {
    int rereads = 0;
    game::dataSeams::freshShopPrice = [&] { ++rereads; };
    gameParam::initialize();
    player::playerOutBattleAcion("商品降价", "20", "");
    EXPECT_EQ(gameParam::discount, 80);
    // One discount gives one call of the hook, so an open shop rereads its prices once.
    EXPECT_EQ(rereads, 1);
}

}  // namespace
