// Character tips and the pointer on characters, on the real battle scene: a press opens the tips
// over the dimming mask with the status line, passives and keyword rows, the release closes
// them; placement at each edge; an attack, a slide or a death closes them without counting as
// the tutorial's held minion; enter and exit reach characters crossed during a card drag (with
// the spell-target glow); the target frame pulses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/monsterExtraFunc.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

class CharacterTips : public battletest::battleSceneTest {
protected:
    void prepare() override {
        auto tip = [](const char* key, const char* des) {
            tipsInformation t;
            t.key = key;
            t.des = des;
            return t;
        };
        loadJson::cardAll.allTips = {tip("嘲讽", "敌人必须先攻击它"), tip("中毒", "回合结束时受到伤害"),
                                     tip("重生", "死亡后复活一次"), tip("流血", "")};
        auto buff = [](const char* name, const char* image) {
            buffInformation b;
            b.name = name;
            b.image = image;
            b.endValue = 1;
            return b;
        };
        loadJson::buffAll.allBuff = {buff("中毒", "buff/中毒"), buff("流血", "buff/流血"), buff("光环", "")};
    }

    void SetUp() override {
        battletest::battleSceneTest::SetUp();
        buildScene();
    }

    // Input through the event system, one frame each.
    void inject(const std::function<void()>& feed) {
        engine::Application::get().setFrameHook(feed);
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    }
    void down(engine::Vec2 p) { inject([p] { engine::Input::pointerDown(p); }); }
    void move(engine::Vec2 p) { inject([p] { engine::Input::pointerMove(p); }); }
    void up(engine::Vec2 p) { inject([p] { engine::Input::pointerUp(p); }); }
    // Moves there in a few frames, as a hand does.
    void glide(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
    }
    // The middle of what is drawn (a character stands on its position).
    static engine::Vec2 at(const engine::Component* c) {
        engine::Rect r = c->transform().worldRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    static float maskAlpha() {
        engine::GameObject* mask = engine::GameObject::find(monsterExtraFunc::maskName);
        auto* cg = mask ? mask->getComponent<engine::CanvasGroup>() : nullptr;
        return cg ? cg->alpha : -1.f;
    }
    static float alphaOf(const engine::Ref<engine::GameObject>& o) {
        auto* cg = o ? o->getComponent<engine::CanvasGroup>() : nullptr;
        return cg ? cg->alpha : -1.f;
    }
    static engine::GameObject* canvas() { return engine::GameObject::find("Canvas"); }

    // A wolf with two buffs with pictures and one without, taunt and rebirth, two passives
    // with pictures (one naming a keyword twice) and one without, and one temporary passive.
    monsterIconUI* wolf() {
        monsterIconUI* m = place("狼", true);
        characterClass& c = *m->character;
        c.atk.setPassive(2);
        c.hp.setPassive(3);
        c.taunt.setInBattle(true);
        c.dieState.setInBattle("重生");
        c.passiveList = {battletest::passiveRow("毒牙", "", "", "", 0, "passive/毒牙"),
                         battletest::passiveRow("藏", "", "", "", 0, ""),
                         battletest::passiveRow("嚎叫", "", "", "", 0, "passive/嚎叫")};
        c.passiveList[0].des = "攻击使目标中毒，中毒可叠加";
        c.passiveList[1].des = "不显示";
        c.passiveList[2].des = "死后重生";
        c.tempPassiveList = {battletest::passiveRow("战吼", "", "", "", 0, "passive/战吼")};
        c.tempPassiveList[0].des = "本场战斗获得";
        m->buffs()->addBuff("中毒", 2);
        m->buffs()->addBuff("流血", 1);
        m->buffs()->addBuff("光环", 1);
        runFor(0.4f);  // the row's slide
        return m;
    }
};

TEST_F(CharacterTips, PressOpensTheTipsOverTheMaskAndTheReleaseCloses) {
    monsterIconUI* m = wolf();
    monsterExtraFunc* tips = m->extra();
    const engine::Vec3 dAt = tips->bpdList->transform().localPosition();
    const engine::Vec3 kAt = tips->keywordTipsList->transform().localPosition();
    EXPECT_FLOAT_EQ(maskAlpha(), 0.f);

    down(at(m));
    ASSERT_TRUE(tips->tipsOpen());
    EXPECT_EQ(tips->lines(), (std::vector<std::string>{"<b>中毒</b>2，<b>流血</b>1，<b>嘲讽</b>，<b>重生</b>",
                                                       "攻击使目标<b>中毒</b>，<b>中毒</b>可叠加", "死后<b>重生</b>",
                                                       "本场战斗获得"}));
    std::vector<std::string> keys;
    for (const auto& row : tips->tipRows()) keys.push_back(row.key.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"嘲讽", "中毒", "重生", "流血"}));  // each once, table order per line
    EXPECT_EQ(tips->attrDes->text(), " <sprite=0>3 <sprite=1>8");
    EXPECT_EQ(tips->bpdList->childCount(), 5);  // the numbers line and one entry per line
    EXPECT_EQ(tips->keywordTipsList->childCount(), 4);
    EXPECT_EQ(playerRow->monsterShowTips.get(), tips);

    // Under the canvas over the mask, transparent until placed; the mask takes no pointer.
    for (const auto& part : {tips->bpdList, tips->keywordTipsList, tips->name}) EXPECT_EQ(part->parent(), canvas());
    EXPECT_TRUE(tips->name->activeSelf());
    EXPECT_EQ(tips->name->findChild("Text")->getComponent<engine::Text>()->text(), "狼");
    EXPECT_FLOAT_EQ(maskAlpha(), 1.f);
    EXPECT_FLOAT_EQ(alphaOf(tips->bpdList), 0.f);
    engine::GameObject* hit = engine::EventSystem::raycast(at(m));
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit->name(), monsterExtraFunc::maskName);
    runFor(0.2f);
    EXPECT_TRUE(tips->placementPending());
    runFor(0.2f);
    EXPECT_FALSE(tips->placementPending());
    EXPECT_FLOAT_EQ(alphaOf(tips->bpdList), 1.f);
    EXPECT_FLOAT_EQ(alphaOf(tips->keywordTipsList), 1.f);

    up(at(m));
    EXPECT_FALSE(tips->tipsOpen());
    EXPECT_FALSE(tips->name->activeSelf());
    for (const auto& part : {tips->bpdList, tips->keywordTipsList, tips->name}) EXPECT_EQ(part->parent(), m->gameObject());
    EXPECT_EQ(tips->bpdList->transform().localPosition(), dAt);
    EXPECT_EQ(tips->keywordTipsList->transform().localPosition(), kAt);
    EXPECT_FLOAT_EQ(maskAlpha(), 0.f);
    EXPECT_FALSE(playerRow->monsterShowTips);

    // Reopened, nothing is left over from the first time.
    down(at(m));
    EXPECT_EQ(tips->bpdList->childCount(), 5);
    up(at(m));
}

