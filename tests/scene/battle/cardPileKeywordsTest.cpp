// The card and pile keywords on a field with both hands: drawing, discarding and removing
// (stopping when the pile or hand runs out), new cards and copies with their owners and
// temporary marks, searching a pile (also across sides), spell damage, card energy, and the
// count of a feature.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/battle/actionStaticFunction.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/cardKeywordsFixture.h"

using namespace game;

namespace {

// Each test puts cards made to order into the hands, the piles or the run deck, runs one keyword
// through act, and reads back the piles, cards and characters. The keyword's side comes from the
// target, from the actor or is fixed to the hero, so tests often let the opposite side act to tell
// these apart. The piles are static state of dealer and the characters outlive a table row, so the
// table tests reset what they use before each case. Keywords that need the played card get it from
// playRecord; otherwise act makes a blank record.
class CardPileKeywords : public battletest::cardKeywordsTest {};

TEST_F(CardPileKeywords, DrawDiscardAndTurnOver) {
    // The first three counts are dealt before the keyword runs, the last three are expected after
    // it. Both triples must add up to the same total, because drawing and discarding only move
    // cards.
    struct row {
        const char* what;
        const char* keyword;
        bool onBoss;  // the target is the boss (else the hero)
        std::vector<std::string> params;
        size_t handBefore, drawBefore, dropBefore;
        size_t hand, draw, drop;
    };
    // In the second row the draw pile gives its single card, then the two discarded cards become
    // the new draw pile and are drawn as well: 1 + 2 = 3 in hand and both piles empty. In the
    // third row nothing can be turned over, so the one card already in hand is all that remains.
    const row cases[] = {
        {"draw 2 of 3", "抽牌", false, {"2"}, 0, 3, 0, 2, 1, 0},
        {"draw past the pile turns the discard pile over", "抽牌", false, {"3"}, 0, 1, 2, 3, 0, 0},
        {"draw with both piles empty stops", "抽牌", false, {"2"}, 1, 0, 0, 1, 0, 0},
        {"the boss's side draws into its hand", "抽牌", true, {"1"}, 0, 2, 0, 1, 1, 0},
        {"discard 3 of 2 discards both and stops", "弃牌", false, {"3"}, 2, 0, 0, 0, 0, 2},
        {"discard 0 keeps the hand", "弃牌", false, {"0"}, 2, 0, 0, 2, 0, 0},
        {"discard on the boss's hand", "弃牌", true, {"1"}, 3, 0, 0, 2, 0, 1},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        const bool side = !c.onBoss;
        // Both hands are emptied, not just the one under test, because the last check of each case
        // expects the other side's hand to be empty and the boss rows follow hero rows.
        for (auto* h : {heroHand, bossHand})
            for (auto* v : h->views()) h->removeCard(v, true);
        dealer::clearPiles();
        // One list is cut into three runs: hand, then draw pile, then discard pile. The numbered
        // names are unique within a case, so comparing names at the end shows a lost or doubled
        // card. With counts 0, 1, 2 the draw pile gets 牌0 and the discard pile 牌1 and 牌2.
        std::vector<card> all;
        for (size_t i = 0; i < c.handBefore + c.drawBefore + c.dropBefore; ++i)
            all.push_back(spell("牌" + std::to_string(i), side));
        deal(side, {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.handBefore)});
        cardPiles::drawPile(side).assign(all.begin() + static_cast<std::ptrdiff_t>(c.handBefore),
                                         all.begin() + static_cast<std::ptrdiff_t>(c.handBefore + c.drawBefore));
        cardPiles::dropPile(side).assign(all.begin() + static_cast<std::ptrdiff_t>(c.handBefore + c.drawBefore), all.end());

        // The hero acts in every row, so the rows aimed at the boss prove that the target decides
        // whose hand and piles are used.
        EXPECT_TRUE(act(hero, c.keyword, c.onBoss ? boss : hero, c.params));
        EXPECT_EQ(handOf(side).size(), c.hand);
        EXPECT_EQ(cardPiles::drawPile(side).size(), c.draw);
        EXPECT_EQ(cardPiles::dropPile(side).size(), c.drop);
        // No card is lost or doubled, and the other side is untouched.
        std::vector<card> now = handOf(side);
        now.insert(now.end(), cardPiles::drawPile(side).begin(), cardPiles::drawPile(side).end());
        now.insert(now.end(), cardPiles::dropPile(side).begin(), cardPiles::dropPile(side).end());
        // Both lists are sorted because the order of the cards after a draw, discard or turnover
        // is not part of what this test fixes.
        EXPECT_EQ(sorted(names(now)), sorted(names(all)));
        EXPECT_TRUE(handOf(!side).empty());
    }
}

