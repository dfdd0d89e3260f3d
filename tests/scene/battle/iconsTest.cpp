// Character icons: the numbers' texts and colours from the record, the bars, the feature marks,
// enemy pictures mirrored, the leader panel's passive row, and held tips of passive icons.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/views/tipsUI.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Expected texts are put together from these pieces: G opens a raised value, R a lowered one, and
// E closes either. A number with no tag around it is one the icon leaves uncoloured.
const std::string G = "<color=#00FF19>", R = "<color=#FF3E4D>", E = "</color>";

// setInfoTexts works from the record alone, so this test fills bare characterClass objects and
// needs no scene.
TEST(IconTexts, NumbersAndColoursFromTheRecord) {
    struct textCase {
        const char* what;
        int atkBase, atkNow, hpBase, hpPassive, hpNow;
        std::string atk, hp;
        float bar;
    };
    // The expected bar is the current value over basic plus passive plus 0.1, so even a full bar
    // stays just under 1: 7 of 5 + 2 gives 7 / 7.1. The 0.1 also keeps the row with no base hit
    // points from dividing by zero. A current value of -1 shows as 0 with an empty bar.
    const textCase cases[] = {
        {"buffed attack", 3, 5, 5, 0, 5, G + "5" + E, "5", 5.f / 5.1f},
        {"debuffed attack", 3, 1, 5, 0, 5, R + "1" + E, "5", 5.f / 5.1f},
        {"full with a bonus", 3, 3, 5, 2, 7, "3", G + "7" + E, 7.f / 7.1f},
        {"hurt", 3, 3, 5, 2, 6, "3", R + "6" + E, 6.f / 7.1f},
        {"no base hit points", 3, 3, 0, 0, 0, "3", "0", 0.f},
        {"overkilled", 3, 3, 5, 0, -1, "3", R + "0" + E, 0.f},
    };
    for (const auto& c : cases) {
        characterClass m;
        m.atk.setBasic(c.atkBase);
        m.atk.setCurrent(c.atkNow);
        m.hp.setBasic(c.hpBase);
        m.hp.setPassive(c.hpPassive);
        m.hp.setCurrent(c.hpNow);
        iconTexts t = monsterIconUI::setInfoTexts(m);
        EXPECT_EQ(t.atk, c.atk) << c.what;
        EXPECT_EQ(t.hp, c.hp) << c.what;
        EXPECT_FLOAT_EQ(t.hpBar, c.bar) << c.what;
        EXPECT_EQ(m.hp.Current(), c.hpNow) << c.what;  // the shown value only
    }
    // The four extra numbers each have their own shown flag, and two of them carry a prefix:
    // attack times 2 reads "x2" and turn hit points 1 reads "+1".
    characterClass m;
    m.atkTimes.setBasic(2);
    m.turnHP.setBasic(1);
    m.thorny.setBasic(3);
    m.shield.setBasic(4);
    iconTexts t = monsterIconUI::setInfoTexts(m);
    EXPECT_TRUE(t.atkTimesShown && t.turnHPShown && t.thornyShown && t.shieldShown);
    EXPECT_EQ(t.atkTimes, "x2");
    EXPECT_EQ(t.turnHP, "+1");
    // One attack per turn is the ordinary case, so a count of 1 hides its mark just as the
    // untouched values hide theirs.
    characterClass plain;
    plain.atkTimes.setBasic(1);
    t = monsterIconUI::setInfoTexts(plain);
    EXPECT_FALSE(t.atkTimesShown || t.turnHPShown || t.thornyShown || t.shieldShown);
}

class Icons : public battletest::battleFieldTest {};

// The record is changed directly and a frame is run before the checks, so the icon has to pick up
// the change by itself.
TEST_F(Icons, DisplayMarksAndMirroring) {
    monsterIconUI* wolf = addMinion("狼", 5, 2, false);
    wolf->character->swipe.setInBattle(true);
    wolf->character->dieState.setInBattle("重生");
    frames(1);
    EXPECT_EQ(wolf->icon->gameObject()->transform().localScale().x, -1.f);
    EXPECT_EQ(hero->icon->gameObject()->transform().localScale().x, 1.f);
    EXPECT_TRUE(wolf->swipe->activeSelf());
    EXPECT_TRUE(wolf->reborn->activeSelf());
    // Nothing set this feature, so its mark has to stay off while the neighbouring ones are on.
    EXPECT_FALSE(wolf->crush->activeSelf());
    EXPECT_TRUE(wolf->preparing->activeSelf());
    wolf->character->charge.setInBattle(true);  // ready at once: the mark goes
    frames(1);
    EXPECT_FALSE(wolf->preparing->activeSelf());
    EXPECT_EQ(wolf->hp->text(), "5");
    EXPECT_NEAR(wolf->hpSlider->value(), 5.f / 5.1f, 1e-4f);
    // The text swells past 1.5 within one frame and must be back at exactly 1 after half a second,
    // so that repeated animations leave no lasting growth.
    wolf->attrTextPlayAnimation("攻击");
    frames(1);
    EXPECT_GT(wolf->atk->gameObject()->transform().localScale().x, 1.5f);
    runFor(0.5f);
    EXPECT_EQ(wolf->atk->gameObject()->transform().localScale().x, 1.f);
}

