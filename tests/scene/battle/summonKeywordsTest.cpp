// The summon keywords and the minions that leave the field by an action: summons from a row
// (with the difficulty's bonus on the enemy's side only), copies of a minion, random summons,
// a free minion card played from the hand, a minion back to its hand, and one killed at once;
// full rows, leaders, dying minions and minions no longer in their roster; and handlers that
// take the minion off the field while the keyword is still raising its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/actionStaticFunction.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/monsterField.h"
#include "scene/battle/cardKeywordsFixture.h"

using namespace game;

namespace {

// The base fixture supplies the field, the two leaders and act(), which runs one action keyword;
// this class adds a difficulty and one monster row, so the tests can tell a minion that got the
// enemy bonus from one that did not.
class SummonKeywords : public battletest::cardKeywordsTest {
protected:
    void SetUp() override {
        cardKeywordsTest::SetUp();
        // The two values work as percentages on top of the row: 50 turns 10 health into 15, and
        // 100 turns 2 attack into 4. The expected numbers in the tests below rest on them.
        difficultyInformation hard;
        hard.monsterHP = 50;
        hard.monsterATK = 100;
        levelProgress::difficulty = hard;
        addMonsterRow("民兵", 10, 2);
    }
    // Keeps the order that monsterControl::minions gives, so a test can compare the row as a whole
    // list and catch an extra or misplaced minion.
    static std::vector<std::string> rowNames(bool side) {
        std::vector<std::string> out;
        for (monsterIconUI* m : monsterControl::minions(side)) out.push_back(m->character->name.str());
        return out;
    }
    // Counts the message texts that exist now, not those shown since the last call. A test with
    // several cases must either destroy the old texts first or expect a running total.
    size_t fullMessages() const {
        size_t n = 0;
        for (auto* t : texts())
            if (textOf(t) == "场上随从位置已满") ++n;
        return n;
    }
    // The quitBattlefield records heard by the hero, as their monsterDie values.
    std::vector<bool>& watchQuits() {
        // The caller gets a reference to this member, so a later call empties the list that
        // earlier callers hold. A test that wants to start afresh can also clear it through that
        // reference.
        quits_.clear();
        // The event reaches more than one listener, so only the hero's hearing is kept; that gives
        // one entry per departure. The entry is read at once from the record behind the index:
        // false for a minion that just left, true for one that died.
        passiveControl::eventObserver = [this](passiveControl& l, battleEvent e, int32_t index) {
            if (e == battleEvent::quitBattlefield && l.monster.get() == hero)
                quits_.push_back(battleDataRecord::find(index)->monsterDie);
        };
        return quits_;
    }
    // Names are the side's prefix and a running number, so fillRow(true, 3) places 友0, 友1 and 友2.
    // The minions have 10 health and 1 attack, without the difficulty's bonus.
    void fillRow(bool side, int n) {
        for (int i = 0; i < n; ++i) addMinion((side ? "友" : "敌") + std::to_string(i), 10, 1, side);
    }

private:
    std::vector<bool> quits_;
};

// The bonus needs both conditions, the boss acting and its own side receiving. The two crossed
// cases therefore expect the plain 10 and 2, while the boss for its side expects 15 and 4.
TEST_F(SummonKeywords, SummonFromARow) {
    struct row {
        const char* what;
        bool heroActs;  // else the boss
        bool onHero;    // target: the hero, else the boss
        int hp, atk;    // of the new minion
    };
    const row cases[] = {
        {"the hero for its side", true, true, 10, 2},
        {"the boss for its side: the difficulty's bonus", false, false, 15, 4},
        {"the hero for the enemy side: no bonus", true, false, 10, 2},
        {"the boss for the hero's side: no bonus", false, true, 10, 2},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        monsterIconUI* target = c.onHero ? hero : boss;
        // Minions stay on the field from case to case, so each case compares with the count before
        // it. Each side receives two in the loop, which is why the player's row holds 2 at the
        // end.
        const size_t before = monsterControl::minions(c.onHero).size();
        act(c.heroActs ? hero : boss, "召唤随从", target, {"民兵"});
        std::vector<monsterIconUI*> row = monsterControl::minions(c.onHero);
        ASSERT_EQ(row.size(), before + 1);
        // A summon joins at the end of the list, so the last entry is the new minion.
        monsterIconUI* m = row.back();
        EXPECT_EQ(m->character->name, "民兵");
        EXPECT_EQ(m->character->playerTeam, c.onHero);
        EXPECT_EQ(m->character->hp.Current(), c.hp);
        EXPECT_EQ(m->character->atk.Current(), c.atk);
        EXPECT_TRUE(m->isPreparing);
        // It flies in from the target.
        EXPECT_FLOAT_EQ(m->transform().worldPosition().x, target->transform().worldPosition().x);
    }
    // The bonus belongs to the summoned minion alone. If it were written into the shared monster
    // row, later summons would start from 15 and grow again.
    EXPECT_EQ(loadJson::monsterAll.allMonster[0].hp, 10);
    // A name without a monster row summons nothing.
    act(hero, "召唤随从", hero, {"没有这个"});
    EXPECT_EQ(monsterControl::minions(true).size(), 2u);
}

TEST_F(SummonKeywords, AFullRowRefusesSummons) {
    // Three placed and a card in flight fill the player's row: the message, no minion.
    fillRow(true, 3);
    // The limit is four, and a card still flying counts towards it: 3 placed + 1 moving = 4.
    // Without this count a second minion could take the place the flying one is about to land on.
    playerRow->movingMonsterCardNum = 1;
    for (const char* keyword : {"召唤随从", "随机召唤物"}) {
        SCOPED_TRACE(keyword);
        // One parameter list serves both keywords. To the random summon 民兵 stands as a rarity that
        // no card has, yet the message is still expected, so a full row is reported even when
        // there is nothing to draw.
        act(hero, keyword, hero, {"民兵", "通用"});
        EXPECT_EQ(monsterControl::minions(true).size(), 3u);
    }
    // One message for each of the two keywords; the enemy's refusal below must leave this total at
    // 2.
    EXPECT_EQ(fullMessages(), 2u);
    // The enemy's full row shows nothing.
    fillRow(false, 4);
    act(boss, "召唤随从", boss, {"民兵"});
    EXPECT_EQ(monsterControl::minions(false).size(), 4u);
    EXPECT_EQ(fullMessages(), 2u);
}

// The first parameter says whether the target is killed before copying, the second how many copies
// to make. With four placed and {"true", "2"}, the kill leaves 3, the first copy makes 4, and the
// second is refused with one message.
TEST_F(SummonKeywords, CopiesOfAMinion) {
    struct row {
        const char* what;
        bool side;
        int placed;  // minions on the row, the target the first
        std::vector<std::string> params;
        size_t copies, messages;
        bool targetDies;
    };
    const row cases[] = {
        {"two copies on a row of one", true, 1, {"false", "2"}, 2, 0, false},
        {"killing first on a full row: one fits, the second finds it full", true, 4, {"true", "2"}, 1, 1, true},
        {"on the enemy's side: no bonus", false, 1, {"false", "1"}, 1, 0, false},
        {"none on a full row", true, 4, {"false", "1"}, 0, 1, false},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool side : {true, false})
            for (monsterIconUI* m : monsterControl::minions(side)) act(hero, "杀死随从", m);
        // The killed minions need time to finish dying before the next case fills the row. The old
        // message texts are destroyed after that, with one more frame to let them go, so
        // fullMessages() counts this case only.
        frames(60);
        for (auto* t : texts()) engine::GameObject::destroy(t->gameObject());
        frames(1);
        fillRow(c.side, c.placed);
        monsterIconUI* target = monsterControl::minions(c.side).front();
        // Three changes that a copy must treat differently: the wound (3 of 10 health) and the
        // temporary attack are dropped, while the taunt gained in battle is kept.
        target->character->hp.setCurrent(3);
        target->character->atk.setTemp(5);
        target->character->taunt.setInBattle(true);

        act(c.side ? hero : boss, "召唤复制体", target, c.params);
        EXPECT_EQ(target->isDying, c.targetDies);
        std::vector<monsterIconUI*> copies;
        // Copies share the target's name, so they are told apart by the 召唤物 mark, which the
        // minions placed by fillRow do not carry.
        for (monsterIconUI* m : monsterControl::minions(c.side))
            if (m->character->dieState.InBattle() == "召唤物") copies.push_back(m);
        ASSERT_EQ(copies.size(), c.copies);
        for (monsterIconUI* m : copies) {
            // A copy needs a character record of its own; with a shared one, damage to the copy
            // would also wound the original.
            EXPECT_NE(m->character, target->character);
            EXPECT_EQ(m->character->name, target->character->name);
            EXPECT_EQ(m->character->hp.Current(), 10);  // wounds and temporary bonuses dropped
            EXPECT_EQ(m->character->atk.Current(), 1);
            EXPECT_TRUE(m->character->taunt.InBattle());
        }
        EXPECT_EQ(fullMessages(), c.messages);
        EXPECT_LE(monsterControl::minions(c.side).size(), 4u);
    }
    // A leader is not copied.
    const size_t before = monsterControl::minions(true).size();
    // The hero's row is not full here or the count could hold for the wrong reason; the target
    // being a leader is what stops the copy.
    act(hero, "召唤复制体", hero, {"false", "2"});
    EXPECT_EQ(monsterControl::minions(true).size(), before);
}