TEST_F(CardPileKeywords, NoDrawWhileTheTargetCannotDraw) {
    addBuffRow("无法抽牌");
    cardPiles::drawPile(true) = {spell("甲", true), spell("乙", true)};
    hero->buffs()->addBuff("无法抽牌", 1);
    // The boss is free of the buff and the hero carries it, so an empty hand shows that the
    // target's buff is what blocks the draw.
    act(boss, "抽牌", hero, {"2"});
    EXPECT_TRUE(handOf(true).empty());
    // "根据特性个数" asks the actor instead.
    hero->character->taunt.setInBattle(true);
    act(hero, "根据特性个数", nullptr, {"嘲讽", "抽牌"});
    EXPECT_TRUE(handOf(true).empty());
    hero->buffs()->removeBuff("无法抽牌");
    // The same call as before, now without the buff, draws one card: the hero is the only
    // character of its side with 嘲讽, so the count is 1 although two cards lie in the pile. This
    // also shows that the empty hand above came from the buff and not from a count of 0.
    act(hero, "根据特性个数", nullptr, {"嘲讽", "抽牌"});
    EXPECT_EQ(handOf(true).size(), 1u);
}

TEST_F(CardPileKeywords, DiscardPileUnderTheDrawPile) {
    cardPiles::drawPile(true) = {spell("甲", true)};
    cardPiles::dropPile(true) = {spell("乙", true), spell("丙", true)};
    act(boss, "弃牌进抽牌", nullptr);  // always the hero's piles
    // The order matters here: the old draw pile stays in front and the discarded cards follow in
    // their own order, without a shuffle.
    EXPECT_EQ(names(dealer::heroDrawDeck), (std::vector<std::string>{"甲", "乙", "丙"}));
    EXPECT_TRUE(dealer::heroDropDeck.empty());
}

TEST_F(CardPileKeywords, RemoveCards) {
    struct row {
        const char* what;
        std::vector<std::string> params;
        size_t hand, draw, drop;  // left of 2 in hand, 2 in the draw pile, 2 in the discard pile
    };
    // Each case starts with two cards in each of the three places, so a count that differs from 2
    // must belong to the place named in the parameters. Asking for more than there are just
    // empties that place.
    const row cases[] = {
        {"draw pile, 5 of 2 empties it", {"抽牌堆", "5"}, 2, 0, 2},
        {"discard pile, 1", {"弃牌堆", "1"}, 2, 2, 1},
        {"hand, 1", {"手牌", "1"}, 1, 2, 2},
        {"hand, 3 of 2", {"手牌", "3"}, 0, 2, 2},
        {"an unknown pile removes nothing", {"消耗牌堆", "2"}, 2, 2, 2},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* v : bossHand->views()) bossHand->removeCard(v, true);
        dealer::clearPiles();
        deal(false, {spell("手1", false), spell("手2", false)});
        dealer::bossDrawDeck = {spell("抽1", false), spell("抽2", false)};
        dealer::bossDropDeck = {spell("弃1", false), spell("弃2", false)};
        act(hero, "移除卡牌", boss, c.params);
        EXPECT_EQ(handOf(false).size(), c.hand);
        EXPECT_EQ(dealer::bossDrawDeck.size(), c.draw);
        EXPECT_EQ(dealer::bossDropDeck.size(), c.drop);
        EXPECT_TRUE(dealer::heroDropDeck.empty() && dealer::bossConsumeDeck.empty());  // gone, not moved
    }
}

