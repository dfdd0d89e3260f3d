// The battle's stage machine and the hero's turn: the set-up clock, pauses, the forced ends of a
// stunned hero and of an awakened boss, returned cards, the end of the turn, the energy reset,
// the result and its handling (a win's arithmetic, the tutorial's win), and the keys.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"

#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/buffControl.h"
#include "game/battle/characterTurnStage.h"
#include "game/battle/damageTextPrefab.h"
#include "game/data/gameParam.h"
#include "game/data/loadGameData.h"
#include "scene/battle/battleSceneFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {

// Builds a battle scene for each test, puts the hero, the piles or the stage into a chosen state,
// calls one step of the turn or lets frames run, and then reads the result. What a step did shows
// in the hand, the dealer's piles, the field's stage and result, and the hero's queue of timed
// actions. Many tests call heroTurn or a characterTurnStage function directly instead of waiting
// for the clock; those about set-up and the turn banner build the scene with true and run frames
// until the hero's turn. Piles, player and progress are statics, so a test that loops sets them
// again each round.
class BattleFlow : public battletest::battleSceneTest {
protected:
    void prepare() override {
        ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
        // Six cards with two dealt at the start and one drawn per turn give the numbers in the
        // set-up test: a hand of 2 with 4 left in the pile, then a hand of 3 on the first turn.
        for (int i = 0; i < 6; ++i) player::deck.push_back(minionCard("牌" + std::to_string(i)));
        player::playerCharacter->boss.startCard.setBasic(2);
        player::playerCharacter->boss.drawCard.setBasic(1);
    }
    int queued(monsterIconUI* m, const char* type) {
        int n = 0;
        // Adds up the repeat counts instead of counting entries, since one queued step can stand
        // for several actions: a single attack step with times 3 counts as 3. Steps without action
        // information are skipped.
        for (const auto& step : m->timers()->cardActionQueue)
            if (step.acInfo && step.acInfo->actionType == type) n += step.times;
        return n;
    }
    testsupport::TempDir dir;
};

TEST_F(BattleFlow, SetUpRunsOnTheStageClock) {
    buildScene(true);
    EXPECT_EQ(field->stage, "战斗开始");  // the first frame's clock passed 0.01 s
    EXPECT_EQ(heroHand->cardList.size(), 2u);
    EXPECT_EQ(dealer::heroDrawDeck.size(), 4u);
    EXPECT_TRUE(field->turnEndForbidden->activeSelf());
    battlePause::add("测试");
    runFor(2.f);
    EXPECT_EQ(field->stage, "战斗开始");  // paused: the clock stands
    battlePause::remove("测试");
    int framesToTurn = 0;
    // The cap ends the loop if the turn never comes. buildScene has already run one frame, hence
    // the 1 added below: 0.01 s and 0.9 s make 0.91 s, or 54.6 frames, so the stage changes on the
    // 55th.
    while (field->stage != "勇者回合" && framesToTurn < 200) {
        frames(1);
        ++framesToTurn;
    }
    // 0.9 s of game time after the start: 55 frames of 1/60 s in all.
    EXPECT_EQ(framesToTurn + 1, 55);
    EXPECT_EQ(field->turnNum, 1);
    EXPECT_TRUE(field->heroMayAct);
    EXPECT_FALSE(field->turnEndForbidden->activeSelf());
    EXPECT_EQ(heroHand->cardList.size(), 3u);
    EXPECT_NEAR(field->heroHead->transform().localPosition().x, -880.f, 0.01f);
    // On screen with its frame and energy, not half off the left edge.
    for (const char* part : {"currentTargetKuang", "mp"}) {
        engine::Rect r = field->heroHead->gameObject()->findChild(part)->transform().worldRect();
        EXPECT_GE(r.x, -engine::Canvas::kWidth / 2.f) << part;
    }
    EXPECT_GE(field->heroHead->transform().worldRect().x, -engine::Canvas::kWidth / 2.f);
}

TEST_F(BattleFlow, PauseReasonsHoldTheBattleUntilAllAreGone) {
    buildScene();
    battlePause::add("牌堆");
    battlePause::add("教学");
    battlePause::remove("牌堆");
    // One reason of the two is still held, so the battle must stay stopped; removing one must not
    // release the other.
    EXPECT_FALSE(levelProgress::battleIsRunning);
    battlePause::remove("教学");
    EXPECT_TRUE(levelProgress::battleIsRunning);
    battlePause::add("牌堆");
    engine::SceneManager::loadNow("battlefield");  // a new battle scene lets every reason go
    EXPECT_TRUE(levelProgress::battleIsRunning);
}

