// What the player reads off the battle board, on the real scene: the boss's next card explains
// itself while held, and the board's numbers and rows stay inside their badges, under the top bar
// and on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/buffControl.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/passiveBuffIcon.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/passiveControl.h"
#include "game/views/tipsUI.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

class BattleBoard : public battletest::battleSceneTest {
protected:
    void SetUp() override {
        battletest::battleSceneTest::SetUp();
        buildScene();
        // Where the hero stands once it has entered (the set-up slides it in from the left).
        hero->transform().setLocalPosition(-880.f, hero->transform().localPosition().y);
        frames(1);
    }
    void inject(const std::function<void()>& feed) {
        engine::Application::get().setFrameHook(feed);
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    }
    void down(engine::Vec2 p) { inject([p] { engine::Input::pointerDown(p); }); }
    void up(engine::Vec2 p) { inject([p] { engine::Input::pointerUp(p); }); }

    static engine::Rect rectOf(const char* path) {
        engine::GameObject* o = engine::GameObject::find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().worldRect() : engine::Rect{};
    }
    static engine::Vec2 middle(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    static float topBarEdge() { return rectOf("Canvas/topBG").y; }
    static bool onScreen(const engine::Rect& r) {
        const float w = engine::Canvas::kWidth / 2, h = engine::Canvas::kHeight / 2;
        return r.x >= -w && r.x + r.w <= w && r.y >= -h && r.y + r.h <= h;
    }
    static bool meet(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    // The drawn width of a text against the badge it stands on.
    static void expectInsideItsBadge(const engine::Ref<engine::Text>& t, const std::string& who) {
        ASSERT_NE(t.get(), nullptr) << who;
        engine::GameObject* badge = t->gameObject()->parent();
        EXPECT_LE(t->preferredWidth(), badge->transform().size().x - 4.f)
            << who << ": \"" << t->visibleText() << "\" on a badge " << badge->transform().size().x << " wide";
    }
    static passiveInformation passive(const std::string& name) {
        passiveInformation p;
        p.name = name;
        p.des = name;
        p.image = "passive/" + name;
        return p;
    }
};

// Big numbers stay on their badges (a late boss's hit points, a stacked hero's armour), and a
// badge goes back to its size when its number shrinks.
TEST_F(BattleBoard, NumbersStayOnTheirBadges) {
    struct Case {
        int hp, atk, armour, thorns;
    } cases[] = {{7, 3, 1, 1}, {121, 12, 25, 7}, {1345, 105, 150, 30}, {9, 2, 3, 2}};
    for (const Case& c : cases) {
        for (monsterIconUI* m : {hero, boss}) {
            m->character->hp.setCurrent(c.hp);
            m->character->atk.setCurrent(c.atk);
            m->character->shield.setCurrent(c.armour);
            m->character->thorny.setCurrent(c.thorns);
        }
        frames(1);
        for (monsterIconUI* m : {hero, boss}) {
            const std::string who = m->character->name.str() + " at " + std::to_string(c.hp);
            for (const auto* t : {&m->hp, &m->atk, &m->shield, &m->thorny}) {
                expectInsideItsBadge(*t, who);
                EXPECT_GT((*t)->outline(), 0.f) << who << ": a red number on the red badge needs its rim";
            }
            for (const auto* t : {&m->atkTimes, &m->turnHP})
                EXPECT_GT((*t)->outline(), 0.f) << who << ": a number over the picture needs its rim";
            EXPECT_TRUE(onScreen(m->hp->gameObject()->parent()->transform().worldRect())) << who;
        }
    }
    EXPECT_FLOAT_EQ(hero->hp->gameObject()->parent()->transform().size().x, 44.f) << "back to its size for 9";
}

// Each leader's energy stands on the cost gem the cards use, with the word under it; the number
// fits the gem however large.
TEST_F(BattleBoard, EnergyIsNamedAndStandsOnTheCardsCostGem) {
    for (bossIconUI* panel : {field->heroHead.get(), field->bossHead.get()}) {
        panel->monster->character->boss.mp.setCurrent(12);
        frames(1);
        engine::GameObject* leader = panel->gameObject();
        engine::GameObject* gem = leader->findChild("mpBG");
        engine::GameObject* word = leader->findChild("mpTitle");
        ASSERT_NE(gem, nullptr);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getComponent<engine::Text>()->visibleText(), "能量");
        const engine::Rect g = gem->transform().worldRect(), w = word->transform().worldRect();
        const engine::Vec2 number = middle(panel->mp->transform().worldRect());
        EXPECT_TRUE(number.x > g.x && number.x < g.x + g.w && number.y > g.y && number.y < g.y + g.h)
            << "the energy number stands on its gem";
        EXPECT_LE(panel->mp->preferredWidth(), g.w);
        EXPECT_LE(w.y + w.h, g.y + 1.f) << "the word under the gem";
        EXPECT_FALSE(meet(g, panel->turnMP->transform().worldRect())) << "\"+n\" beside the gem";
        EXPECT_TRUE(onScreen(g) && onScreen(w));
    }
}

// However many passives a leader holds, its icons stay on the screen, clear of each other, of its
// picture and its own passive row and, for the boss, of the next-card picture; extra icons take a
// row above.
TEST_F(BattleBoard, LeaderPassiveRowsStayOnTheScreen) {
    const engine::Rect nextCard = rectOf("Canvas/bossCard");
    // The hero gathers passives from its profession, builds and treasures; a boss's leader row
    // holds what cards and difficulty give it, two rows at the most.
    auto wanted = [](monsterIconUI* m, int count) { return m->character->playerTeam ? count : std::min(count, 8); };
    for (int count : {1, 6, 9, 14}) {
        for (bossIconUI* panel : {field->heroHead.get(), field->bossHead.get()}) {
            for (int i = static_cast<int>(panel->monster->passives()->passiveIconList.size());
                 i < wanted(panel->monster.get(), count); ++i)
                panel->showPassiveIcon(passive("被动" + std::to_string(i)));
        }
        runFor(0.3f);  // grown in and laid out
        for (bossIconUI* panel : {field->heroHead.get(), field->bossHead.get()}) {
            monsterIconUI* m = panel->monster.get();
            const std::string who = m->character->name.str() + " with " + std::to_string(count);
            const engine::Rect picture = m->icon->transform().worldRect();
            const engine::Rect ownRow = m->gameObject()->findChild("passiveContent")->transform().worldRect();
            std::vector<engine::Rect> drawn;
            for (const auto& ic : m->passives()->passiveIconList) drawn.push_back(ic->transform().worldRect());
            ASSERT_EQ(drawn.size(), static_cast<size_t>(wanted(m, count))) << who;
            for (size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_TRUE(onScreen(drawn[i])) << who << ": icon " << i << " at x " << drawn[i].x;
                EXPECT_FALSE(meet(drawn[i], picture)) << who << ": icon " << i << " on the picture";
                EXPECT_FALSE(meet(drawn[i], ownRow)) << who << ": icon " << i << " on the character's own passive row";
                if (!m->character->playerTeam) {
                    EXPECT_FALSE(meet(drawn[i], nextCard)) << who << ": icon " << i;
                }
                for (size_t j = 0; j < i; ++j) EXPECT_FALSE(meet(drawn[i], drawn[j])) << who << ": icons " << j << ", " << i;
            }
        }
    }
}

// Stack counts and pile counts carry a rim so they read over their pictures, and the pile counts
// stand whole on the screen.
TEST_F(BattleBoard, CountsReadOverTheirPicturesAndStayOnTheScreen) {
    buffInformation poison;
    poison.name = "中毒";
    poison.image = "buff/中毒";
    poison.endValue = 1;
    loadJson::buffAll.allBuff = {poison};
    boss->buffs()->addBuff("中毒", 5);
    frames(2);
    std::vector<passiveBuffIcon*> icons;
    boss->buffs()->content->getComponentsInChildren(icons);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->buffNum->visibleText(), "5");
    EXPECT_GT(icons[0]->buffNum->outline(), 0.f);
    for (const char* pile : {"Canvas/bottomBG/drawCard/drawCardNum", "Canvas/bottomBG/dropCard/dropCardNum"}) {
        engine::GameObject* count = engine::GameObject::find(pile);
        ASSERT_NE(count, nullptr) << pile;
        EXPECT_TRUE(onScreen(count->transform().worldRect())) << pile;
        EXPECT_GT(count->getComponent<engine::Text>()->outline(), 0.f) << pile;
    }
}