TEST_F(CardPileKeywords, RemoveInterferenceHealsOrStrengthensTheActor) {
    struct row {
        std::vector<std::string> params;
        int interference;  // cards with the word "干扰" in each of draw pile, discard pile and hand
        int hpAfter, atkPassive;
        int heals;  // restoreHP events of the hero
    };
    // The number of removed cards is three times interference, one set for each place. In the
    // first row 3 cards x 3 added to 10 hp gives 19; in the third, 6 cards x 2 gives 12 passive
    // attack. The last row names an unknown reward: the cards still go, but the hero gains
    // nothing.
    const row cases[] = {
        {{"回血", "3"}, 1, 19, 0, 1},  // 3 cards x 3
        {{"回血", "3"}, 0, 10, 0, 1},  // no card: still a heal of 0
        {{"加攻击", "2"}, 2, 10, 12, 0},
        {{"别的", "2"}, 1, 10, 0, 0},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.params[0] + std::to_string(c.interference));
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        dealer::clearPiles();
        // The hero is the same character in every row, so hp and passive attack go back to known
        // values or the gains of one row would add to the next.
        hero->character->hp.setCurrent(10);
        hero->character->atk.setPassive(0);
        std::vector<card> keep = {spell("好1", true), spell("好2", true), spell("好3", true)};
        dealer::heroDrawDeck = {keep[0]};
        dealer::heroDropDeck = {keep[1]};
        deal(true, {keep[2]});
        for (int i = 0; i < c.interference; ++i) {
            // The marked cards go in front of the kept card in the draw pile but behind it in the
            // discard pile and the hand, so the removal has to go by the word and not by position.
            dealer::heroDrawDeck.insert(dealer::heroDrawDeck.begin(), spell("扰", true, 0, "普通", "干扰"));
            dealer::heroDropDeck.push_back(spell("扰", true, 0, "普通", "干扰"));
            // The hand gets minion cards while the piles get spells, so the word alone must select
            // them. minionCard takes no word, which is why it is set afterwards; handOf returns
            // shared pointers, so the change reaches the card in the hand.
            deal(true, {minionCard("扰", true)});
            handOf(true).back()->card.word = "干扰";
        }
        auto& heard = listenEvents();
        // Events heard during the setup or an earlier row are dropped here, so the count below
        // covers this one keyword.
        heard.clear();
        act(hero, "移除干扰牌", hero, c.params);
        EXPECT_EQ(names(dealer::heroDrawDeck), (std::vector<std::string>{"好1"}));
        EXPECT_EQ(names(dealer::heroDropDeck), (std::vector<std::string>{"好2"}));
        EXPECT_EQ(names(handOf(true)), (std::vector<std::string>{"好3"}));
        EXPECT_EQ(hero->character->hp.Current(), c.hpAfter);
        EXPECT_EQ(hero->character->atk.Passive(), c.atkPassive);
        int heals = 0;
        for (const auto& who : heardOf("restoreHP"))
            if (who == "勇者") ++heals;
        EXPECT_EQ(heals, c.heals);
    }
}

TEST_F(CardPileKeywords, NewCardsOfARow) {
    addPassiveRow("影舞");
    addPassiveRow("回响");
    // addCardRow returns a reference into the table's vector, and the next row added may move the
    // storage. The field is therefore set in the same statement and the reference is not kept.
    addCardRow("暗影飞镖", "法术").passive = "影舞，回响";
    addCardRow("诅咒符", "随从");
    addMonsterRow("诅咒符", 3, 1);
    monsterIconUI* mine = addMinion("甲", 10, 1, true);

    // Two into the hand of a minion's side: the hero owns them; the passives are lent once.
    act(boss, "获得卡牌", mine, {"暗影飞镖", "2", "手牌"});
    ASSERT_EQ(names(handOf(true)), (std::vector<std::string>{"暗影飞镖", "暗影飞镖"}));
    // Two distinct objects are required. Were one card entered twice, a later change to its cost
    // or text would show on both.
    EXPECT_NE(handOf(true)[0], handOf(true)[1]);
    for (const card& c : handOf(true)) EXPECT_EQ(c->owner, player::playerCharacter);
    // Two cards were made, yet the list holds two entries and not four: the row's two passives are
    // lent once per call, not once per card.
    ASSERT_EQ(mine->character->tempPassiveList.size(), 2u);
    EXPECT_EQ(mine->character->tempPassiveList[0].name, "影舞");

    // None at all with 0, the passives still lent; an unknown destination adds no card either.
    act(hero, "获得卡牌", boss, {"暗影飞镖", "0", "手牌"});
    act(hero, "获得卡牌", boss, {"暗影飞镖", "2", "牌组"});
    EXPECT_TRUE(handOf(false).empty());
    EXPECT_TRUE(dealer::bossDrawDeck.empty() && dealer::bossDropDeck.empty());
    // Each of the two calls above lent 影舞 and 回响 to the boss although neither added a card, hence
    // 2 x 2 = 4 entries.
    EXPECT_EQ(boss->character->tempPassiveList.size(), 4u);

    // A minion card for the boss's draw pile: the boss owns it and its body is on its side.
    act(hero, "获得卡牌", boss, {"诅咒符", "1", "抽牌堆"});
    ASSERT_EQ(dealer::bossDrawDeck.size(), 1u);
    EXPECT_EQ(dealer::bossDrawDeck[0]->owner, levelProgress::bossCharacter);
    EXPECT_FALSE(dealer::bossDrawDeck[0]->monster->playerTeam);
    act(hero, "获得卡牌", boss, {"诅咒符", "1", "弃牌堆"});
    EXPECT_EQ(dealer::bossDropDeck.size(), 1u);

    // A name without a row: nothing, not even a passive.
    const size_t lent = boss->character->tempPassiveList.size();
    act(hero, "获得卡牌", boss, {"没有这张", "1", "手牌"});
    EXPECT_TRUE(handOf(false).empty());
    EXPECT_EQ(boss->character->tempPassiveList.size(), lent);
}

