// The scene tooltip, the item views' keyword column and the small icons that show tooltips.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/data/loadJson.h"
#include "game/views/iconShowTips.h"
#include "game/views/professionPassivePrefab.h"
#include "game/views/showKeywordTips.h"
#include "game/views/tipsUI.h"
#include "game/views/treasurePrefab.h"
#include "support/HeadlessApp.h"

using namespace game;

namespace {

// Gives each test a fresh root canvas with one tooltip on it and a small tip table filled by hand.
// The raw pointers are not owned here: the world owns the objects, and the base class clears it
// after the test.
class Tips : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The tip table is static data that resetEngine() does not touch, so it is emptied here
        // and again in TearDown(); otherwise rows would leak from one test into the next.
        loadJson::clear();
        for (auto [k, d] : {std::pair{"嘲讽", "敌人必须先攻击它"}, {"冲锋", "上场回合即可攻击"}, {"", "空键"}}) {
            tipsInformation t;
            t.key = k;
            t.des = d;
            loadJson::cardAll.allTips.push_back(t);
        }
        canvas = engine::Canvas::createRoot("Canvas");
        tips = tipsUI::create(canvas);
        frames(1);
    }
    void TearDown() override {
        loadJson::clear();
        HeadlessTest::TearDown();
    }
    // The control sits in a row of its own, which carries the x offset while the control carries
    // only y. A box placed by local position would land at x 0, so the tests prove that world
    // positions are used. Tests also hide or destroy the row to take the control away indirectly.
    engine::GameObject* control(float x, float y) {
        auto* row = engine::GameObject::create("row", canvas);
        row->transform().setLocalPosition(x, 0);
        auto* c = engine::GameObject::create("control", row);
        c->transform().setLocalPosition(0, y);
        return c;
    }
    engine::Vec3 box() const { return tips->gameObject()->transform().worldPosition(); }
    float boxHeight() const { return tips->gameObject()->transform().size().y; }
    float alpha() const { return tips->cg->alpha; }

    engine::GameObject* canvas = nullptr;
    tipsUI* tips = nullptr;
};

// The box is active at once but transparent until it is placed. At 60 frames a second
// runFor(0.15f) is 9 frames, past the 0.1 s wait; the second run brings the total to 1.65 s, past
// the tip's 1.5 s even when counted from placement.
TEST_F(Tips, PlacedAboveTheControlAfterATenthOfASecond) {
    tips->showTips("金钱不足", control(300, -100), 1.5f);
    EXPECT_TRUE(tips->gameObject()->activeSelf());
    EXPECT_EQ(alpha(), 0.f);
    runFor(0.15f);
    EXPECT_EQ(alpha(), 1.f);
    EXPECT_NEAR(box().x, 300.f, 0.01f);
    EXPECT_NEAR(box().y, -100.f + 50.f, 0.01f);  // its bottom edge 50 above the control
    runFor(1.5f);
    EXPECT_FALSE(tips->gameObject()->activeSelf());
}

// Near the top edge the box hangs below the control: its top edge the offset below.
struct TopCase {
    // The duration decides the offset: the 99 s hold tip keeps 150 from the control, the 1.5 s tip
    // only 50.
    float seconds, offset;
};
class TipsAtTheTop : public Tips, public ::testing::WithParamInterface<TopCase> {};