// The parameters are rarity, pool and energy, and an empty one does not filter. Energy is stored
// as a negative number, so "-1" means a card that costs 1. Only minion cards count: {"", "通用",
// "-1"} fits both 民兵 and 火球, but 火球 is a spell, which leaves 民兵.
TEST_F(SummonKeywords, RandomSummonFromAPool) {
    cardInformation cheap = addCardRow("民兵", "随从", "战士", "普通", -1);
    cardInformation dear = addCardRow("骑士", "随从", "战士", "稀有", -3);
    cardInformation magic = addCardRow("火球", "法术", "战士", "普通", -1);
    addMonsterRow("骑士", 20, 5);
    // This list is the pool that 通用 names. The third case finds nothing in it because the only
    // card costing 3 is 稀有, not 普通.
    levelProgress::cardAwardListU = {cheap, dear, magic};
    struct row {
        std::vector<std::string> params;
        std::string expected;  // empty: nothing summoned
    };
    const row cases[] = {
        {{"稀有", "通用", ""}, "骑士"},
        {{"", "通用", "-1"}, "民兵"},
        {{"普通", "通用", "-3"}, ""},
        {{"", "全职业", ""}, ""},  // no profession unlocked
        {{"", "别的", ""}, ""},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.params[0] + c.params[1] + c.params[2]);
        const size_t before = monsterControl::minions(false).size();
        act(boss, "随机召唤物", boss, c.params);
        std::vector<monsterIconUI*> row = monsterControl::minions(false);
        if (c.expected.empty()) {
            EXPECT_EQ(row.size(), before);
            continue;
        }
        ASSERT_EQ(row.size(), before + 1);
        // The row also holds the minions of earlier cases, so the expected one is looked up by
        // name after the size check has shown that exactly one was added.
        monsterIconUI* m = nullptr;
        for (monsterIconUI* x : row)
            if (x->character->name == c.expected) m = x;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->character->dieState.InBattle(), "召唤物");
        EXPECT_FALSE(m->character->playerTeam);
    }
    // The difficulty's bonus on the enemy's side.
    EXPECT_EQ(monsterControl::minions(false).front()->character->hp.Basic(), 30);
}