TEST_F(CardPileKeywords, RandomCardFromAPool) {
    addPassiveRow("余烬");
    // fire and guard are copies of the table rows, so the text and passive set below exist only in
    // the award list. The later checks on them therefore prove that the own-profession pool is
    // read from cardAwardListP1 and not from the table.
    cardInformation fire = addCardRow("火球", "法术", "法师", "稀有");
    fire.des = "造成伤害【消耗】";
    fire.passive = "余烬";
    cardInformation guard = addCardRow("卫兵", "随从", "法师", "普通");
    guard.des = "卫兵";
    addMonsterRow("卫兵", 4, 2);
    levelProgress::cardAwardListP1 = {fire, guard};
    // These four table rows are the candidates for the other professions, and three must fall out
    // for a different reason each: 暗影 needs level 3 while its profession is at 2, 杂兵 belongs to
    // the enemy, and 通用卡 to no single profession.
    addCardRow("圣光", "法术", "牧师", "稀有");
    addCardRow("暗影", "法术", "术士", "稀有").unlock = 3;
    addCardRow("杂兵", "法术", "敌人", "稀有");
    addCardRow("通用卡", "法术", "通用", "稀有");
    professionInformation own;
    own.name = "法师";
    player::profession1 = own;
    unlockProgress::professionUsageList = {{}, {}, {}};
    unlockProgress::professionUsageList[0].name = "法师";
    unlockProgress::professionUsageList[0].unlock = true;
    unlockProgress::professionUsageList[1].name = "牧师";
    unlockProgress::professionUsageList[1].unlock = true;
    unlockProgress::professionUsageList[2].name = "术士";
    unlockProgress::professionUsageList[2].unlock = true;
    unlockProgress::professionUsageList[2].level = 2;  // below the card's level

    // A temporary spell from the own pool, into the hero's hand whoever acts.
    act(boss, "获得随机牌", nullptr, {"稀有", "法术", "本职业", "true"});
    ASSERT_EQ(handOf(true).size(), 1u);
    card got = handOf(true)[0];
    EXPECT_EQ(got->card.name, "火球");
    EXPECT_EQ(got->card.des, "造成伤害【临时】");
    EXPECT_EQ(got->magic.afterDiscard.InBattle(), "临时");
    EXPECT_EQ(got->owner, player::playerCharacter);
    EXPECT_EQ(levelProgress::cardAwardListP1[0].des, "造成伤害【消耗】");  // the pool's row is untouched
    ASSERT_EQ(hero->character->tempPassiveList.size(), 1u);
    EXPECT_EQ(hero->character->tempPassiveList[0].name, "余烬");

    // A temporary minion card is a summon.
    act(hero, "获得随机牌", nullptr, {"不限", "随从", "本职业", "true"});
    ASSERT_EQ(handOf(true).size(), 2u);
    EXPECT_EQ(handOf(true)[1]->card.des, "卫兵【召唤物】");
    EXPECT_EQ(handOf(true)[1]->monster->dieState.InBattle(), "召唤物");

    // Other professions: unlocked at the card's level only, never the own, "通用" or the enemy's.
    std::set<std::string> seen;
    // The pick is random, so one call could miss a card wrongly let into the pool. Twenty calls
    // make that unlikely, and the set collapses the repeats to the distinct names.
    for (int i = 0; i < 20; ++i) {
        act(hero, "获得随机牌", nullptr, {"稀有", "不限", "其他职业", "false"});
        seen.insert(handOf(true).back()->card.name.str());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"圣光"}));

    // An empty pool adds nothing.
    const size_t before = handOf(true).size();
    // The first call finds no card of that quality in the own pool, the second names a pool that
    // does not exist. Both must leave the hand as it was.
    act(hero, "获得随机牌", nullptr, {"传说", "不限", "本职业", "false"});
    act(hero, "获得随机牌", nullptr, {"不限", "不限", "别的池", "false"});
    EXPECT_EQ(handOf(true).size(), before);
}

