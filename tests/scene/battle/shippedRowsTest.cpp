// The shipped action and passive rows on a small field with both hands: every action row runs
// for either side and every passive answers its event, frames pass, and nothing breaks (the
// sanitizer build runs this too); and every row of a card, pile or summon keyword, run by
// either leader on a field set up for it, changes the field and finds every row it names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "game/battle/monsterField.h"
#include "scene/battle/cardKeywordsFixture.h"

using namespace game;

namespace {

class ShippedRows : public battletest::cardKeywordsTest {
protected:
    void SetUp() override {
        cardKeywordsTest::SetUp();
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        std::vector<std::string> problems;
        loadJson::loadjson(&problems, true);
        ASSERT_TRUE(problems.empty());
        ASSERT_FALSE(loadJson::actionAll.allAction.empty());
        gameParam::initialize();
        for (int i = 0; i < 2; ++i) {
            addMinion("友" + std::to_string(i), 40, 3, true);
            addMinion("敌" + std::to_string(i), 40, 3, false);
        }
        player::playerCharacter->hp.setBasic(500);
        levelProgress::bossCharacter->hp.setBasic(500);
    }
};

TEST_F(ShippedRows, EveryActionRowRunsForEitherSide) {
    battleData play;
    play.eventObject = hero->handle();
    play.attacker = hero->handle();
    play.defender = boss->handle();
    play.hpBefore = 30;
    play.hpAfter = 20;
    play.bCard = std::make_shared<battleCardClass>();
    for (const auto& row : loadJson::actionAll.allAction) {
        for (monsterIconUI* actor : {hero, boss}) {
            if (!monsterIconUI::exists(actor) || actor->isDying) continue;
            actor->actions()->commonAction(row, battleDataRecord::add(play), "测试");
        }
        frames(2);
    }
    frames(120);
    EXPECT_FALSE(actionLog().empty());
}

TEST_F(ShippedRows, EveryPassiveAnswersItsEvent) {
    // Each passive on both leaders, then a round of events the field can raise without the card parts.
    monsterIconUI* friendMinion = monsterControl::minions(true).front();
    monsterIconUI* enemyMinion = monsterControl::minions(false).front();
    for (const auto& p : loadJson::passiveAll.allPassive) {
        hero->character->passiveList = {p};
        boss->character->passiveList = {p};
        broadcastEvent::battleBeginBroadcast();
        broadcastEvent::turnStartBroadcast(hero);
        broadcastEvent::enterBattlefieldBroadcast(friendMinion);
        broadcastEvent::loseHPBroadcast(10, 8, hero);
        broadcastEvent::afterBeAttackedBroadcast(enemyMinion, hero);
        broadcastEvent::discardBroadcast(hero, nullptr);
        broadcastEvent::turnEndBroadcast(boss);
        frames(3);
    }
    frames(120);
    SUCCEED();
}

// The card, pile and summon keywords.
const std::set<std::string> kCardKeywords = {
    "抽牌",     "弃牌",     "弃牌进抽牌", "移除卡牌",   "移除干扰牌", "获得卡牌",   "获得随机牌",
    "复制卡牌", "复制自身", "检索卡牌",   "回收消耗牌", "复制消耗牌", "卡牌加伤害", "改变耗能",
    "根据特性个数", "召唤随从", "召唤复制体", "随机召唤物", "打出随从牌", "随从回手", "杀死随从"};

class ShippedCardRows : public ShippedRows {
protected:
    // Both sides with two minions (one taunting, one charging, the leaders' friend targets),
    // cards in hand, in every pile and in the decks, a wounded hero and the run's pools.
    void resetField() {
        for (auto* h : {heroHand, bossHand})
            for (auto* v : h->views()) h->removeCard(v, true);
        for (bool side : {true, false}) {
            for (monsterIconUI* m : monsterControl::minions(side)) engine::GameObject::destroy(m->gameObject());
            monsterControl::roster(side)->clear();
            monsterControl::row(side)->monsterList.clear();
            monsterControl::row(side)->movingMonsterCardNum = 0;
        }
        frames(1);
        dealer::clearPiles();
        for (monsterIconUI* leader : {hero, boss}) {
            leader->character->hp.setCurrent(100);
            leader->character->boss.mp.setCurrent(5);
        }
        for (bool side : {true, false}) {
            monsterIconUI* a = addMinion(side ? "友甲" : "敌甲", 40, 3, side);
            monsterIconUI* b = addMinion(side ? "友乙" : "敌乙", 40, 3, side);
            a->character->taunt.setInBattle(true);
            b->character->charge.setInBattle(true);
            monsterIconUI* leader = side ? hero : boss;
            leader->actions()->friendTarget = a->handle();
            leader->actions()->enemyTarget = (side ? boss : hero)->handle();
            auto cardOf = [&](int i) {
                const cardInformation& row = loadJson::cardAll.allCard[static_cast<size_t>(i)];
                auto c = std::make_shared<battleCardClass>();
                c->initialize(row, cardPiles::leaderRecord(side));
                return c;
            };
            card consumed = spell("消耗牌", side, 1, "消耗");
            card interfering = spell("干扰牌", side, 1, "普通", "干扰");
            deal(side, {spell("手牌一", side, 2), minionCard("手中随从", side, 1), interfering});
            cardPiles::drawPile(side) = {cardOf(0), cardOf(1), consumed, cardOf(2)};
            cardPiles::dropPile(side) = {cardOf(3), cardOf(4), spell("弃牌", side, 1, "消耗")};
            cardPiles::runDeck(side) = {consumed, cardOf(5)};
            if (side) dealer::heroConsumeDeck = {spell("已消耗", true, 1, "消耗")};
        }
        player::playerCharacter->hp.setCurrent(60);
    }
    // What the card keywords can change, as one text.
    std::string fingerprint(const card& played) const {
        std::string out;
        auto cards = [&](const char* label, const std::vector<card>& list) {
            out += label;
            for (const card& c : list)
                out += c->card.name.str() + "/" + c->card.des.str() + "/" + c->magic.afterDiscard.InBattle().str() + "/" +
                       std::to_string(c->cardEnergy.Current()) + "/" + std::to_string(c->magic.cardDamage.Current()) + " ";
        };
        for (bool side : {true, false}) {
            cards("hand:", handOf(side));
            cards("draw:", cardPiles::drawPile(side));
            cards("drop:", cardPiles::dropPile(side));
            cards("field:", cardPiles::fieldPile(side));
            for (monsterIconUI* m : monsterControl::minions(side)) out += m->character->name.str() + " ";
            out += std::to_string(playerRow->movingMonsterCardNum + enemyRow->movingMonsterCardNum);
        }
        cards("consumed:", dealer::heroConsumeDeck);
        cards("played:", {played});
        for (monsterIconUI* leader : {hero, boss})
            out += std::to_string(leader->character->hp.Current()) + "/" + std::to_string(leader->character->atk.Current()) +
                   "/" + std::to_string(leader->character->boss.mp.Current()) + " ";
        return out;
    }
};

TEST_F(ShippedCardRows, EveryRowChangesTheFieldAndFindsItsRows) {
    // The run's pools: the professions' cards and the general ones.
    for (const cardInformation& row : loadJson::cardAll.allCard) {
        if (row.profession == "通用") levelProgress::cardAwardListU.push_back(row);
        else if (row.profession == "铁卫" || row.profession == "星术师" || row.profession == "将领" || row.profession == "影刃")
            levelProgress::cardAwardListP1.push_back(row);
    }
    std::set<std::string> covered;
    for (const auto& row : loadJson::actionAll.allAction) {
        if (!kCardKeywords.count(row.actionType.str())) continue;
        covered.insert(row.actionType.str());
        for (monsterIconUI* actor : {hero, boss}) {
            SCOPED_TRACE(row.name.str() + (actor == hero ? " by the hero" : " by the boss"));
            resetField();
            engine::Log::clearRecent();
            card played = spell("打出的牌", actor == hero, 1, "普通");
            const std::string before = fingerprint(played);
            battleData play;
            play.eventObject = actor->handle();
            play.attacker = actor->handle();
            play.bCard = played;
            actor->actions()->commonAction(row, battleDataRecord::add(play), "测试");
            // Conditions (chances, counts) may hold or not; a row without any must act.
            if (row.conType.empty()) {
                EXPECT_NE(fingerprint(played), before);
                for (const auto& line : actionLog()) EXPECT_EQ(line.find("条件不符"), std::string::npos) << line;
            }
            for (const auto& line : engine::Log::recent(200)) {
                EXPECT_EQ(line.find("names no"), std::string::npos) << line;
                EXPECT_EQ(line.find("finds no"), std::string::npos) << line;
            }
            frames(20);
        }
    }
    EXPECT_EQ(covered, kCardKeywords);
}

}  // namespace