TEST_F(BattleFlow, AStunnedHeroGetsItsTurnStartAndNoMore) {
    battletest::battleField::addBuffRow("眩晕");
    buildScene();
    dealer::heroDrawDeck = {minionCard("抽到")};
    hero->character->turnHP.setBasic(2);
    hero->character->hp.setCurrent(20);
    hero->buffs()->addBuff("眩晕", 1);
    field->heroMayAct = false;
    // The whole turn runs inside this call: the healing of 2 takes the hero from 20 to 22, the
    // card is drawn, and then the stun forces the end, which drops the card again.
    field->heroTurn();
    EXPECT_EQ(hero->character->hp.Current(), 22);
    EXPECT_EQ(handNames(), std::vector<std::string>{});  // drawn, then dropped by the forced end
    EXPECT_EQ(names(dealer::heroDropDeck), std::vector<std::string>{"抽到"});
    EXPECT_FALSE(field->heroMayAct);
    EXPECT_TRUE(field->turnEndForbidden->activeSelf());
    EXPECT_EQ(queued(hero, "攻击"), 0);  // a stunned hero makes no turn-end attack
    EXPECT_EQ(queued(hero, "切换回合"), 1);
}

TEST_F(BattleFlow, AfterTheAwakeningEachHeroTurnEndsAtOnce) {
    buildScene();
    field->bossAwake = true;
    // The notDrop flag is what keeps this card in hand at the turn's end, while the ordinary one
    // beside it goes to the drop pile.
    auto kept = spellCard("保留牌");
    kept->magic.notDrop = true;
    deal(kept);
    deal(minionCard("弃掉"));
    hero->character->boss.mp.setCurrent(3);
    hero->character->boss.turnMP.setBasic(2);
    field->heroMayAct = false;
    field->heroTurn();
    EXPECT_EQ(field->turnNum, 1);
    EXPECT_EQ(handNames(), std::vector<std::string>{"保留牌"});
    EXPECT_EQ(names(dealer::heroDropDeck), std::vector<std::string>{"弃掉"});
    // Neither the 3 energy held before the turn nor the 2 set as the turn's gain is left after the
    // forced end.
    EXPECT_EQ(hero->character->boss.mp.Current(), 0);
    // Unlike a stunned hero, this one still makes its turn-end attack.
    EXPECT_EQ(queued(hero, "攻击"), 1);
}

TEST_F(BattleFlow, ReturnedCardsCountAgainstTheDraw) {
    buildScene();
    // Two cards come back each round, and only the part of the draw above two takes new ones: a
    // draw of 2 gives none, a draw of 1 still returns both, and a draw of 3 adds one card from the
    // pile, for hands of 2, 2 and 3.
    for (int draw : {2, 1, 3}) {
        for (auto* v : heroHand->views()) heroHand->removeCard(v, true);
        dealer::heroReturnCard = {spellCard("回来一"), spellCard("回来二")};
        dealer::heroDrawDeck = {minionCard("新牌")};
        hero->character->boss.drawCard.setCurrent(draw);
        characterTurnStage::heroDrawCard();
        const size_t expected = draw > 2 ? 3u : 2u;
        EXPECT_EQ(heroHand->cardList.size(), expected) << draw;
        EXPECT_TRUE(dealer::heroReturnCard.empty());
    }
}

TEST_F(BattleFlow, EndTurnButtonNeedsTheHerosTurnAndNothingInFlight) {
    buildScene();
    // Outside the hero's own stage the request must be ignored, so nothing may be queued.
    field->stage = "敌方首领回合";
    field->endHeroTurn();
    EXPECT_EQ(queued(hero, "切换回合"), 0);
    field->stage = "勇者回合";
    cardInHand* v = deal(minionCard("飞"));
    ASSERT_EQ(heroCardPlay::play(v), "");
    field->turnEndButton();
    EXPECT_EQ(queued(hero, "切换回合"), 0);  // the minion card is still flying
    runFor(0.3f);
    field->turnEndButton();
    EXPECT_EQ(queued(hero, "切换回合"), 1);
    // The change of turn is only queued at this point, yet the hero is barred at once. That closes
    // the gap in which a late card or a second tap could still get through.
    EXPECT_FALSE(field->heroMayAct);
    EXPECT_EQ(heroCardPlay::play(deal(minionCard("晚了"))), "当前不是你的回合");
    field->turnEndButton();  // a second tap ends nothing more
    EXPECT_EQ(queued(hero, "切换回合"), 1);
}