TEST_F(CardPileKeywords, CopiesOfTheTargetSidesCards) {
    card strike = spell("重击", false, 1, "消耗", "", "造成伤害【消耗】");
    card strikeTwo = spell("重击+", false, 1, "普通", "", "造成伤害");
    card guard = minionCard("卫兵", false);
    guard->card.des = "卫兵";
    deal(false, {strike, strikeTwo, guard});
    card played = spell("重击", true);

    // Named like the record's card: left out, so only the minion card can be copied.
    act(hero, "复制卡牌", boss, {"2", "手牌", "手牌", "true"}, playRecord(played, hero));
    ASSERT_EQ(names(handOf(true)), (std::vector<std::string>{"卫兵", "卫兵"}));
    for (const card& c : handOf(true)) {
        EXPECT_NE(c, guard);
        // The body has to be copied along with the card. If the copy shared it, putting the copy
        // on the hero's side would also move the body of the boss's own card.
        EXPECT_NE(c->monster, guard->monster);
        EXPECT_EQ(c->owner, player::playerCharacter);
        EXPECT_TRUE(c->monster->playerTeam);
        EXPECT_EQ(c->card.des, "卫兵【临时】");
        EXPECT_EQ(c->monster->dieState.InBattle(), "召唤物");
    }
    EXPECT_EQ(names(handOf(false)), (std::vector<std::string>{"重击", "重击+", "卫兵"}));  // the source keeps its cards
    EXPECT_EQ(guard->card.des, "卫兵");
    EXPECT_FALSE(guard->monster->playerTeam);

    // Temporary spells: a consumed one reads "临时" for "消耗", another gets "【临时】".
    dealer::bossDrawDeck = {strike};
    // This call has a blank record, so no name is ruled out and 重击 can be copied although it was
    // left out above.
    act(hero, "复制卡牌", boss, {"1", "抽牌堆", "弃牌堆", "true"});
    ASSERT_EQ(dealer::heroDropDeck.size(), 1u);
    EXPECT_EQ(dealer::heroDropDeck[0]->card.des, "造成伤害【临时】");
    EXPECT_EQ(dealer::heroDropDeck[0]->magic.afterDiscard.InBattle(), "临时");
    dealer::bossDrawDeck = {strikeTwo};
    act(hero, "复制卡牌", boss, {"1", "抽牌堆", "抽牌堆", "true"});
    ASSERT_EQ(dealer::heroDrawDeck.size(), 1u);
    EXPECT_EQ(dealer::heroDrawDeck[0]->card.des, "造成伤害【临时】");

    // From the run deck, not temporary; nothing from an empty pool or an unknown one.
    levelProgress::bossDeck = {strikeTwo};
    act(hero, "复制卡牌", boss, {"1", "牌组", "抽牌堆", "false"});
    ASSERT_EQ(dealer::heroDrawDeck.size(), 2u);
    // The new copy stands behind the temporary one from the previous call and keeps its own fate,
    // because the last parameter is false.
    EXPECT_EQ(dealer::heroDrawDeck[1]->magic.afterDiscard.InBattle(), "普通");
    EXPECT_EQ(levelProgress::bossDeck.size(), 1u);
    dealer::bossDrawDeck.clear();
    act(hero, "复制卡牌", boss, {"2", "抽牌堆", "手牌", "false"});
    act(hero, "复制卡牌", boss, {"2", "消耗牌堆", "手牌", "false"});
    // The two cards are those of the first call: neither the emptied draw pile nor the unknown
    // pile name added one.
    EXPECT_EQ(handOf(true).size(), 2u);
}

TEST_F(CardPileKeywords, CopyOfThePlayedCard) {
    struct row {
        const char* what;
        std::string fate, des;
        std::vector<std::string> params;
        bool copied;
        std::string fateAfter, desAfter;
        int costAfter;
    };
    // Every card starts at cost 2, and the optional third parameter is taken off the copy: 2 - 1 =
    // 1, while 2 - 5 stops at 0. The other columns show that only the temporary fate rewrites the
    // text, by replacing 【消耗】 or by appending 【临时】.
    const row cases[] = {
        {"temporary, from consumed", "消耗", "【消耗】", {"临时", "手牌"}, true, "临时", "【临时】", 2},
        {"temporary, from plain", "普通", "打", {"临时", "手牌"}, true, "临时", "打【临时】", 2},
        {"consumed keeps the text", "普通", "打", {"消耗", "手牌"}, true, "消耗", "打", 2},
        {"an empty fate keeps the fate", "返回", "打", {"", "手牌"}, true, "返回", "打", 2},
        {"cheaper by 1", "普通", "打", {"", "手牌", "1"}, true, "普通", "打", 1},
        {"cheaper by 5 costs 0", "普通", "打", {"", "手牌", "5"}, true, "普通", "打", 0},
        {"a temporary card does not copy itself", "临时", "打", {"临时", "手牌"}, false, "", "", 0},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        card played = spell("打击", true, 2, c.fate, "", c.des);
        act(hero, "复制自身", nullptr, c.params, playRecord(played, hero));
        ASSERT_EQ(handOf(true).size(), c.copied ? 1u : 0u);
        if (!c.copied) continue;
        card copy = handOf(true)[0];
        EXPECT_NE(copy, played);
        EXPECT_EQ(copy->magic.afterDiscard.InBattle(), c.fateAfter);
        EXPECT_EQ(copy->card.des, c.desAfter);
        // Energy is stored as a negative number, the cost with its sign turned, so a cost of 2
        // reads as -2. Tests that compare Current() directly follow the same rule.
        EXPECT_EQ(copy->cardEnergy.Current(), -c.costAfter);
        EXPECT_EQ(played->magic.afterDiscard.InBattle(), c.fate);  // the played card is unchanged
    }
    // Into a pile; a record without a card copies nothing.
    card played = spell("打击", true);
    act(hero, "复制自身", nullptr, {"", "弃牌堆"}, playRecord(played, hero));
    act(hero, "复制自身", nullptr, {"", "抽牌堆"});
    EXPECT_EQ(dealer::heroDropDeck.size(), 1u);
    EXPECT_TRUE(dealer::heroDrawDeck.empty());
}

