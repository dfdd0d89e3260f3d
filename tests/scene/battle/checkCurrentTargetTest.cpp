// Target repair: the hero's and the boss's targets when their character goes, with the
// pointer's last enemy, stealth, magic immunity, seeded random picks, and no candidate at all.
#include <gtest/gtest.h>

#include "game/battle/actionStaticFunction.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Each test points a hero or boss target at a character by hand, makes that character go, and
// reads the target back. The repair is reached either through kill(), which goes by way of
// checkDie, or by calling checkCurrentTarget directly when the leaving character should be named
// without dying.
class CheckCurrentTarget : public battletest::battleFieldTest {
protected:
    void SetUp() override {
        battleFieldTest::SetUp();
        addBuffRow("隐匿", "", 0, 1, "", "");
    }
    actionControl* heroAC() const { return hero->actions(); }
    actionControl* bossAC() const { return boss->actions(); }
    static void hide(monsterIconUI* m) { m->buffs()->addBuff("隐匿", 1); }
    // Health goes to zero first, so that checkDie finds a dead character. The tests read the
    // targets straight after this call with no frame in between, so the repair has to finish
    // inside it.
    void kill(monsterIconUI* m) {
        m->character->hp.setCurrent(0);
        actionStaticFunction::checkDie(nullptr, m);
    }
};

TEST_F(CheckCurrentTarget, HerosEnemyTargetPrefersTheEnemyThePointerLastEntered) {
    monsterIconUI* a = addMinion("甲", 5, 1, false);
    monsterIconUI* b = addMinion("乙", 5, 1, false);
    heroAC()->enemyTarget = a->handle();
    // The target is assigned directly, so the frame is switched on by hand. Without this the last
    // check, that it left the old target, would prove nothing.
    a->extra()->showTargetFrame(true);
    rows->nextEnemyTarget = b->handle();
    kill(a);
    EXPECT_EQ(heroAC()->enemyTarget.get(), b);
    EXPECT_TRUE(b->extra()->targetFrameShown());
    EXPECT_FALSE(a->extra()->targetFrameShown());
}

TEST_F(CheckCurrentTarget, HerosEnemyTargetFallsBackFromTheBackPassingStealthAndImmunity) {
    monsterIconUI* hiddenOne = addMinion("隐", 5, 1, false);
    monsterIconUI* immuneOne = addMinion("免", 5, 1, false);
    monsterIconUI* plain = addMinion("普", 5, 1, false);
    monsterIconUI* target = addMinion("靶", 5, 1, false);
    hide(hiddenOne);
    immuneOne->character->immune.setInBattle(true);
    rows->nextEnemyTarget = hiddenOne->handle();  // a hidden pointer target is passed over
    heroAC()->enemyTarget = target->handle();
    kill(target);
    EXPECT_EQ(heroAC()->enemyTarget.get(), plain);

    kill(plain);
    EXPECT_EQ(heroAC()->enemyTarget.get(), boss);  // the boss comes before an immune minion
    // Aiming at the immune minion makes its death trigger another repair. The boss is hidden
    // before that death, which leaves two hidden enemies and no candidate.
    heroAC()->enemyTarget = immuneOne->handle();
    hide(boss);
    kill(immuneOne);
    EXPECT_EQ(heroAC()->enemyTarget.get(), nullptr);  // only hidden ones left: none, not a dead one
}

TEST_F(CheckCurrentTarget, ImmuneEnemyIsTakenWhenNothingElseStands) {
    monsterIconUI* immuneOne = addMinion("免", 5, 1, false);
    immuneOne->character->immune.setInBattle(true);
    monsterIconUI* target = addMinion("靶", 5, 1, false);
    // With the boss in view the repair would choose it ahead of the immune minion, so it has to be
    // hidden for this last resort to be reached.
    hide(boss);
    heroAC()->enemyTarget = target->handle();
    kill(target);
    EXPECT_EQ(heroAC()->enemyTarget.get(), immuneOne);
}