// The awakening countdown carries its word, and both go when the boss awakens.
TEST_F(BattleBoard, TheCountdownIsNamedAndGoesWithTheAwakening) {
    engine::GameObject* number = bossControl->awakeText->gameObject();
    engine::GameObject* word = engine::GameObject::find("Canvas/awakeTitle");
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getComponent<engine::Text>()->visibleText(), "距觉醒");
    EXPECT_TRUE(number->activeInHierarchy());
    EXPECT_FALSE(meet(word->transform().worldRect(), number->transform().worldRect()));
    EXPECT_LE(word->transform().worldRect().y + word->transform().worldRect().h, topBarEdge());
    field->bossAwake = true;
    frames(1);
    EXPECT_FALSE(number->activeInHierarchy());
    EXPECT_FALSE(word->activeInHierarchy());
}

// Held, the boss's shown card opens its description as the card reads (its numbers filled in
// from the boss); let go, it closes. Card and description stand whole under the top bar.
TEST_F(BattleBoard, TheBossNextCardExplainsItselfWhileHeld) {
    auto claw = spellCard("爪击", "", "普通", 0, 1, false);
    claw->card.des = "造成A0点伤害并眩晕";
    claw->card.desParam = "5";  // plus the boss's 5 attack
    tipsInformation stun;
    stun.key = "眩晕";
    stun.des = "跳过行动";
    loadJson::cardAll.allTips = {stun};
    deal(claw, false);
    bossControl->showBossCard();
    runFor(1.2f);  // faded in
    ASSERT_NE(bossControl->cardDes.get(), nullptr);
    engine::GameObject* panel = bossControl->cardDes->gameObject()->parent();
    EXPECT_FALSE(panel->activeInHierarchy());

    const engine::Rect card = rectOf("Canvas/bossCard");
    down(middle(card));
    EXPECT_TRUE(panel->activeInHierarchy()) << "holding the boss's next card shows what it does";
    EXPECT_EQ(bossControl->cardDes->visibleText(), "造成10点伤害并眩晕");
    EXPECT_EQ(bossControl->cardDes->text().find("#0B3B0B"), std::string::npos)
        << "the parchment's dark green does not read on the dark panel";
    for (const engine::Rect& r : {card, panel->transform().worldRect()}) {
        EXPECT_LE(r.y + r.h, topBarEdge()) << "under the top bar";
        EXPECT_TRUE(onScreen(r));
    }
    runFor(0.2f);  // the keyword column is placed
    engine::GameObject* keywords = engine::GameObject::find("Canvas/keywordTipsList");
    ASSERT_NE(keywords, nullptr) << "the keyword's own tip";
    const engine::Rect k = keywords->transform().worldRect(), d = panel->transform().worldRect();
    EXPECT_NEAR(k.y + k.h, d.y, 12.f) << "the keyword's tip hangs right under the description";
    EXPECT_NEAR(k.x, d.x, 1.f);
    up(middle(card));
    EXPECT_FALSE(panel->activeInHierarchy());
}