TEST_F(CardPileKeywords, SearchAPile) {
    card consumed = spell("献祭", true, 0, "消耗");
    card plain = spell("打击", true);
    card rusher = minionCard("骑兵", true);
    rusher->monster->charge.setInBattle(true);
    card walker = minionCard("步兵", true);
    struct row {
        const char* what;
        std::vector<std::string> params;
        bool inDropPile;
        std::vector<card> pile;
        // The comparison is by pointer, so a found card must be the very object from the pile,
        // moved and not copied. The cases share these card objects, which works because each one
        // resets the hand and piles first.
        card expected;  // none: nothing found
        bool fromRecord = false;
    };
    // In the first row the other two cards fail for different reasons: 打击 is a spell that is not
    // consumed, 步兵 is a minion card. In the fourth row the record carries the pile's only card, so
    // nothing is left to find and the card stays where it is.
    const row cases[] = {
        {"consumed spells", {"消耗", "抽牌堆"}, false, {plain, consumed, walker}, consumed},
        {"charging minions", {"冲锋随从", "抽牌堆"}, false, {plain, rusher, walker}, rusher},
        {"random of one", {"随机", "弃牌堆"}, true, {walker}, walker},
        {"the played card is not in reach", {"随机", "弃牌堆"}, true, {plain}, nullptr, true},
        {"none matches", {"消耗", "抽牌堆"}, false, {plain, walker}, nullptr},
        {"an unknown pile", {"随机", "手牌"}, false, {plain}, nullptr},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        dealer::clearPiles();
        (c.inDropPile ? dealer::heroDropDeck : dealer::heroDrawDeck) = c.pile;
        act(hero, "检索卡牌", hero, c.params, c.fromRecord ? playRecord(plain, hero) : -1);
        if (!c.expected) {
            EXPECT_TRUE(handOf(true).empty());
            EXPECT_EQ((c.inDropPile ? dealer::heroDropDeck : dealer::heroDrawDeck).size(), c.pile.size());
            continue;
        }
        EXPECT_EQ(handOf(true), std::vector<card>{c.expected});
        EXPECT_FALSE(holds(c.inDropPile ? dealer::heroDropDeck : dealer::heroDrawDeck, c.expected));
    }
}

TEST_F(CardPileKeywords, ACardSearchedFromTheOtherSideChangesSides) {
    card guard = minionCard("卫兵", false);
    dealer::bossDrawDeck = {guard};
    // The run deck and the draw pile hold the same object, so the change of side made by the
    // search is visible in the boss's deck too. That is why the end of the battle has to give the
    // card back.
    levelProgress::bossDeck = {guard};
    act(hero, "检索卡牌", boss, {"随机", "抽牌堆"});
    ASSERT_EQ(handOf(true), std::vector<card>{guard});
    EXPECT_EQ(guard->owner, player::playerCharacter);
    EXPECT_TRUE(guard->monster->playerTeam);
    EXPECT_TRUE(dealer::bossDrawDeck.empty());
    // After the battle the boss's deck card is the boss's again, body included.
    actionStaticFunction::clearBattleData(true);
    EXPECT_EQ(guard->owner, levelProgress::bossCharacter);
    EXPECT_FALSE(guard->monster->playerTeam);
}

TEST_F(CardPileKeywords, ConsumedSpellsBackAndCopied) {
    dealer::heroConsumeDeck = {spell("甲", true), spell("乙", true)};
    dealer::heroDrawDeck = {spell("丙", true)};
    act(boss, "回收消耗牌", nullptr, {"3"});  // the hero's piles whoever acts; 3 of 2
    EXPECT_TRUE(dealer::heroConsumeDeck.empty());
    EXPECT_EQ(dealer::heroDrawDeck.size(), 3u);
    EXPECT_EQ(dealer::heroDrawDeck[0]->card.name, "丙");
    // The recovered cards go behind 丙, but their own order is not fixed, so that part is sorted.
    // The sort compares the strings' bytes, which puts 乙 before 甲.
    EXPECT_EQ(sorted(names({dealer::heroDrawDeck.begin() + 1, dealer::heroDrawDeck.end()})),
              (std::vector<std::string>{"乙", "甲"}));

    card burn = spell("燃烧", false, 0, "消耗");
    levelProgress::bossDeck = {burn, spell("打击", false), minionCard("卫兵", false), spell("献祭", false, 0, "消耗")};
    act(boss, "复制消耗牌", nullptr);
    // Only spells with the fate 消耗 are copied, in deck order: the plain 打击 and the minion card are
    // passed over. With no target, the actor's side decides, unlike 回收消耗牌 above.
    EXPECT_EQ(names(dealer::bossDrawDeck), (std::vector<std::string>{"燃烧", "献祭"}));
    EXPECT_NE(dealer::bossDrawDeck[0], burn);
    EXPECT_EQ(levelProgress::bossDeck.size(), 4u);
    EXPECT_TRUE(dealer::heroDrawDeck.size() == 3u);
}