TEST_P(TipsAtTheTop, HangsBelow) {
    tips->showTips("长按的说明", control(0, 500), GetParam().seconds);
    runFor(0.15f);
    // The box's position is its bottom edge, so adding the height gives the top edge. With the
    // control at 500 that is 350 for the hold tip and 450 for the short one.
    EXPECT_NEAR(box().y + boxHeight(), 500.f - GetParam().offset, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Durations, TipsAtTheTop, ::testing::Values(TopCase{99.f, 150.f}, TopCase{1.5f, 50.f}));

// After 0.8 + 0.5 s the first tip's second is over, but the second tip has had only 0.5 s of its
// own. Another 0.6 s takes it to 1.1 s, when it must be gone.
TEST_F(Tips, ANewTextReplacesTheOldAndRestartsTheClocks) {
    auto* c = control(0, 0);
    tips->showTips("第一条", c, 1.f);
    runFor(0.8f);
    tips->showTips("第二条", c, 1.f);
    EXPECT_EQ(tips->t->text(), "第二条");
    runFor(0.5f);
    EXPECT_TRUE(tips->isShowing());  // the first one's second no longer counts
    runFor(0.6f);
    EXPECT_FALSE(tips->isShowing());
}

TEST_F(Tips, ClocksStandStillAtTimeScaleZero) {
    tips->showTips("暂停中", control(0, 0), 0.5f);
    engine::Time::setTimeScale(0.f);
    // runFor() counts frames and not scaled time, so it returns even though the tooltip's clocks
    // stand still.
    runFor(1.f);
    EXPECT_TRUE(tips->isShowing());
    EXPECT_EQ(alpha(), 0.f);  // not even placed yet
    engine::Time::setTimeScale(1.f);
    runFor(0.8f);
    EXPECT_FALSE(tips->isShowing());
}

TEST_F(Tips, WidthComesBackOnHide) {
    float initial = tips->gameObject()->transform().size().x;
    tips->setTipsWidth(600.f);
    std::string wide;
    // Forty wide characters are too long for one line, so the box keeps the full 600 and is not
    // narrowed to fit its text.
    for (int i = 0; i < 40; ++i) wide += "宽";
    tips->showTips(wide, control(0, 0), 99.f);
    EXPECT_EQ(tips->gameObject()->transform().size().x, 600.f);
    tips->hideTips();
    EXPECT_EQ(tips->gameObject()->transform().size().x, initial);
    // No frame has run since showTips(), so the box was still transparent; hiding must restore
    // alpha as well as width.
    EXPECT_EQ(alpha(), 1.f);
}

// A control near a side: the box stays wholly on the canvas, and a short text gets a narrow box
// centred over its control when there is room.
TEST_F(Tips, StaysInsideTheCanvasAndFitsAShortText) {
    float initial = tips->gameObject()->transform().size().x;
    // `text` is a bare pointer, so longText has to be complete before the cases are built and has
    // to outlive the loop.
    struct Case {
        const char* text;
        float x;
        bool narrow;
    };
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "长";
    for (auto c : {Case{"请先通关当前难度", 780.f, true}, Case{"请先通关当前难度", 940.f, true},
                   Case{"请先通关当前难度", -950.f, true}, Case{longText.c_str(), 900.f, false},
                   Case{longText.c_str(), -900.f, false}}) {
        // These characters take three bytes each in UTF-8, so 12 bytes are four whole characters
        // and the cut never splits one.
        SCOPED_TRACE(std::string(c.text).substr(0, 12) + " at " + std::to_string(c.x));
        tips->showTips(c.text, control(c.x, -100), 1.5f);
        runFor(0.15f);
        engine::Rect r = tips->gameObject()->transform().worldRect();
        // The canvas runs from -960 to 960 across, with its origin in the middle.
        EXPECT_GE(r.x, -960.f);
        EXPECT_LE(r.x + r.w, 960.f);
        if (c.narrow) {
            EXPECT_EQ(tips->t->lineCount(), 1);
            EXPECT_LT(r.w, initial / 2) << "no wider than its one line";
            // Only at 780 does the narrow box fit while centred. At 940 and -950 half of it would
            // stick out, so it has to shift and its centre is not compared.
            if (c.x == 780.f) {
                EXPECT_NEAR(box().x, 780.f, 0.01f) << "room enough: still over its control";
            }
        } else {
            EXPECT_EQ(r.w, initial);
        }
        // Hiding restores the initial width, so a box narrowed by one case does not carry over
        // into the next.
        tips->hideTips();
    }
}

// A panel opened over the control ends its short tip; a tip by a control nothing can tap, or a
// hold tip, keeps its time.
TEST_F(Tips, AShortTipEndsWhenAPanelCoversItsControl) {
    // Unlike control(), this one has a size and an Image, which makes it something a tap can hit
    // and so something a panel can cover.
    auto button = [this](float x) {
        auto* c = control(x, -100);
        c->transform().setSize(200, 80);
        c->addComponent<engine::Image>();
        return c;
    };
    // The panel fills the whole canvas. The tooltip is then moved to the end of its siblings, so
    // the panel covers the control but not the tip itself.
    auto cover = [this] {
        auto* o = engine::GameObject::create("panel", canvas);
        o->transform().setSize(engine::Canvas::kWidth, engine::Canvas::kHeight);
        o->addComponent<engine::Image>();
        tips->gameObject()->setAsLastSibling();
        return o;
    };
    tips->showTips("请选择融合原料卡牌", button(0), 1.5f);
    runFor(0.3f);
    ASSERT_TRUE(tips->isShowing());
    auto* panel = cover();
    // Only about 0.3 s of the 1.5 s have passed, so a tip that is gone after these two frames was
    // ended by the panel and not by its clock.
    frames(2);
    EXPECT_FALSE(tips->isShowing()) << "covered by the panel opened after it";
    EXPECT_FALSE(tips->gameObject()->activeSelf());

    // Under a panel from the start: nothing to watch, so it keeps its time.
    engine::GameObject::destroy(panel);
    auto* under = button(300);
    panel = cover();
    tips->showTips("已在面板下", under, 1.5f);
    runFor(0.6f);
    EXPECT_TRUE(tips->isShowing());
    engine::GameObject::destroy(panel);

    auto* held = button(-300);
    tips->showTips("长按的说明", held, 99.f);
    runFor(0.3f);
    cover();
    runFor(0.3f);
    EXPECT_TRUE(tips->isShowing()) << "a hold tip follows its own gesture";
    tips->hideTips();

    auto* gone = button(600);
    tips->showTips("金钱不足", gone, 1.5f);
    runFor(0.3f);
    // Only the row is switched off. The control's own active flag stays set, so the tooltip has to
    // notice that a parent is inactive.
    gone->parent()->setActive(false);
    frames(1);
    EXPECT_FALSE(tips->isShowing()) << "its control went away";
}

// The control goes with its destroyed row before the 0.1 s placement. The tip was asked to last 3
// s and only 0.2 s run, so its own time cannot be what hides it.
TEST_F(Tips, TargetGoneBeforePlacementHides) {
    engine::GameObject* c = control(0, 0);
    tips->showTips("消失的目标", c, 3.f);
    engine::GameObject::destroy(c->parent());
    runFor(0.2f);
    EXPECT_FALSE(tips->isShowing());
    EXPECT_FALSE(tips->gameObject()->activeSelf());
}

TEST_F(Tips, SceneWithoutTooltipLogsOnce) {
    engine::GameObject::destroy(tips->gameObject());
    frames(1);
    // Emptying the log first means that only lines from the two lookups below are counted; both
    // find nothing, but only one may log.
    engine::Log::clearRecent();
    EXPECT_EQ(tipsUI::get(), nullptr);
    EXPECT_EQ(tipsUI::get(), nullptr);
    int lines = 0;
    for (const auto& l : engine::Log::recent(20))
        if (l.find("no tooltip") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // Icons left without a tooltip do nothing.
    auto* icon = engine::GameObject::create("icon", canvas)->addComponent<iconShowTips>();
    engine::PointerEventData e;
    icon->onPointerExit(e);
}

// Entering an icon shows nothing; the text comes on exit and lasts 3 s. A treasure's tip is its
// bold name, a line break and the description, while a passive's tip is the description alone, its
// name and level being on the label.
TEST_F(Tips, IconsShowTheirTextWhenThePointerLeaves) {
    engine::PointerEventData e;
    auto* icon = engine::GameObject::create("icon", canvas)->addComponent<iconShowTips>();
    icon->des = "图标说明";
    icon->onPointerEnter(e);
    EXPECT_FALSE(tips->isShowing());
    icon->onPointerExit(e);
    EXPECT_EQ(tips->t->text(), "图标说明");
    EXPECT_EQ(tips->shownFor(), 3.f);

    treasurePrefab* t = treasurePrefab::create(canvas);
    treasureInformation ti;
    ti.name = "钱袋";
    ti.des = "战斗后获得金钱";
    ti.image = "treasure/钱袋";
    t->show(ti);
    EXPECT_EQ(t->getComponent<engine::Image>()->sprite(), "treasure/钱袋");
    t->onPointerExit(e);
    EXPECT_EQ(tips->t->text(), "<b>钱袋</b>\n战斗后获得金钱");

    professionPassivePrefab* pp = professionPassivePrefab::create(canvas);
    professionPassiveInformation pi;
    pi.build = "铁壁";
    pi.level = 2;
    pi.des = "护甲+2";
    pi.image = "pp/铁壁";
    pp->show(pi);
    EXPECT_EQ(pp->gameObject()->findChild("Text")->getComponent<engine::Text>()->text(), "铁壁2级");
    pp->onPointerExit(e);
    EXPECT_EQ(tips->t->text(), "护甲+2");
    EXPECT_EQ(tips->shownFor(), 3.f);
}

// Adds a 300 by 400 item view with a keyword column attached at (160, 200) from the view's
// position. The edge cases below compute their expected places from these numbers.
class KeywordColumn : public Tips {
protected:
    showKeywordTips* view(float x, float y) {
        auto* obj = engine::GameObject::create("treasureShow", canvas);
        obj->transform().setSize(300, 400);
        obj->transform().setLocalPosition(x, y);
        return showKeywordTips::attach(obj, {160, 200});
    }
    static engine::Vec3 at(showKeywordTips* k) { return k->keywordTipsList->transform().worldPosition(); }
};

// Every occurrence is wrapped in bold, even one already inside bold tags, yet a keyword met twice
// gets a single row. The rows belong to the latest showDes() call, so a text without keywords
// leaves none.
TEST_F(KeywordColumn, MarksEveryOccurrenceAgainAndListsEachRowOnce) {
    showKeywordTips* k = view(0, 0);
    EXPECT_EQ(k->showDes("嘲讽与嘲讽"), "<b>嘲讽</b>与<b>嘲讽</b>");
    EXPECT_EQ(k->rows().size(), 1u);
    EXPECT_EQ(k->showDes("<b>冲锋</b>"), "<b><b>冲锋</b></b>");  // the item views' rule
    ASSERT_EQ(k->rows().size(), 1u);  // each call starts a fresh list
    EXPECT_EQ(k->rows()[0].key.str(), "冲锋");
    EXPECT_EQ(k->showDes("没有关键词"), "没有关键词");
    k->showTips();
    EXPECT_FALSE(k->isOpen());  // no rows: nothing opens
}

// expectX is the column's left edge and expectTop its top edge. With room on all sides a view at
// (-400, 0) gives -400 + 160 = -240 and 0 + 200 = 200. At the top edge 400 + 200 = 600 is too
// high, so the column stops at 540 - 5 = 535.
struct ColumnCase {
    const char* what;
    float x, y;
    float expectX, expectTop;  // expectTop < -1000: pushed up from the bottom
};
class KeywordColumnEdges : public KeywordColumn, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(KeywordColumnEdges, StaysInsideTheCanvas) {
    const ColumnCase& c = GetParam();
    showKeywordTips* k = view(c.x, c.y);
    k->showDes("嘲讽，冲锋");
    k->showTips();
    // While open, the column is a child of the canvas instead of the view. Hiding must hand it
    // back to tipsParent at its attach offset, or the next opening would start from the wrong
    // place.
    EXPECT_EQ(k->keywordTipsList->parent(), canvas);
    runFor(0.15f);
    engine::Vec3 p = at(k);
    float h = k->keywordTipsList->transform().size().y;
    EXPECT_NEAR(p.x, c.expectX, 0.01f) << c.what;
    // The column's height depends on its text, so this case checks the bottom edge, which must
    // rest 5 above the canvas's lower edge at -540, rather than a fixed top.
    if (c.expectTop < -1000) EXPECT_NEAR(p.y - h, -540.f + 5.f, 0.01f) << c.what;
    else EXPECT_NEAR(p.y, c.expectTop, 0.01f) << c.what;
    EXPECT_EQ(k->keywordTipsList->getComponent<engine::CanvasGroup>()->alpha, 1.f);

    k->hideKeywordTips();
    EXPECT_EQ(k->keywordTipsList->parent(), k->tipsParent.get());
    EXPECT_EQ(k->keywordTipsList->transform().localPosition(), (engine::Vec3{160, 200, 0}));
    EXPECT_FALSE(k->isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Edges, KeywordColumnEdges,
    ::testing::Values(ColumnCase{"room", -400, 0, -240, 200},
                      // 700 + 160 + 200 > 960: to the view's other side, by w + vw + 10
                      ColumnCase{"right edge", 700, 0, 700 + 160 - (200 + 300 + 10), 200},
                      ColumnCase{"top edge", -400, 400, -240, 535},
                      ColumnCase{"bottom edge", -400, -700, -240, -2000}));

// The open column hangs under the canvas, so destroying the view does not remove it as a child;
// the view's component has to do that. The Ref is taken beforehand because `k` dies with the view,
// and it turns empty once the column is gone.
TEST_F(KeywordColumn, ViewDestroyedWithTheColumnOpenTakesItAlong) {
    showKeywordTips* k = view(0, 0);
    k->showDes("嘲讽");
    k->showTips();
    engine::Ref<engine::GameObject> column = k->keywordTipsList;
    engine::GameObject::destroy(k->gameObject());
    frames(1);
    EXPECT_FALSE(column);
}

}  // namespace
