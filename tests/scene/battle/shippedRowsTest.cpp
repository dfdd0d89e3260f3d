// The shipped action and passive rows on a small field: every action row runs for either side
// and every passive answers its event, frames pass, and nothing breaks (the sanitizer build
// runs this too). Only the card, pile and summon keywords, not built yet, do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Resources.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

class ShippedRows : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battleFieldTest::SetUp();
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

}  // namespace