// Passives are stacked by name: the second call for the same one raises num to 2 and adds no
// second icon. The entry without an image leaves the list at one.
TEST_F(Icons, LeaderPanelStacksAPassiveAndSkipsOneWithoutPicture) {
    passiveInformation p;
    p.name = "坚守";
    p.des = "回合结束时获得护甲";
    p.image = "passive/坚守";
    heroPanel->showPassiveIcon(p);
    heroPanel->showPassiveIcon(p);
    passiveInformation bare;
    bare.name = "无图";
    heroPanel->showPassiveIcon(bare);
    auto& list = hero->passives()->passiveIconList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->num, 2);
    // The icon is listed by the hero's own passive control but hangs under the leader panel's
    // content object.
    EXPECT_EQ(list[0]->gameObject()->parent(), heroPanel->content.get());
}

// Buff and passive icons, however many, stay in the open: clear of each other, of the bars, the
// numbers and a leader's energy, for the hero and for a minion of a row.
TEST_F(Icons, StatusIconsCoverNothingOfTheDisplay) {
    monsterIconUI* wolf = addMinion("狼", 5, 2, true);
    for (monsterIconUI* m : {hero, wolf}) {
        for (const char* name : {"流血", "中毒", "虚弱"}) {
            buffInformation b;
            b.name = name;
            b.image = std::string("buff/") + name;
            m->buffs()->showBuffIcon(b, 2, true);
        }
    }
    // The hero's passives go in through the leader panel and the wolf's through its own passive
    // control, so both ways of placing icons are measured.
    for (const char* name : {"背水", "兽群"}) {
        passiveInformation p;
        p.name = name;
        p.image = std::string("passive/") + name;
        heroPanel->showPassiveIcon(p);
        wolf->passives()->showPassiveIcon(p, true);
    }
    runFor(0.5f);  // grown in and laid out
    // Two rectangles are apart if a gap separates them on at least one axis. The 0.01 allows
    // touching edges: a right edge at 10 passes against a left edge at 9.995 but not at 9.98.
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.w <= b.x + 0.01f || b.x + b.w <= a.x + 0.01f || a.y + a.h <= b.y + 0.01f || b.y + b.h <= a.y + 0.01f;
    };
    for (monsterIconUI* m : {hero, wolf}) {
        // For the four numbers it is the parent of the text that is measured, so the object around
        // the digits has to stay clear as well.
        std::vector<engine::GameObject*> parts = {m->hpSlider->gameObject(), m->barSlider->gameObject(),
                                                  m->atk->gameObject()->parent(), m->hp->gameObject()->parent(),
                                                  m->shield->gameObject()->parent(), m->thorny->gameObject()->parent()};
        if (m == hero) parts.push_back(heroPanel->mp->gameObject());
        std::vector<engine::GameObject*> icons;
        for (const auto& r : m->buffs()->buffIconList) icons.push_back(r->gameObject());
        // The two size checks, 3 buffs and then 5 with the passives, keep the loops below from
        // passing on an empty list.
        ASSERT_EQ(icons.size(), 3u);
        for (const auto& r : m->passives()->passiveIconList) icons.push_back(r->gameObject());
        ASSERT_EQ(icons.size(), 5u);
        for (size_t i = 0; i < icons.size(); ++i) {
            engine::Rect r = icons[i]->transform().worldRect();
            for (engine::GameObject* part : parts) EXPECT_TRUE(apart(r, part->transform().worldRect())) << m->character->name.str() << " " << part->name();
            // Starting at i + 1 compares each pair once, 10 pairs for 5 icons, and never an icon
            // with itself.
            for (size_t j = i + 1; j < icons.size(); ++j) EXPECT_TRUE(apart(r, icons[j]->transform().worldRect())) << i << " " << j;
        }
    }
}

TEST_F(Icons, PassiveIconHeldShowsItsTipUntilReleased) {
    tipsUI* tips = tipsUI::create(canvas);
    frames(1);
    passiveInformation p;
    p.name = "坚守";
    p.des = "回合结束时获得护甲";
    p.image = "passive/坚守";
    heroPanel->showPassiveIcon(p);
    passiveBuffIcon* icon = hero->passives()->passiveIconList[0].get();
    engine::PointerEventData e;
    icon->onPointerDown(e);
    EXPECT_TRUE(tips->isShowing());
    // The tip is shown for 99, yet it must vanish inside onPointerUp itself: no frame runs between
    // the release and the last check.
    EXPECT_EQ(tips->shownFor(), 99.f);
    EXPECT_EQ(tips->t->text(), "回合结束时获得护甲");
    icon->onPointerUp(e);
    EXPECT_FALSE(tips->isShowing());
}

}  // namespace
