// The card view in a headless scene: what it draws for minions and spells, the per-frame redraw,
// the slots, the battle-granted features, and the two tip columns with their placement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/battleCardClass.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardImagePrefab.h"
#include "game/views/cardPrefab.h"
#include "support/HeadlessApp.h"

using namespace game;

namespace {

// Checks the card view by building battle cards by hand, showing them and reading back what the
// view drew: texts, sprites, active flags and positions. minion, spell and stone supply the data
// and make puts a view on the shared canvas; after show(), frames() and runFor() let the per-frame
// redraw and the fade of the tip columns take place. The tables and the profile are static, so
// they are cleared before and after a test, and SetUp adds five keyword tips that the bold words
// and tip rows depend on.
class CardView : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        loadJson::clear();
        unlockProgress::resetDefaults();
        for (auto [k, d] : {std::pair{"嘲讽", "敌人必须先攻击它"}, {"冲锋", "上场回合即可攻击"}, {"重生", "死亡后复活一次"},
                            {"反击", "受到攻击时还击"}, {"消耗", "打出后移出本场战斗"}}) {
            tipsInformation t;
            t.key = k;
            t.des = d;
            loadJson::cardAll.allTips.push_back(t);
        }
        canvas = engine::Canvas::createRoot("Canvas");
    }
    void TearDown() override {
        loadJson::clear();
        unlockProgress::resetDefaults();
        HeadlessTest::TearDown();
    }

    // Attack and health are given as a basic and a passive part that the view adds up and colours
    // by: minion(5, 2, 4, -2) shows attack 7 in green and health 2 in red.
    static std::shared_ptr<battleCardClass> minion(int atk, int atkPassive, int hp, int hpPassive) {
        auto c = std::make_shared<battleCardClass>();
        c->card.name = "狼骑兵";
        c->card.type = "随从";
        c->card.quality = "稀有";
        c->card.des = "嘲讽";
        c->card.image = "monster/狼骑兵";
        c->monster->atk.setBasic(atk);
        c->monster->atk.setPassive(atkPassive);
        c->monster->hp.setBasic(hp);
        c->monster->hp.setPassive(hpPassive);
        // Costs are stored negative: -2 is drawn as 2.
        c->cardEnergy.setBasic(-2);
        // Four slots, two open and empty, two still locked; the view tells them apart by these
        // words.
        c->enchantmentList = {optText("空"), optText("空"), optText("未解锁"), optText("未解锁")};
        return c;
    }
    static std::shared_ptr<battleCardClass> spell() {
        auto c = std::make_shared<battleCardClass>();
        c->card.name = "火球术";
        c->card.type = "法术";
        c->card.quality = "普通";
        // A0 is replaced by desParam plus the owner's attack bonus, An by the bonus in brackets or
        // by nothing. With 3 and a bonus of 2 the text reads 5 and (+2); without a bonus it reads
        // 3.
        c->card.des = "造成A0点伤害An，消耗";
        c->card.desParam = "3";
        c->card.image = "magic/火球术";
        c->cardEnergy.setBasic(-1);
        c->enchantmentList = {optText("空"), optText("空"), optText("未解锁"), optText("未解锁")};
        return c;
    }
    static enchantmentInformation stone(const std::string& name, const std::string& des) {
        enchantmentInformation e;
        e.name = name;
        e.des = des;
        e.image = "enchantment/" + name;
        return e;
    }
    // x and y are measured from the centre of the canvas, which reaches 960 to either side and 540
    // up and down.
    cardPrefab* make(float x = 0, float y = 0) {
        cardPrefab* v = cardPrefab::create(canvas);
        v->gameObject()->transform().setLocalPosition(x, y);
        return v;
    }
    // A missing label yields a marker, so it cannot pass for an empty text.
    static std::string txt(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Looks at the parent, because the number sits on a plate that is hidden together with it;
    // ancestors further up are not asked.
    static bool parentShown(const engine::Ref<engine::Text>& t) { return t && t->gameObject()->parent()->activeSelf(); }
    static engine::Vec3 canvasPos(const engine::Ref<engine::GameObject>& o) { return o->transform().worldPosition(); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(CardView, MinionNumbersWithBonusColours) {
    cardPrefab* v = make();
    auto c = minion(5, 2, 4, -2);
    v->show(c, cardSelectType::none);
    EXPECT_EQ(txt(v->atk), "<color=#00FF19>7</color>");
    EXPECT_EQ(txt(v->hp), "<color=#FF3E4D>2</color>");
    EXPECT_EQ(txt(v->atkTimes), "");
    EXPECT_EQ(txt(v->turnHP), "");
    EXPECT_FALSE(parentShown(v->thorny));
    EXPECT_FALSE(parentShown(v->shield));
    EXPECT_TRUE(v->monsterBG->activeSelf());
    EXPECT_FALSE(v->magicBG->activeSelf());
    EXPECT_EQ(v->monsterBG->getComponent<engine::Image>()->sprite(), "profession/随从");
    EXPECT_EQ(v->monsterImage->sprite(), "monster/背景-稀有");
    EXPECT_EQ(v->monsterHead->sprite(), "monster/狼骑兵");
    EXPECT_EQ(v->name->gameObject()->parent()->getComponent<engine::Image>()->sprite(), v->qualityBG[1]);
    EXPECT_EQ(txt(v->energy), "2");

    c->monster->atkTimes.setBasic(2);
    c->monster->turnHP.setBasic(1);
    c->monster->thorny.setBasic(3);
    c->monster->shield.setBasic(4);
    v->show(c, cardSelectType::none);
    EXPECT_EQ(txt(v->atkTimes), "x2");
    EXPECT_EQ(txt(v->turnHP), "+1");
    EXPECT_TRUE(parentShown(v->thorny));
    EXPECT_EQ(txt(v->thorny), "3");
    EXPECT_TRUE(parentShown(v->shield));
    EXPECT_EQ(txt(v->shield), "4");
}

TEST_F(CardView, SpellFrameMasteryAndProfile) {
    cardUsage u;
    u.name = "火球术";
    u.master = true;
    // Must be listed before show(): the entry's master flag picks the frame, and show() marks the
    // same entry as found.
    unlockProgress::cardUsageList.push_back(u);
    cardPrefab* v = make();
    auto* sel = v->gameObject()->addComponent<cardBeSelected>();
    v->show(spell(), cardSelectType::award);
    EXPECT_TRUE(v->magicBG->activeSelf());
    EXPECT_FALSE(v->monsterBG->activeSelf());
    EXPECT_EQ(v->magicBG->getComponent<engine::Image>()->sprite(), "profession/法术精通");
    EXPECT_TRUE(v->magicImage->gameObject()->activeSelf());
    EXPECT_FALSE(v->monsterImage->gameObject()->activeSelf());
    EXPECT_FALSE(parentShown(v->atk));
    EXPECT_FALSE(parentShown(v->hp));
    EXPECT_FALSE(parentShown(v->word));
    EXPECT_FALSE(parentShown(v->fuseCardName));
    EXPECT_TRUE(unlockProgress::cardUsageList[0].found);
    EXPECT_EQ(sel->type, cardSelectType::award);
    EXPECT_EQ(txt(v->des), "造成3点伤害，<b>消耗</b>");
}

TEST_F(CardView, EachFrameRedrawsOnlyWhatChanged) {
    cardPrefab* v = make();
    auto c = spell();
    c->owner->atk.setBasic(0);
    v->show(c, cardSelectType::none);
    // Lets the first layouts settle before counting. The count is static and not tied to one text,
    // so a needless relayout elsewhere would show up too.
    frames(2);
    long layouts = engine::Text::layoutCount();
    frames(5);
    EXPECT_EQ(engine::Text::layoutCount(), layouts);  // nothing changed, nothing laid out again

    c->owner->atk.setBasic(2);  // a bonus gained in battle shows at once
    // A cost is negative, so 1 would be a gain. The frame brings it to 0 in the card itself, not
    // just in the text.
    c->cardEnergy.setCurrent(1);
    frames(1);
    EXPECT_EQ(txt(v->des), "造成<color=#0B3B0B>5</color>点伤害<color=#0B3B0B>(+2)</color>，<b>消耗</b>");
    EXPECT_EQ(txt(v->energy), "0");
    EXPECT_EQ(c->cardEnergy.Current(), 0);  // a shown card never gives energy
}

TEST_F(CardView, DisplayTextsNeverChangeTheSavedCard) {
    cardPrefab* v = make();
    auto c = minion(1, 0, 1, 0);
    c->enchantmentList[0] = "嘲讽石";
    c->eInfoList.push_back(stone("嘲讽石", "获得嘲讽"));
    c->fuseCard = cardInformation{};
    c->fuseCard->name = "冲锋兵";
    c->fuseCard->quality = "传说";
    c->fuseCard->des = "冲锋";
    v->show(c, cardSelectType::none);
    // Several redraws, since markup written back into the card would show in the source texts
    // checked next.
    frames(3);
    EXPECT_EQ(c->eInfoList[0].des.str(), "获得嘲讽");
    EXPECT_EQ(c->card.des.str(), "嘲讽");
    EXPECT_EQ(c->fuseCard->des.str(), "冲锋");
    ASSERT_EQ(v->enchantmentDes().size(), 1u);
    EXPECT_EQ(v->enchantmentDes()[0], "获得<b>嘲讽</b>");
    EXPECT_EQ(v->fuseDes(), "<b>冲锋</b>");
    EXPECT_TRUE(parentShown(v->fuseCardName));
    EXPECT_EQ(txt(v->fuseCardName), "+冲锋兵");
    EXPECT_EQ(v->tipsRows().size(), 2u);  // 嘲讽 once across the card and its stone, 冲锋
}

TEST_F(CardView, BattleGrantedFeatures) {
    cardPrefab* v = make();
    auto c = minion(1, 0, 1, 0);
    c->monster->thorny.setPassive(2);
    c->monster->turnHP.setPassive(1);
    c->monster->taunt.setInBattle(true);       // this battle only: listed
    c->monster->charge.setOutBattle(true);     // for the run: not listed
    c->monster->dieState.setInBattle("重生");
    passiveInformation counter;
    counter.name = "反击";
    c->monster->tempPassiveList = {counter, counter};
    v->show(c, cardSelectType::none);
    // Bonuses come first, then keywords, in a fixed order; charge was granted for the run and
    // stays out, and the doubled passive appears once.
    EXPECT_EQ(v->featureEntries(),
              (std::vector<std::string>{"反伤+2", "回血+1", "<b>嘲讽</b>", "<b>重生</b>", "<b>反击</b>"}));
}

TEST_F(CardView, EnchantmentSlots) {
    cardPrefab* v = make();
    auto c = minion(1, 0, 1, 0);
    c->enchantmentList = {optText("冲锋石"), optText("空"), optText("未解锁"), optText("嘲讽石")};
    c->eInfoList.push_back(stone("冲锋石", "冲锋"));  // slot 3 names a stone without an entry
    // The frame is the icon's parent, so a slot can be visible while its icon is not: that is how
    // a free slot looks in enchantment mode.
    auto slotShown = [&](int i) { return v->enchantmentList[i]->gameObject()->parent()->activeSelf(); };
    auto iconShown = [&](int i) { return v->enchantmentList[i]->gameObject()->activeSelf(); };
    v->show(c, cardSelectType::none);
    EXPECT_TRUE(slotShown(0));
    EXPECT_TRUE(iconShown(0));
    EXPECT_EQ(v->enchantmentList[0]->sprite(), "enchantment/冲锋石");
    EXPECT_FALSE(slotShown(1));
    EXPECT_FALSE(slotShown(2));
    EXPECT_FALSE(slotShown(3));
    v->show(c, cardSelectType::enchantment);
    EXPECT_TRUE(slotShown(1));
    EXPECT_FALSE(iconShown(1));
    EXPECT_FALSE(slotShown(2));
}

TEST_F(CardView, OnlyTheKeywordColumnOpensBesideAPlainCard) {
    cardPrefab* v = make(-200, 0);
    v->show(minion(1, 0, 1, 0), cardSelectType::none);
    // With no stone the keyword column takes the inner place at +126.8; its own place, +328.8, is
    // for when both are open. Here x is -200 + 126.8 = -73.2. An open column hangs on the canvas
    // instead of the card.
    v->showKeywordTips();
    EXPECT_FALSE(v->enchantmentTipsList->activeSelf());
    ASSERT_TRUE(v->keywordTipsList->activeSelf());
    EXPECT_EQ(v->keywordTipsList->parent(), canvas);
    engine::Vec3 p = canvasPos(v->keywordTipsList);
    EXPECT_NEAR(p.x, -200 + 126.8f, 0.01f);
    EXPECT_NEAR(p.y, 183.f, 0.01f);
    EXPECT_EQ(v->keywordTipsList->childCount(), 1);

    v->hideKeywordTips();
    // Hiding undoes both changes, the parent and the shift to the inner place, so the next opening
    // starts from the home position.
    EXPECT_EQ(v->keywordTipsList->parent(), v->tipsParent.get());
    EXPECT_FALSE(v->keywordTipsList->activeSelf());
    EXPECT_EQ(v->keywordTipsList->transform().localPosition(), (engine::Vec3{328.8f, 183.f, 0}));

    auto plain = minion(1, 0, 1, 0);
    plain->card.des = "普通的随从";
    v->show(plain, cardSelectType::none);
    v->showKeywordTips();
    EXPECT_FALSE(v->keywordTipsList->activeSelf());
    EXPECT_FALSE(v->enchantmentTipsList->activeSelf());
}

// Where the columns stand after placement, for a card at (x, y) with a stone (both columns).
struct PlaceCase {
    const char* what;
    float x, y;
    bool flipped;  // both columns moved to the card's left
    int vertical;  // 0 as opened, 1 pushed down from the top, -1 pushed up from the bottom
};

class CardColumns : public CardView, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(CardColumns, StayInsideTheCanvas) {
    const PlaceCase& pc = GetParam();
    cardPrefab* v = make(pc.x, pc.y);
    auto c = minion(1, 0, 1, 0);
    // All five tips at once, for a tall column: at y -380 it opens with its top at -197 and has to
    // be more than 343 high to pass the bottom edge at -540.
    c->card.des = "嘲讽，冲锋，重生，反击，消耗";
    c->enchantmentList[0] = "嘲讽石";
    c->eInfoList.push_back(stone("嘲讽石", "获得嘲讽"));
    v->show(c, cardSelectType::none);
    v->showKeywordTips();
    // The column fades in, so it is still transparent on opening and opaque after 0.2 seconds.
    EXPECT_EQ(v->enchantmentTipsList->getComponent<engine::CanvasGroup>()->alpha, 0.f);
    runFor(0.2f);
    EXPECT_EQ(v->enchantmentTipsList->getComponent<engine::CanvasGroup>()->alpha, 1.f);

    engine::Vec3 e = canvasPos(v->enchantmentTipsList), k = canvasPos(v->keywordTipsList);
    float kw = v->keywordTipsList->transform().size().x;
    float kh = v->keywordTipsList->transform().size().y;
    if (pc.flipped) {
        // The shift puts the column's right edge at pc.x + 116.8 - width, which clears the card's
        // left side as long as width is above 233.6.
        EXPECT_NEAR(e.x, pc.x + 126.8f - (kw + cardPrefab::width + 10), 0.01f) << pc.what;
        EXPECT_NEAR(k.x, pc.x + 328.8f - (3 * kw + cardPrefab::width + 10), 0.01f) << pc.what;
        EXPECT_LT(k.x, e.x) << "the keyword column stands outermost";
        EXPECT_LT(e.x + kw, pc.x - cardPrefab::width / 2) << pc.what;
    } else {
        EXPECT_NEAR(e.x, pc.x + 126.8f, 0.01f) << pc.what;
        EXPECT_NEAR(k.x, pc.x + 328.8f, 0.01f) << pc.what;
    }
    // k.y is the column's top edge. A card at y 420 would put it at 603, above the canvas top of
    // 540, so it is held 5 inside at 535; at the bottom the lower edge is held at -535 and the top
    // follows from kh.
    float expectedTop = pc.vertical == 0 ? pc.y + 183.f : pc.vertical == 1 ? 540.f - 5.f : -540.f + 5.f + kh;
    EXPECT_NEAR(k.y, expectedTop, 0.01f) << pc.what;
    EXPECT_LE(k.x + kw, 960.f);
    EXPECT_GE(k.y - kh, -540.f);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CardColumns,
    ::testing::Values(PlaceCase{"room on the right", -600, 0, false, 0},
                      // The stone column would fit; the keyword column beyond it would not.
                      PlaceCase{"outer column over the right edge", 500, 0, true, 0},
                      PlaceCase{"both over the right edge", 800, 0, true, 0},
                      PlaceCase{"top edge", -600, 420, false, 1},
                      PlaceCase{"bottom edge", -600, -380, false, -1}));

TEST_F(CardView, ViewDestroyedWithOpenColumnsTakesThemAlong) {
    cardPrefab* v = make();
    v->show(minion(1, 0, 1, 0), cardSelectType::none);
    v->showKeywordTips();
    // An open column is a child of the canvas, so destroying the card does not reach it through
    // the hierarchy; the view has to remove it. The Ref turns false once that has happened.
    engine::Ref<engine::GameObject> column = v->keywordTipsList;
    ASSERT_EQ(column->parent(), canvas);
    engine::GameObject::destroy(v->gameObject());
    frames(1);
    EXPECT_FALSE(column);
}

TEST_F(CardView, SmallPictureView) {
    cardImagePrefab* v = cardImagePrefab::create(canvas);
    cardInformation row;
    row.type = "随从";
    row.quality = "传说";
    row.image = "monster/巨龙";
    v->show(row);
    EXPECT_TRUE(v->monsterBG->gameObject()->activeSelf());
    EXPECT_EQ(v->monsterBG->sprite(), "monster/背景-传说");
    EXPECT_EQ(v->monster->sprite(), "monster/巨龙");
    EXPECT_FALSE(v->magic->gameObject()->activeSelf());
    row.type = "法术";
    row.image = "magic/火球术";
    v->show(row);
    EXPECT_FALSE(v->monsterBG->gameObject()->activeSelf());
    EXPECT_TRUE(v->magic->gameObject()->activeSelf());
    EXPECT_EQ(v->magic->sprite(), "magic/火球术");
    row.type = "装备";
    row.image = "x";
    // show() stores the row whatever its type, but this type leaves the pictures as the last spell
    // set them.
    v->show(row);
    EXPECT_EQ(v->magic->sprite(), "magic/火球术");  // another kind changes nothing
    EXPECT_EQ(v->cInfo.type.str(), "装备");
}

// Every shipped card's rules fit the face in the size the hand shows them: inside the text box,
// clear of the picture, the flavour line and the minion's numbers.
TEST_F(CardView, EveryShippedCardTextFitsTheFace) {
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    loadJson::loadjson();
    // An empty table would let the loop below pass without checking a card.
    ASSERT_FALSE(loadJson::cardAll.allCard.empty());
    cardPrefab* v = make();
    // Two rects are apart when one ends before the other begins on either axis; edges that touch
    // count as apart, and 0.01 forgives rounding.
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.w <= b.x + 0.01f || b.x + b.w <= a.x + 0.01f || a.y + a.h <= b.y + 0.01f || b.y + b.h <= a.y + 0.01f;
    };
    // The size check below works out to a font of at least 22.5: 22 gives 11.7 on screen, 23 gives
    // 12.3.
    engine::Text* des = v->des.get();
    // Readable on a 1280 x 720 window: the hand rests at 0.8 on a canvas shown at two thirds.
    EXPECT_GE(static_cast<float>(des->fontSize()) * 0.8f * 720.f / 1080.f, 12.f);
    const engine::Rect box = des->transform().worldRect();
    for (const char* other : {"magicImage", "monsterImage", "wordBG", "atkBG", "hpBG", "thornyBG", "shieldBG", "enchantment3"})
        EXPECT_TRUE(apart(box, v->gameObject()->findChild(other)->transform().worldRect()))
            << other << " " << v->gameObject()->findChild(other)->transform().worldRect().y << " box " << box.y << ".." << box.y + box.h;
    for (const cardInformation& row : loadJson::cardAll.allCard) {
        auto card = std::make_shared<battleCardClass>();
        card->card = row;
        card->enchantmentList = {optText("空"), optText("空"), optText("未解锁"), optText("未解锁")};
        v->show(card, cardSelectType::none);
        EXPECT_LE(des->preferredHeight(), box.h) << row.name.str() << ": " << des->text();
    }
}

// Not a check: draws a few cards with their columns open for a person to look at.
TEST_F(CardView, Shot) {
    const char* dir = std::getenv("SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set SHOT_DIR to write card_view.png";
    auto* bg = canvas->addComponent<engine::Image>();
    bg->color = engine::Color::rgb(0x1B2433);
    auto m = minion(5, 2, 4, -2);
    m->monster->atkTimes.setBasic(2);
    m->monster->thorny.setBasic(1);
    m->monster->taunt.setInBattle(true);
    m->enchantmentList[0] = "嘲讽石";
    m->eInfoList.push_back(stone("嘲讽石", "获得嘲讽"));
    m->card.word = "骑兵";
    cardPrefab* a = make(-700, 100);
    a->show(m, cardSelectType::none);
    a->showKeywordTips();
    cardPrefab* b = make(100, 100);
    b->show(spell(), cardSelectType::enchantment);
    b->showKeywordTips();
    // From x 780 the keyword column would begin at 1108.8, past the edge at 960, so this card
    // shows the columns flipped to its left.
    cardPrefab* c = make(780, -300);
    c->show(m, cardSelectType::none);
    c->showKeywordTips();
    cardImagePrefab* small = cardImagePrefab::create(canvas);
    small->gameObject()->transform().setLocalPosition(-200, -350);
    small->show(m->card);
    // Longer than the 0.2 seconds of the fade, so the columns are opaque in the picture.
    runFor(0.3f);
    engine::Application::get().draw();
    EXPECT_TRUE(engine::Application::get().renderer()->savePng(std::string(dir) + "/card_view.png"));
}

}  // namespace