TEST_F(SummonKeywords, PlayAMinionCardFromTheHand) {
    card bolt = spell("闪电", true, 1);
    card knight = minionCard("骑士", true, 3, 7, 2, 5);
    deal(true, {bolt, knight});
    // With no mana the card's cost of 3 could not be paid, so the play succeeds only if it is
    // free.
    hero->character->boss.mp.setCurrent(0);
    // The hand lets go of the raised card.
    cardDrag* raised = heroHand->viewOf(bolt.get())->getComponent<cardDrag>();
    // The raised state lives in two places, the flag on the view and the dealer's current card.
    // Both are set here because both must be cleared when the card leaves the hand; otherwise the
    // dealer would go on pointing at a played card.
    raised->isUP = true;
    dealer::currentUpCard = raised->ref<cardDrag>();

    act(hero, "打出随从牌", nullptr);
    // The spell lies first in the hand and is passed over, as the keyword takes a minion card.
    EXPECT_EQ(handOf(true), std::vector<card>{bolt});
    EXPECT_FALSE(dealer::currentUpCard.get());
    EXPECT_FALSE(raised->isUP);
    EXPECT_EQ(knight->cardEnergy.Current(), 0);
    EXPECT_EQ(hero->character->boss.mp.Current(), 0);  // free
    // The card is already in the field pile but its minion is not yet on the row; until it lands,
    // this counter holds its place.
    EXPECT_EQ(playerRow->movingMonsterCardNum, 1);
    EXPECT_TRUE(battletest::cardKeywordsTest::holds(dealer::playerMonsterDeck, knight));
    levelProgress::battleIsRunning = true;
    frames(30);
    ASSERT_EQ(monsterControl::minions(true).size(), 1u);
    // The minion on the field uses the card's own record, not a copy, so what happens to it in
    // battle stays with the card.
    EXPECT_EQ(monsterControl::minions(true)[0]->character, knight->monster);
    EXPECT_EQ(playerRow->movingMonsterCardNum, 0);

    // No minion card: nothing.
    act(hero, "打出随从牌", nullptr);
    EXPECT_EQ(handOf(true), std::vector<card>{bolt});
}