// Hits landing on one character together (a volley of missiles) show one number each, side by
// side and on the screen, not one number over the others; a number on another character, or a
// moment later, keeps its own spot over its target.
TEST_F(BattleBoard, AVolleyShowsEveryHit) {
    for (monsterIconUI* target : {boss, hero}) {
        runFor(1.2f);  // earlier numbers gone
        std::vector<engine::GameObject*> volley;
        for (int i = 0; i < 4; ++i) volley.push_back(damageTextUI::instance->createText(target->gameObject(), "6", textColor::red));
        engine::GameObject* other = damageTextUI::instance->createText((target == boss ? hero : boss)->gameObject(), "3", textColor::red);
        frames(1);
        std::vector<float> xs;
        for (engine::GameObject* t : volley) {
            auto* text = t->getComponent<damageTextPrefab>()->text.get();
            const engine::Rect r = text->transform().worldRect();
            const float x = r.x + r.w / 2;
            for (float seen : xs) EXPECT_GE(std::abs(x - seen), text->preferredWidth() * 2) << "numbers of one volley apart";
            xs.push_back(x);
            EXPECT_TRUE(std::abs(x) + text->preferredWidth() < engine::Canvas::kWidth / 2) << "on the screen";
        }
        const engine::Vec2 spot = volley[0]->getComponent<damageTextPrefab>()->anchor;
        EXPECT_FLOAT_EQ(volley[0]->transform().worldPosition().x, spot.x) << "the first stands over its target";
        auto* lone = other->getComponent<damageTextPrefab>();
        EXPECT_FLOAT_EQ(other->transform().worldPosition().x, lone->anchor.x) << "another target's number is not pushed";
        runFor(0.5f);
        engine::GameObject* later = damageTextUI::instance->createText(target->gameObject(), "2", textColor::red);
        EXPECT_FLOAT_EQ(later->transform().worldPosition().x, spot.x) << "a hit a moment later stands over its target";
    }
}

// Holding one of the hero's passive icons reads that passive; the hero's own tips, which dim the
// field and cover the icons, open only for a press on the hero itself.
TEST_F(BattleBoard, HoldingAPassiveIconReadsThatPassive) {
    bossIconUI* panel = field->heroHead.get();
    panel->showPassiveIcon(passive("坚守"));
    runFor(0.3f);
    passiveBuffIcon* icon = hero->passives()->passiveIconList.front().get();
    ASSERT_NE(icon, nullptr);
    const engine::Vec2 onIcon = middle(icon->transform().worldRect());
    down(onIcon);
    ASSERT_NE(tipsUI::get(), nullptr);
    EXPECT_TRUE(tipsUI::get()->isShowing()) << "the passive's own tooltip";
    EXPECT_FALSE(hero->extra()->tipsOpen()) << "the hero's tips stay closed over its icon";
    up(onIcon);
    EXPECT_FALSE(tipsUI::get()->isShowing());
    const engine::Vec2 onHero = middle(hero->icon->transform().worldRect());
    down(onHero);
    EXPECT_TRUE(hero->extra()->tipsOpen()) << "a press on the hero still opens its tips";
    up(onHero);
}

}  // namespace