TEST_F(BattleFlow, TurnEndAttacks) {
    buildScene();
    for (int times : {3, 0}) {
        // Emptied each round, or the three attacks of the first would be counted in the second.
        hero->timers()->cardActionQueue.clear();
        hero->character->atkTimes.setCurrent(times);
        characterTurnStage::turnEndAttack(hero);
        EXPECT_EQ(queued(hero, "攻击"), times);
        // The pause before them comes only with them.
        EXPECT_EQ(hero->timers()->cardActionQueue.empty(), times == 0);
    }
}

TEST_F(BattleFlow, CardCostsGoBackAtTurnEnd) {
    buildScene();
    // Costs are stored as negative energy: a cost of 2 is -2, and the temporary 2 brings it to 0.
    // The reset removes only the temporary part, so this card returns to -2, while the lasting
    // discount on the other stays: -1 and 3 would make 2, which is held at 0.
    auto inHand = minionCard("手里", 0, 2);
    inHand->cardEnergy.setTemp(2);   // free for this turn only
    auto onPile = minionCard("堆里", 0, 1);
    onPile->cardEnergy.setPassive(3);  // a lasting discount below 0 cost stays at 0
    deal(inHand);
    dealer::heroDrawDeck = {onPile};
    EXPECT_EQ(inHand->cardEnergy.Current(), 0);
    characterTurnStage::resetHeroAllCardEnergy();
    EXPECT_EQ(inHand->cardEnergy.Current(), -2);
    EXPECT_EQ(onPile->cardEnergy.Current(), 0);
}

TEST_F(BattleFlow, ALaterResultReplacesAnEarlierOneUntilItIsHandled) {
    buildScene();
    field->fail();
    field->succeed();
    EXPECT_EQ(field->result(), "战斗胜利");
    // The two seconds let the decided result be handled. Until then a later call may replace it;
    // afterwards the finished state is final, as the second fail shows.
    runFor(2.f);
    EXPECT_EQ(field->result(), "战斗结束");
    EXPECT_TRUE(engine::GameObject::find("Canvas/successPanel"));
    field->fail();
    EXPECT_EQ(field->result(), "战斗结束");
    EXPECT_FALSE(levelProgress::battleIsRunning);  // steps, flights and the boss stand still
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
}

TEST_F(BattleFlow, NoHeroTurnStartsOnceTheResultIsDecided) {
    for (const bool heroFalls : {true, false}) {
        buildScene();
        monsterIconUI* fallen = heroFalls ? hero : boss;
        fallen->character->hp.setCurrent(0);
        // Setting the hit points to 0 decides nothing by itself; checkDie turns the fall into a
        // result. It takes the attacker first and the fallen second, so the pair is swapped with
        // the loser.
        actionStaticFunction::checkDie(heroFalls ? boss : hero, fallen);
        ASSERT_EQ(field->result(), heroFalls ? "战斗失败" : "战斗胜利");
        engine::GameObject* texts = engine::GameObject::find("attackMonsterPanel");
        ASSERT_NE(texts, nullptr);
        const size_t before = texts->children().size();
        const int32_t turns = field->turnNum;
        // Set to false first, so that finding it still false afterwards shows that no turn was
        // opened.
        field->heroMayAct = false;
        field->heroTurn();  // the boss's hand-over reaching the hero during the slow motion
        EXPECT_EQ(field->turnNum, turns) << heroFalls;
        EXPECT_FALSE(field->heroMayAct) << heroFalls;
        EXPECT_EQ(texts->children().size(), before) << heroFalls;  // no "你的回合开始"
        // Turning away the hero's turn must not hold up the handling of the result.
        runFor(2.f);
        EXPECT_EQ(field->result(), "战斗结束") << heroFalls;
    }
}