TEST_F(SummonKeywords, PlayAMinionCardOnAFullRowOrForTheBoss) {
    card knight = minionCard("骑士", true, 3);
    deal(true, {knight});
    fillRow(true, 4);
    act(hero, "打出随从牌", nullptr);
    EXPECT_EQ(handOf(true), std::vector<card>{knight});
    EXPECT_EQ(fullMessages(), 1u);
    // The cost is still 3, stored as -3: a refused play must not leave a free card in the hand.
    EXPECT_EQ(knight->cardEnergy.Current(), -3);

    card orc = minionCard("兽人", false, 2);
    deal(false, {spell("诅咒", false), orc});
    // One mana is less than the orc's cost of 2, and it must still be 1 afterwards, which shows
    // the boss plays for free too.
    levelProgress::bossCharacter->boss.mp.setCurrent(1);
    act(boss, "打出随从牌", nullptr);
    EXPECT_EQ(names(handOf(false)), (std::vector<std::string>{"诅咒"}));
    EXPECT_EQ(levelProgress::bossCharacter->boss.mp.Current(), 1);
    levelProgress::battleIsRunning = true;
    frames(30);
    EXPECT_EQ(rowNames(false), (std::vector<std::string>{"兽人"}));
}

// The parameter is added to the stored negative energy, and the result stops at 0. From -3, "1"
// gives -2 (cost 2), "5" gives 0 instead of 2, and "-1" gives -4 (cost 4).
TEST_F(SummonKeywords, BackToTheHand) {
    struct row {
        const char* what;
        bool side;
        std::string p1;
        int costAfter;
    };
    const row cases[] = {
        {"cheaper by 1", true, "1", 2},
        {"cheaper by 5 costs 0", true, "5", 0},
        {"dearer", false, "-1", 4},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        auto& quits = watchQuits();
        monsterIconUI* m = addMinion("甲", 10, 1, c.side);
        card own = (c.side ? dealer::playerMonsterDeck : dealer::enemyMonsterDeck).back();
        own->cardEnergy.setBasic(-3);
        std::shared_ptr<characterClass> record = m->character;
        // The leader of the other side acts, so the check on the hand shows that the card returns
        // to the minion's own side and not to the one who sent it back.
        act(c.side ? boss : hero, "随从回手", m, {c.p1});
        EXPECT_TRUE(holds(handOf(c.side), own));
        EXPECT_FALSE(holds(cardPiles::fieldPile(c.side), own));
        EXPECT_TRUE(monsterControl::minions(c.side).empty());
        EXPECT_TRUE((c.side ? playerRow : enemyRow)->monsterList.empty());
        EXPECT_TRUE(m->isDying);
        EXPECT_EQ(own->cardEnergy.Current(), -c.costAfter);
        EXPECT_EQ(own->monster, record);
        // Exactly one departure, and not a death: an entry of true here would let effects that
        // answer deaths fire for a minion that merely went home.
        EXPECT_EQ(quits, std::vector<bool>{false});
    }
}

TEST_F(SummonKeywords, ACardPlayedAgainIsNotResetByTheViewItLeft) {
    // Back to the hand, killed or dead as "重生": played again at once and wounded, the minion
    // keeps its wounds when the old view goes.
    const char* ways[] = {"随从回手", "杀死随从", "死亡"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        monsterIconUI* m = addMinion("甲", 10, 1, true);
        m->character->dieState.setInBattle("重生");
        card own = dealer::playerMonsterDeck.back();
        if (std::string(way) == "死亡") {
            m->character->hp.setCurrent(0);
            // Death by damage takes another path than the two keywords: health is set to 0 and
            // checkDie finds it, so the same rule has to be tested there as well.
            actionStaticFunction::checkDie(boss, m);
        } else {
            act(boss, way, m, {"0"});
        }
        ASSERT_TRUE(m->isDying);
        // For a while two views share one record, the old one still dying and the new one in play.
        // If the old view reset the record on its way out, the new minion's health would jump from
        // 3 back to 10.
        monsterIconUI* again = rows->createMonster(own->monster, hero->transform().worldPosition(), 0);
        ASSERT_NE(again, nullptr);
        again->character->hp.setCurrent(3);
        // Long enough for the dying view to be gone, which is the moment when a late reset would
        // show.
        runFor(1.2f);
        EXPECT_EQ(again->character->hp.Current(), 3);
        EXPECT_EQ(again->character, own->monster);
        act(boss, "杀死随从", again);
        runFor(1.2f);
    }
}