TEST_F(CheckCurrentTarget, BossLeavesTheHeroOutWhenSeveralStand) {
    monsterIconUI* a = addMinion("甲", 5, 1, true);
    monsterIconUI* b = addMinion("乙", 5, 1, true);
    monsterIconUI* c = addMinion("丙", 5, 1, true);
    std::vector<monsterIconUI*> picks;
    // Every round aims at 丙 again because the round before moved the target away. 丙 still has its
    // health, so only being passed as the argument rules it out, which leaves 甲 and 乙 to be drawn.
    // The seeds are fixed, so the forty picks repeat from run to run.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::game().seed(seed);
        bossAC()->enemyTarget = c->handle();
        actionStaticFunction::checkCurrentTarget(c);
        picks.push_back(bossAC()->enemyTarget.get());
    }
    EXPECT_NE(std::find(picks.begin(), picks.end(), a), picks.end());
    EXPECT_NE(std::find(picks.begin(), picks.end(), b), picks.end());
    EXPECT_EQ(std::find(picks.begin(), picks.end(), hero), picks.end());
    EXPECT_EQ(std::find(picks.begin(), picks.end(), c), picks.end());

    engine::Random::game().seed(7);
    bossAC()->enemyTarget = c->handle();
    actionStaticFunction::checkCurrentTarget(c);
    monsterIconUI* first = bossAC()->enemyTarget.get();
    // Both the seed and the starting target are put back, so the second call begins from the same
    // state as the first.
    engine::Random::game().seed(7);
    bossAC()->enemyTarget = c->handle();
    actionStaticFunction::checkCurrentTarget(c);
    EXPECT_EQ(bossAC()->enemyTarget.get(), first);  // the same seed, the same pick
}

TEST_F(CheckCurrentTarget, BossTakesTheOnlyCandidateOrNone) {
    monsterIconUI* a = addMinion("甲", 5, 1, true);
    bossAC()->enemyTarget = a->handle();
    kill(a);
    EXPECT_EQ(bossAC()->enemyTarget.get(), hero);
    monsterIconUI* b = addMinion("乙", 5, 1, true);
    hide(hero);
    bossAC()->enemyTarget = b->handle();
    // 丙 must stand before 乙 dies to be weighed in that repair. The boss ends with no target here,
    // whereas the hero does fall back on an immune enemy.
    monsterIconUI* c = addMinion("丙", 5, 1, true);
    c->character->immune.setInBattle(true);
    kill(b);
    EXPECT_EQ(bossAC()->enemyTarget.get(), nullptr);  // hidden hero, immune minion
}

TEST_F(CheckCurrentTarget, FriendTargetsArePickedAtRandomFromTheirSide) {
    monsterIconUI* a = addMinion("甲", 5, 1, true);
    monsterIconUI* e = addMinion("敌", 5, 1, false);
    heroAC()->friendTarget = a->handle();
    bossAC()->friendTarget = e->handle();
    // This death leaves one character on the side, so the random pick has a single outcome and
    // needs no seed.
    kill(a);
    EXPECT_EQ(heroAC()->friendTarget.get(), hero);  // the only one left
    EXPECT_TRUE(hero->extra()->targetFrameShown());
    kill(e);
    EXPECT_EQ(bossAC()->friendTarget.get(), boss);
    EXPECT_FALSE(boss->extra()->targetFrameShown());  // the boss's targets carry no frame
}

TEST_F(CheckCurrentTarget, CallWithoutACharacterRepairsTargetsThatAreGone) {
    monsterIconUI* a = addMinion("甲", 5, 1, false);
    monsterIconUI* b = addMinion("乙", 5, 1, false);
    heroAC()->enemyTarget = a->handle();
    engine::GameObject::destroy(a->gameObject());
    frames(1);
    // With null no leaving character is named, so the repair has to notice by itself that the
    // hero's target was destroyed. 乙 is then chosen although the boss also stands.
    actionStaticFunction::checkCurrentTarget(nullptr);
    EXPECT_EQ(heroAC()->enemyTarget.get(), b);
    EXPECT_EQ(bossAC()->enemyTarget.get(), hero);  // still standing: untouched
    EXPECT_EQ(heroAC()->friendTarget.get(), hero);
}

}  // namespace