TEST_F(CardPileKeywords, SpellDamageOfCards) {
    card played = spell("火球", true);
    card inHand = spell("火球", true);
    card other = spell("冰箭", true);
    card drawn = spell("火球", true);
    card dropped = spell("火球", true);
    card returning = spell("火球", true);
    card bossOne = spell("火球", false);
    deal(true, {inHand, other});
    dealer::heroDrawDeck = {drawn};
    dealer::heroDropDeck = {dropped};
    dealer::heroReturnCard = {returning};
    dealer::bossDrawDeck = {bossOne};
    // Each check reads the passive layer first and the resulting value second. A bonus given as 当前
    // moves only the second number, one given as 被动 moves both.
    auto dmg = [](const card& c) { return std::pair{c->magic.cardDamage.Passive(), c->magic.cardDamage.Current()}; };

    act(hero, "卡牌加伤害", nullptr, {"自身", "3", "被动"}, playRecord(played, hero));
    EXPECT_EQ(dmg(played), std::pair(3, 3));
    act(hero, "卡牌加伤害", nullptr, {"手牌", "1", "当前"});
    EXPECT_EQ(dmg(inHand), std::pair(0, 1));
    EXPECT_EQ(dmg(other), std::pair(0, 1));
    act(hero, "卡牌加伤害", nullptr, {"火球", "2", "被动"});
    for (const card& c : {drawn, dropped, returning}) EXPECT_EQ(dmg(c), std::pair(2, 2));
    // This card already had +1 from the hand-wide call, which left it at (0, 1). The passive 2
    // raises both numbers, giving (2, 3).
    EXPECT_EQ(dmg(inHand), std::pair(2, 3));
    EXPECT_EQ(dmg(other), std::pair(0, 1));
    EXPECT_EQ(dmg(bossOne), std::pair(0, 0));  // the other side's
    // 临时 is not a layer this keyword knows, so the card must keep its (2, 3).
    act(hero, "卡牌加伤害", nullptr, {"火球", "2", "临时"});
    EXPECT_EQ(dmg(inHand), std::pair(2, 3));
    act(hero, "卡牌加伤害", nullptr, {"自身", "2", "当前"});  // no card on the record
}

TEST_F(CardPileKeywords, CardEnergy) {
    struct row {
        const char* what;
        std::vector<std::string> params;
        std::vector<int> costs;     // of the hand's cards before
        std::vector<int> expected;  // after; -1 where any of 0, 1, 2 will do
    };
    // A positive amount makes a card cheaper and a negative one dearer. In the third row costs 2
    // and 1 less 5 both stop at 0. The random price starts from cost 3, outside the accepted 0 to
    // 2, so a card the keyword skipped would fail the check.
    const row cases[] = {
        {"all cheaper by 1, cost 0 left out", {"手牌", "全部", "1", "当前"}, {0, 1, 3}, {0, 0, 2}},
        {"all dearer by 1", {"手牌", "全部", "-1", "当前"}, {0, 2}, {1, 3}},
        {"passive layer, never below cost 0", {"手牌", "全部", "5", "被动"}, {2, 1}, {0, 0}},
        {"random price now", {"手牌", "全部", "n", "当前"}, {3, 3, 3, 3}, {-1, -1, -1, -1}},
        {"random price in the passive layer moves nothing", {"手牌", "全部", "n", "被动"}, {3, 1}, {3, 1}},
        {"an unknown count changes nothing", {"手牌", "两张", "1", "当前"}, {3, 1}, {3, 1}},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        std::vector<card> cards;
        for (int cost : c.costs) cards.push_back(spell("牌", true, cost));
        deal(true, cards);
        act(boss, "改变耗能", hero, c.params);
        for (size_t i = 0; i < cards.size(); ++i) {
            const int cost = -cards[i]->cardEnergy.Current();
            if (c.expected[i] < 0) EXPECT_TRUE(cost >= 0 && cost <= 2) << cost;
            else EXPECT_EQ(cost, c.expected[i]) << i;
        }
    }
}