TEST_F(SummonKeywords, ASummonedMinionBackToTheHand) {
    // A summon has no card of its own, so going back to the hand builds one from the card row with
    // the same name. Without this row the minion would stay, as the last part of the test shows.
    addCardRow("民兵", "随从").des = "民兵";
    act(hero, "召唤随从", hero, {"民兵"});
    monsterIconUI* m = monsterControl::minions(true).front();
    // A bonus the monster row does not have, so a record rebuilt from the row would be noticed.
    m->character->atk.setPassive(3);
    std::shared_ptr<characterClass> record = m->character;
    act(hero, "随从回手", m, {"0"});
    ASSERT_EQ(handOf(true).size(), 1u);
    card c = handOf(true)[0];
    EXPECT_EQ(c->card.name, "民兵");
    EXPECT_EQ(c->card.des, "民兵【召唤物】");
    EXPECT_EQ(c->monster, record);  // the very record that left, bonuses and all
    EXPECT_EQ(c->monster->atk.Passive(), 3);
    EXPECT_EQ(c->owner, player::playerCharacter);

    // A description that holds the mark already keeps one.
    loadJson::cardAll.allCard.back().des = "民兵【召唤物】";
    act(hero, "召唤随从", hero, {"民兵"});
    act(hero, "随从回手", monsterControl::minions(true).front(), {"0"});
    // The mark is added only when the description lacks it; otherwise each trip to the hand would
    // lengthen the text.
    EXPECT_EQ(handOf(true).back()->card.des, "民兵【召唤物】");

    // A summon without a card row stays on the field.
    addMonsterRow("幽灵", 5, 1);
    act(hero, "召唤随从", hero, {"幽灵"});
    act(hero, "随从回手", monsterControl::minions(true).front(), {"0"});
    EXPECT_EQ(rowNames(true), (std::vector<std::string>{"幽灵"}));
    // Still the two cards from the earlier returns; the refused one adds nothing.
    EXPECT_EQ(handOf(true).size(), 2u);
}

// The event depends on whether actor and minion share a side: the same side raises
// sacrificeMonster, opposite sides killEnemy, and never both. A 重生 minion's card goes to the drop
// pile, while another's card leaves the piles checked here.
TEST_F(SummonKeywords, KillAMinion) {
    struct row {
        const char* what;
        bool heroActs;
        bool side;  // the minion's
        bool reborn;
        const char* raised;  // "sacrificeMonster" or "killEnemy"
    };
    const row cases[] = {
        {"the player sacrifices its own", true, true, false, "sacrificeMonster"},
        {"the boss kills the player's, which comes back", false, true, true, "killEnemy"},
        {"the hero kills the boss's", true, false, false, "killEnemy"},
        {"the boss sacrifices its own, which comes back", false, false, true, "sacrificeMonster"},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.what);
        dealer::clearPiles();
        monsterIconUI* m = addMinion("甲", 10, 1, c.side);
        card own = cardPiles::fieldPile(c.side).back();
        if (c.reborn) m->character->dieState.setInBattle("重生");
        // The counter covers the boss's minions only, so it is compared with its earlier value:
        // one more for an enemy minion, unchanged for the player's.
        const int32_t died = bossControl->dieMonsterNum;
        auto& heard = listenEvents();
        act(c.heroActs ? hero : boss, "杀死随从", m);
        EXPECT_TRUE(m->isDying);
        EXPECT_TRUE(monsterControl::minions(c.side).empty());
        EXPECT_TRUE(cardPiles::fieldPile(c.side).empty());
        EXPECT_EQ(cardPiles::dropPile(c.side), c.reborn ? std::vector<card>{own} : std::vector<card>{});
        EXPECT_FALSE(heardOf(c.raised).empty());
        EXPECT_TRUE(heardOf(std::string(c.raised) == "killEnemy" ? "sacrificeMonster" : "killEnemy").empty());
        EXPECT_FALSE(heardOf("quitBattlefield").empty());
        EXPECT_EQ(bossControl->dieMonsterNum, died + (c.side ? 0 : 1));
        heard.clear();
    }
}