// A hero who falls within the banner's two seconds: the banner goes with the battle rather than
// standing frozen behind the result panel.
TEST_F(BattleFlow, TheTurnBannerGoesWhenTheBattleIsDecided) {
    // Counts the white texts still alive. One marked for destruction can remain among the children
    // for a while, so it is left out.
    auto messages = [] {
        int n = 0;
        if (engine::GameObject* texts = engine::GameObject::find("attackMonsterPanel"))
            for (const auto& child : texts->children())
                if (auto* t = child->getComponent<damageTextPrefab>(); t && t->kind == textColor::white && !child->isPendingDestroy()) ++n;
        return n;
    };
    for (const bool heroFalls : {true, false}) {
        buildScene(true);
        while (field->stage != "勇者回合") frames(1);
        frames(1);
        ASSERT_EQ(messages(), 1) << heroFalls;  // "你的回合开始"
        monsterIconUI* fallen = heroFalls ? hero : boss;
        fallen->character->hp.setCurrent(0);
        actionStaticFunction::checkDie(heroFalls ? boss : hero, fallen);
        frames(1);
        EXPECT_EQ(messages(), 0) << heroFalls;
        runFor(2.f);
        EXPECT_EQ(field->result(), "战斗结束") << heroFalls;
        // Checked again once the result is handled, so that a banner appearing late would be
        // caught too.
        EXPECT_EQ(messages(), 0) << heroFalls;
    }
}

TEST_F(BattleFlow, AWinPaysAndSaves) {
    levelInformation level;
    level.exp = 30;
    level.gold = 20;
    // The blank entry fills index 0, so that row 1 finds the level with the rewards.
    loadJson::levelAll.allLevel = {levelInformation{}, level};
    difficultyInformation d;
    d.exp = 50;
    d.gold = 5;
    levelProgress::difficulty = d;
    levelProgress::row = 1;
    for (int column : {3, 1, 2}) {
        // The step with column 3 belongs to row 0 and must be passed over although it leads the
        // list; of the two in row 1, column 1 comes first.
        auto step = std::make_shared<awardAfterBattleClass>();
        step->row = column == 3 ? 0 : 1;
        step->column = column;
        levelProgress::awardAfterBattleList.push_back(step);
    }
    gameParam::goldAfterBattle = 4;
    player::gold = 100;
    buildScene();
    field->tempGold = 7;
    field->succeed();
    runFor(2.f);
    EXPECT_EQ(levelProgress::killBossNum, 1);
    EXPECT_EQ(levelProgress::experience, 45);  // 30 and 50 % of it
    // The difficulty's gold is a flat amount, unlike its experience, which is a percentage: 100 +
    // 20 + 5 + 4 + 7 = 136, the figure expected again after loading.
    EXPECT_EQ(player::gold, 100 + 20 + 5 + 4 + 7);
    EXPECT_EQ(levelProgress::column, 1);  // the first step of the row in list order
    EXPECT_EQ(levelProgress::finishLevelCount, 1);
    // Both statics are wiped so that the values checked below can only come from the save.
    levelProgress::resetDefaults();
    player::resetDefaults();
    loadGameData::loadData();
    EXPECT_EQ(levelProgress::killBossNum, 1);
    EXPECT_EQ(player::gold, 136);
}

TEST_F(BattleFlow, TheTutorialsWinPaysNothingButSaves) {
    unlockProgress::finishCombatTutorial = false;
    player::gold = 10;
    buildScene();
    // A low value that any healing after the win would change.
    hero->character->hp.setCurrent(3);
    field->succeed();
    runFor(2.f);
    EXPECT_EQ(levelProgress::killBossNum, 0);
    EXPECT_EQ(player::gold, 10);
    EXPECT_EQ(hero->character->hp.Current(), 3);  // a won battle keeps the hero's wounds
    EXPECT_TRUE(engine::DataFolder::exists("playerInfo.json"));
}

TEST_F(BattleFlow, SpaceDrawsTwoAndAWins) {
    buildScene();
    dealer::heroDrawDeck = {minionCard("一"), minionCard("二"), minionCard("三")};
    auto press = [this](const char* key) {
        // The key is sent from inside the frame through the hook, and the hook is removed
        // afterwards so that later frames do not press it again.
        engine::Application::get().setFrameHook([key] { engine::Input::key(key); });
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    };
    press("space");
    EXPECT_EQ(heroHand->cardList.size(), 2u);
    press("a");
    EXPECT_EQ(field->result(), "战斗胜利");
}

}  // namespace