TEST_F(CharacterTips, TheHeroListsOnlyItsTemporaryPassives) {
    characterClass& c = *hero->character;
    c.passiveList = {battletest::passiveRow("勇气", "", "", "", 0, "passive/勇气")};
    c.passiveList[0].des = "自己的被动";
    c.tempPassiveList = {battletest::passiveRow("祝福", "", "", "", 0, "passive/祝福")};
    c.tempPassiveList[0].des = "战斗中获得";
    engine::PointerEventData e;
    hero->extra()->onPointerEnter(e);
    EXPECT_EQ(hero->extra()->lines(), std::vector<std::string>{"战斗中获得"});
    hero->extra()->onPointerExit(e);
    boss->character->passiveList = c.passiveList;
    boss->extra()->onPointerEnter(e);
    EXPECT_EQ(boss->extra()->lines(), std::vector<std::string>{"自己的被动"});
}

struct EdgeCase {
    const char* name;
    engine::Vec2 at;  // where the character stands
    int lines;        // description lines
    bool flips;       // the columns stand on the character's left
};

class TipsAtTheEdges : public CharacterTips, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(TipsAtTheEdges, StayInsideTheCanvas) {
    const EdgeCase& k = GetParam();
    boss->transform().setWorldPosition({k.at.x, k.at.y, 0});
    characterClass& c = *boss->character;
    for (int i = 0; i < k.lines; ++i) {
        c.passiveList.push_back(battletest::passiveRow("p" + std::to_string(i), "", "", "", 0, "passive/p"));
        c.passiveList.back().des = "每回合开始时对所有敌方角色造成两点伤害并使其中毒";
    }
    c.taunt.setInBattle(true);  // a keyword row, so the keyword column shows
    monsterExtraFunc* tips = boss->extra();
    engine::PointerEventData e;
    tips->onPointerEnter(e);
    runFor(0.4f);
    const float halfW = engine::Canvas::kWidth / 2.f, halfH = engine::Canvas::kHeight / 2.f;
    for (const auto& column : {tips->bpdList, tips->keywordTipsList}) {
        engine::Vec3 p = column->transform().localPosition();
        engine::Vec2 size = column->transform().size();
        EXPECT_GE(p.x, -halfW) << column->name();
        EXPECT_LE(p.x + size.x, halfW) << column->name();
        EXPECT_LE(p.y, halfH) << column->name();
        EXPECT_GE(p.y - size.y, -halfH) << column->name();
        const bool left = p.x + size.x <= k.at.x;
        EXPECT_EQ(left, k.flips) << column->name();
    }
    // Side by side, not over each other.
    const float dx = tips->bpdList->transform().localPosition().x, kx = tips->keywordTipsList->transform().localPosition().x;
    const float dw = tips->bpdList->transform().size().x, kw = tips->keywordTipsList->transform().size().x;
    EXPECT_TRUE(kx >= dx + dw || kx + kw <= dx);
}