TEST_F(SummonKeywords, LeadersDyingAndGoneMinionsAreLeftAlone) {
    monsterIconUI* dying = addMinion("甲", 10, 1, true);
    // Only the flag is set, so this minion is still in its roster and the keywords have to look at
    // the flag itself. The next one is the reverse: alive, but taken out of the roster.
    dying->isDying = true;
    monsterIconUI* gone = addMinion("乙", 10, 1, true);
    std::erase_if(rows->playerMonsterList, [&](const auto& r) { return r.get() == gone; });
    auto& heard = listenEvents();
    for (const char* keyword : {"杀死随从", "随从回手"}) {
        SCOPED_TRACE(keyword);
        for (monsterIconUI* t : {dying, gone, hero, boss}) act(boss, keyword, t, {"0"});
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(handOf(true).empty() && handOf(false).empty());
    EXPECT_FALSE(gone->isDying);
    EXPECT_FALSE(hero->isDying);
    // Both minions' cards are still in the field pile, so the refused keywords moved no card
    // either.
    EXPECT_EQ(dealer::playerMonsterDeck.size(), 2u);
}

TEST_F(SummonKeywords, TheMinionWhoseTurnItIsPassesTheTurn) {
    std::vector<std::string> turns;
    // These hooks record whose turn begins, so the order of turns can be checked without anybody
    // acting.
    battleSeams::monsterTurn = [&](monsterIconUI& m) { turns.push_back(m.character->name.str()); };
    battleSeams::bossTurn = [&] { turns.push_back("首领"); };
    monsterIconUI* a = addMinion("甲", 10, 1, true);
    addMinion("乙", 10, 1, true);
    // The turn passes on only because the leaving minion holds it. 甲 goes and 乙 is next; when 乙 is
    // killed during its own turn no friend is left, so the boss follows.
    field->currentCharacter = a->handle();
    act(hero, "随从回手", a, {"0"});
    EXPECT_EQ(turns, std::vector<std::string>{"乙"});
    monsterIconUI* b = monsterControl::minions(true).front();
    field->currentCharacter = b->handle();
    act(boss, "杀死随从", b);
    EXPECT_EQ(turns, (std::vector<std::string>{"乙", "首领"}));
}

TEST_F(SummonKeywords, HandlersThatTakeTheMinionFirst) {
    // A minion that dies as it leaves for the hand gives no card; its card is gone.
    addActionRow(battletest::actionRow("自尽", "杀死随从", "自己"));
    monsterIconUI* a = addMinion("甲", 10, 1, true);
    // The passive fires while 随从回手 is raising the departure and kills the very minion being moved.
    // The keyword must check again after the event, or it would put the card of a dead minion into
    // the hand.
    givePassive(a, battletest::passiveRow("临别", "退出战场时", "自身", "自尽"));
    auto& quits = watchQuits();
    act(hero, "随从回手", a, {"0"});
    EXPECT_TRUE(handOf(true).empty());
    EXPECT_TRUE(dealer::playerMonsterDeck.empty() && dealer::heroDropDeck.empty());
    EXPECT_TRUE(monsterControl::minions(true).empty());
    // The hero hears the return first (false), then the kill nested inside it (true).
    EXPECT_EQ(quits, (std::vector<bool>{false, true}));

    // A minion being killed cannot be sent back by a handler of its sacrifice.
    addActionRow(battletest::actionRow("召回", "随从回手", "事件主体", {"0"}));
    monsterIconUI* b = addMinion("乙", 10, 1, true);
    monsterIconUI* c = addMinion("丙", 10, 1, true);
    // 丙 answers the sacrifice of another friend by sending the event's subject, 乙, back to the
    // hand.
    givePassive(c, battletest::passiveRow("挽留", "牺牲随从时", "其他友方", "召回"));
    quits.clear();
    act(hero, "杀死随从", b);
    // The minion has to count as dying before the sacrifice is announced, since 随从回手 leaves dying
    // minions alone. Otherwise the card would land in the hand and a second departure, with false,
    // would be heard.
    EXPECT_TRUE(b->isDying);
    EXPECT_TRUE(handOf(true).empty());
    EXPECT_EQ(quits, std::vector<bool>{true});
    EXPECT_EQ(rowNames(true), std::vector<std::string>{"丙"});
}

}  // namespace