TEST_F(CardPileKeywords, CardEnergyOfOneCardTheDeckOrItself) {
    // One card of the hand, never one that already costs 0.
    card free = spell("免费", true, 0);
    card dear = spell("昂贵", true, 3);
    deal(true, {free, dear});
    // The card is picked at random, but the one at cost 0 is not eligible, so the pick must fall
    // on 昂贵: its cost goes from 3 to 2, stored as -2.
    act(hero, "改变耗能", hero, {"手牌", "一张", "1", "当前"});
    EXPECT_EQ(dear->cardEnergy.Current(), -2);
    EXPECT_EQ(free->cardEnergy.Current(), 0);

    // The whole side, the returning spells and the minions' cards included.
    monsterIconUI* mine = addMinion("甲", 10, 1, true);
    // addMinion also enters a card for the minion in the side's monster deck, and the newest entry
    // is at the back. The test needs that card to see whether cards on the field are reached.
    card fieldCard = dealer::playerMonsterDeck.back();
    fieldCard->cardEnergy.setBasic(-2);
    card drawn = spell("抽", true, 2), dropped = spell("弃", true, 2), returning = spell("返", true, 2);
    dealer::heroDrawDeck = {drawn};
    dealer::heroDropDeck = {dropped};
    dealer::heroReturnCard = {returning};
    act(hero, "改变耗能", hero, {"牌组", "全部", "1", "被动"});
    for (const card& c : {drawn, dropped, returning, fieldCard}) EXPECT_EQ(c->cardEnergy.Current(), -1);
    // 牌组 covers the hand as well: this card was at cost 2 after the first call and is now at 1.
    EXPECT_EQ(dear->cardEnergy.Current(), -1);

    // "自身": a minion's own card, a leader's played card.
    act(hero, "改变耗能", mine, {"自身", "全部", "1", "当前"});
    EXPECT_EQ(fieldCard->cardEnergy.Current(), 0);
    card played = spell("打", true, 2);
    act(hero, "改变耗能", hero, {"自身", "全部", "2", "当前"}, playRecord(played, hero));
    EXPECT_EQ(played->cardEnergy.Current(), 0);
    act(hero, "改变耗能", hero, {"自身", "全部", "2", "当前"});  // no card on the record
}

TEST_F(CardPileKeywords, CardEnergyRemarksTheHerosHand) {
    card dear = spell("昂贵", true, 3);
    deal(true, {dear});
    // With 2 energy a card of cost 3 is out of reach, and at cost 2 it is just affordable. The
    // marks are computed once before the keyword, so the later change to available must come from
    // the keyword itself.
    hero->character->boss.mp.setCurrent(2);
    dealer::checkHeroHandCard();
    cardDrag* drag = heroHand->viewOf(dear.get())->getComponent<cardDrag>();
    ASSERT_NE(drag, nullptr);
    EXPECT_FALSE(drag->isAvailable);
    act(boss, "改变耗能", hero, {"手牌", "全部", "1", "当前"});
    EXPECT_TRUE(drag->isAvailable);
}

TEST_F(CardPileKeywords, CountOfAFeature) {
    monsterIconUI* a = addMinion("甲", 10, 1, false);
    monsterIconUI* b = addMinion("乙", 10, 1, false);
    addMinion("丙", 10, 1, true)->character->charge.setInBattle(true);  // the other side
    a->character->charge.setInBattle(true);
    b->character->charge.setOutBattle(true);
    b->character->charge.setInBattle(false);  // lost for this battle: not counted
    boss->character->charge.setInBattle(true);
    boss->character->boss.mp.setCurrent(1);
    // Energy goes to the side's leader, also when a minion acts.
    act(a, "根据特性个数", nullptr, {"冲锋", "充能"});
    EXPECT_EQ(boss->character->boss.mp.Current(), 3);
    // Four cards are more than the count of 2, so the hand size below shows the count and not a
    // pile that ran out.
    dealer::bossDrawDeck = {spell("1", false), spell("2", false), spell("3", false), spell("4", false)};
    act(boss, "根据特性个数", nullptr, {"冲锋", "抽牌"});
    EXPECT_EQ(handOf(false).size(), 2u);
    // Nobody has 飞行, so the count is 0 and nothing is drawn; the next call has a count of 2 but an
    // unknown reward. Hand and energy must stay as they were after both.
    act(boss, "根据特性个数", nullptr, {"飞行", "抽牌"});
    act(boss, "根据特性个数", nullptr, {"冲锋", "别的"});
    EXPECT_EQ(handOf(false).size(), 2u);
    EXPECT_EQ(boss->character->boss.mp.Current(), 3);
}

}  // namespace