INSTANTIATE_TEST_SUITE_P(Cases, TipsAtTheEdges,
                         ::testing::Values(EdgeCase{"right", {760, 200}, 1, true}, EdgeCase{"left", {-860, 0}, 1, false},
                                           EdgeCase{"bottom", {-300, -440}, 6, false},
                                           EdgeCase{"top", {0, 560}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What closes a held minion's tips, and whether letting go then is the tutorial's held minion.
struct CloseCase {
    const char* name;
    int interrupt;  // 0 none, 1 an enemy attack, 2 the row's slide (over by the release), 3 its death
    bool advances;
};

class HeldMinion : public CharacterTips, public ::testing::WithParamInterface<CloseCase> {
protected:
    void prepare() override {
        CharacterTips::prepare();
        unlockProgress::finishCombatTutorial = false;
        unlockProgress::useImageTutorial = false;  // the scripted steps
        combatT hold;
        hold.action = "按住随从图标";
        hold.param = "狼";
        hold.afterClick = "等待触发";
        hold.contentIndex = 0;
        combatT next = hold;
        next.action = "结束回合";
        next.param = "";
        loadJson::tutorialAll.allCombatT = {hold, next};
    }
    void TearDown() override {
        loadJson::tutorialAll = {};
        CharacterTips::TearDown();
    }
};

TEST_P(HeldMinion, LettingGoCountsOnlyForTipsThePressOpened) {
    monsterIconUI* m = place("狼", true);
    monsterIconUI* bear = place("熊", false);
    runFor(0.4f);
    combatTutorial* t = combatTutorial::instance.get();
    ASSERT_NE(t, nullptr);
    t->tutorialState = "限定操作";
    ASSERT_EQ(t->index, 0);
    monsterExtraFunc* tips = m->extra();
    engine::PointerEventData e;
    tips->onPointerEnter(e);
    ASSERT_TRUE(tips->tipsOpen());
    switch (GetParam().interrupt) {
        case 1: bear->actions()->attack(m, {"", "", "", ""}); break;
        case 2:
            playerRow->adjustPosition();
            runFor(0.3f);  // the slide is over before the release
            break;
        case 3: m->destroySelf(); break;
        default: break;
    }
    if (GetParam().interrupt) {
        EXPECT_FALSE(tips->tipsOpen());
        EXPECT_FLOAT_EQ(maskAlpha(), 0.f);
    }
    if (tips->isActiveAndEnabled()) tips->onPointerExit(e);  // a switched-off component hears no release
    EXPECT_FALSE(tips->tipsOpen());
    EXPECT_EQ(t->index, GetParam().advances ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldMinion,
                         ::testing::Values(CloseCase{"released", 0, true}, CloseCase{"attack", 1, false},
                                           CloseCase{"slide", 2, false}, CloseCase{"death", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTips, AnAttackClosesTheTipsOfEitherRowAndMarksThemAttacking) {
    monsterIconUI* fox = place("狐", true);
    monsterIconUI* bear = place("熊", false);
    runFor(0.4f);
    engine::PointerEventData e;
    bear->extra()->onPointerEnter(e);
    ASSERT_TRUE(bear->extra()->tipsOpen());
    fox->actions()->attack(boss, {"", "", "", ""});  // a player minion's attack closes an enemy's tips
    EXPECT_FALSE(bear->extra()->tipsOpen());
    EXPECT_TRUE(bear->extra()->isAttacking);
    bear->extra()->onPointerClick(e);
    EXPECT_NE(hero->actions()->enemyTarget.get(), bear);  // ignored until the pointer comes back
}

TEST_F(CharacterTips, EnterAndExitReachCharactersCrossedDuringACardDrag) {
    monsterIconUI* friendly = place("友", true);
    monsterIconUI* wolfEnemy = place("狼", false);
    player::playerCharacter->boss.mp.setCurrent(5);
    auto spell = spellCard("飞刃", "", "普通", 0, 1);
    spell->magic.needTarget = true;
    spell->magic.targetType = "敌方目标随从";
    cardInHand* card = deal(spell);
    runFor(0.5f);
    const engine::Vec2 from = at(card), mine = at(friendly), theirs = at(wolfEnemy), empty{-300, 420};

    down(from);
    glide(from, mine, 6);  // over the player's minion: not a valid target
    EXPECT_EQ(rows->magicTarget.get(), friendly);
    EXPECT_FALSE(friendly->extra()->highlightShown());
    EXPECT_FALSE(friendly->extra()->tipsOpen());  // no tips during a drag
    glide(mine, theirs);
    EXPECT_EQ(rows->magicTarget.get(), wolfEnemy);
    EXPECT_TRUE(wolfEnemy->extra()->highlightShown());
    EXPECT_EQ(rows->nextEnemyTarget.get(), wolfEnemy);
    glide(theirs, empty);
    EXPECT_FALSE(rows->magicTarget);
    EXPECT_FALSE(wolfEnemy->extra()->highlightShown());
    glide(empty, theirs);
    EXPECT_TRUE(wolfEnemy->extra()->highlightShown());
    up(theirs);
    settle();
    EXPECT_FALSE(wolfEnemy->extra()->highlightShown());
    EXPECT_TRUE(handNames().empty());
    EXPECT_EQ(hero->actions()->enemyTarget.get(), wolfEnemy);

    // A minion card dragged across a character opens no tips either, and still lands.
    runFor(0.5f);
    cardInHand* minion = deal(minionCard("狗", 0, 1));
    runFor(0.5f);
    const engine::Vec2 start = at(minion);
    down(start);
    glide(start, theirs, 6);
    EXPECT_FALSE(wolfEnemy->extra()->tipsOpen());
    glide(theirs, {mine.x + 200, mine.y});
    up({mine.x + 200, mine.y});
    settle();
    runFor(0.5f);
    EXPECT_EQ(names(playerRow->minions()), (std::vector<std::string>{"友", "狗"}));
}

TEST_F(CharacterTips, TheTargetFramePulsesForEver) {
    monsterIconUI* m = place("狼", false);
    frames(1);
    engine::GameObject* frame = m->extra()->currentTargetKuang.get();
    ASSERT_NE(frame, nullptr);
    runFor(1.5f);
    EXPECT_NEAR(frame->transform().localScale().x, 1.2f, 0.02f);
    runFor(1.5f);
    EXPECT_NEAR(frame->transform().localScale().x, 1.f, 0.02f);
    runFor(1.5f);
    EXPECT_NEAR(frame->transform().localScale().y, 1.2f, 0.02f);
}

}  // namespace
