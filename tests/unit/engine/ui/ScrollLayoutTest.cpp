// Scroll views scrolled by drag or wheel and clamped to their content, taps on buttons inside them, and
// the vertical and grid layouts that size that content.
#include <gtest/gtest.h>

#include <initializer_list>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace uitest;

namespace {

class ScrollLayoutTest : public UiTest {
protected:
    // A 300 x 400 scroll view at the origin whose content is a list of `rows` rows 100 high,
    // each a button counting its clicks.
    ScrollView* list(int rows) {
        ScrollView* sv = ScrollView::create("list", canvas, {300, 400});
        sv->viewport()->addComponent<Box>();  // the list takes drags between its rows too
        auto layout = sv->content()->addComponent<VerticalLayoutGroup>();
        layout->fitHeight = true;
        for (int i = 0; i < rows; ++i) {
            std::string name = "row" + std::to_string(i);
            GameObject* row = box(name.c_str(), {0, 0}, {300, 100}, sv->content());
            row->addComponent<Button>()->onClick.addListener([this, i] { clicked.push_back(i); });
        }
        frames(1);
        return sv;
    }
    std::vector<int> clicked;

    struct AlignCase {
        ChildAlignment align;
        float ax, ay;  // a's centre
        float bx, by;  // b's lower-left corner
    };
    // A panel of `size` laid out by a G with padding {10, 20, 30, 40} and spacing 5: a 100 x 50 `a`,
    // a hidden child that must take no room, and a 200 x 100 `b` pivoted at its lower-left corner.
    template <class G>
    G* checkAlignments(Vec2 size, std::initializer_list<AlignCase> cases) {
        GameObject* panel = GameObject::create("panel", canvas);
        panel->transform().setSize(size.x, size.y);
        G* g = panel->addComponent<G>();
        g->padding = {10, 20, 30, 40};
        g->spacing = 5;
        GameObject* a = box("a", {0, 0}, {100, 50}, panel);
        GameObject* hidden = box("hidden", {0, 0}, {100, 50}, panel);
        hidden->setActive(false);
        GameObject* b = box("b", {0, 0}, {200, 100}, panel);
        b->transform().setPivot({0, 0});
        for (const AlignCase& c : cases) {
            SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(c.align)));
            g->childAlignment = c.align;
            g->layout();
            EXPECT_FLOAT_EQ(a->transform().localPosition().x, c.ax);
            EXPECT_FLOAT_EQ(a->transform().localPosition().y, c.ay);
            EXPECT_FLOAT_EQ(b->transform().localPosition().x, c.bx);
            EXPECT_FLOAT_EQ(b->transform().localPosition().y, c.by);
        }
        return g;
    }
};

TEST_F(ScrollLayoutTest, DragScrollsClampedToTheContent) {
    ScrollView* sv = list(10);  // 1000 high in a 400 view: 600 to scroll
    EXPECT_FLOAT_EQ(sv->maxScrollOffset(), 600.f);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f) << "starts at the top";
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 1.f);

    drag({0, -100}, {0, 150});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 250.f) << "the content follows the finger from the press";
    EXPECT_TRUE(clicked.empty()) << "a drag is no tap";
    drag({0, -150}, {0, 190});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 590.f);
    drag({0, -100}, {0, 100});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 600.f) << "clamped at the bottom";
    EXPECT_FLOAT_EQ(sv->verticalNormalizedPosition(), 0.f);
    drag({0, 150}, {0, -150}, 3);
    drag({0, 150}, {0, -150}, 3);
    drag({0, 150}, {0, -150}, 3);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f) << "clamped at the top";

    sv->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 300.f);
}

TEST_F(ScrollLayoutTest, TheWheelScrollsTheViewUnderThePointer) {
    ScrollView* sv = list(10);
    ScrollView* other = list(10);
    other->gameObject()->transform().setLocalPosition(600, 0);
    frames(1);
    wheel({0, 150}, -2);  // over a row's button: the list still takes it
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 2 * sv->wheelStep) << "down two notches";
    EXPECT_FLOAT_EQ(other->scrollOffset(), 0.f) << "only the view under the pointer moves";
    wheel({0, 0}, 1);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), sv->wheelStep);
    wheel({0, 0}, -20);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 600.f) << "clamped at the bottom";
    wheel({0, 0}, 20);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f) << "clamped at the top";
    wheel({-400, 0}, -3);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f) << "a wheel beside every view moves none";
    EXPECT_TRUE(clicked.empty()) << "a wheel is no tap";
}

// Items with gaps between them, and nothing behind them but the list itself.
TEST_F(ScrollLayoutTest, GapsBetweenItemsTakeTheWheelAndDrags) {
    ScrollView* sv = ScrollView::create("grid", canvas, {600, 400});
    auto grid = sv->content()->addComponent<GridLayoutGroup>();
    grid->columnCount = 2;
    grid->cellSize = {200, 200};
    grid->spacing = {100, 100};
    grid->padding = {50, 50, 0, 0};
    for (int i = 0; i < 6; ++i) box(("c" + std::to_string(i)).c_str(), {0, 0}, {1, 1}, sv->content());
    frames(1);
    ASSERT_FLOAT_EQ(sv->maxScrollOffset(), 400.f);  // three rows of 200 with gaps of 100: 800 in 400
    const Vec2 columnGap{0, 100};
    ASSERT_EQ(EventSystem::raycast(columnGap), sv->gameObject()) << "the list itself is under a gap";

    wheel(columnGap, -1);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), sv->wheelStep);
    drag({-150, 70}, {-150, 220});  // from the gap between the first two rows, now 250 down the content
    EXPECT_FLOAT_EQ(sv->scrollOffset(), sv->wheelStep + 150.f);
    drag(columnGap, {0, 20});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), sv->wheelStep + 70.f);
    EXPECT_EQ(EventSystem::raycast({-400, 0}), nullptr) << "outside the view the list takes nothing";
}

// A picked item low in a list, with its button hanging below it, is brought into view.
TEST_F(ScrollLayoutTest, RevealScrollsTheLeastThatShowsAnItemAndItsChildren) {
    ScrollView* sv = list(10);  // rows 100 high, 400 in view
    GameObject* row = sv->content()->child(4);  // spans 400..500 below the content's top
    ASSERT_EQ(ScrollView::enclosing(row), sv);
    ASSERT_EQ(ScrollView::enclosing(box("loose", {0, 0}, {10, 10})), nullptr);
    GameObject* button = box("button", {0, -80}, {100, 60}, row);  // down to 80 + 30 below the row's centre

    struct Case {
        float from;      // offset before
        bool withButton;
        float expected;  // offset after
    };
    const Case cases[] = {
        {0, false, 100},    // the row's bottom (500) at the view's bottom
        {0, true, 160},     // and its button's (560) too
        {150, true, 160},   // half hidden below: the least move
        {200, true, 200},   // already in view: no move
        {500, true, 400},   // above the view: its top at the view's top
    };
    for (const Case& c : cases) {
        button->setActive(c.withButton);
        sv->setVerticalNormalizedPosition(1.f - c.from / sv->maxScrollOffset());
        ASSERT_FLOAT_EQ(sv->scrollOffset(), c.from);
        sv->reveal(row);
        EXPECT_FLOAT_EQ(sv->scrollOffset(), c.expected) << "from " << c.from << (c.withButton ? " with" : " without");
    }
    // One taller than the view shows its bottom, where its button is.
    row->transform().setSize(300, 600);
    sv->reveal(row);
    EXPECT_FLOAT_EQ(row->transform().worldRect().y, -200.f);
}

TEST_F(ScrollLayoutTest, TheScrollBarShowsOnlyWhenThereIsMoreAndFollowsTheOffset) {
    ScrollView* shortList = list(3);
    EXPECT_FALSE(shortList->scrollBar()->activeSelf()) << "all of it fits";
    GameObject::destroy(shortList->gameObject());

    ScrollView* sv = list(10);  // 400 of 1000 in view
    GameObject* bar = sv->scrollBar();
    ASSERT_TRUE(bar->activeSelf());
    Rect b = bar->transform().worldRect();
    EXPECT_LE(b.x + b.w, 150.f);
    EXPECT_GE(b.x, 130.f) << "along the right edge, inside the view";
    EXPECT_FLOAT_EQ(b.y, -200.f);
    EXPECT_FLOAT_EQ(b.h, 400.f);
    Rect h = bar->child(0)->transform().worldRect();
    EXPECT_FLOAT_EQ(h.h, 160.f) << "the share of the content in view";
    EXPECT_FLOAT_EQ(h.y + h.h, 200.f) << "at the top";

    sv->setVerticalNormalizedPosition(0.5f);
    frames(1);
    h = bar->child(0)->transform().worldRect();
    EXPECT_FLOAT_EQ(h.y + h.h / 2, 0.f) << "half way";
    sv->setVerticalNormalizedPosition(0.f);
    frames(1);
    EXPECT_FLOAT_EQ(bar->child(0)->transform().worldRect().y, -200.f) << "at the bottom";
    EXPECT_NE(EventSystem::raycast({b.x + b.w / 2, 0}), bar->child(0)) << "the bar takes no taps from the rows";

    for (int i = 9; i >= 3; --i) GameObject::destroy(sv->content()->child(i));
    frames(2);
    EXPECT_FALSE(bar->activeSelf()) << "hidden once the list fits";
}

TEST_F(ScrollLayoutTest, TapsReachButtonsInsideAndMaskedRowsTakeNone) {
    ScrollView* sv = list(10);
    tap({0, 150});  // row 0 spans 200..100 at the top
    tap({10, -160});  // row 3
    EXPECT_EQ(clicked, (std::vector<int>{0, 3}));
    // A small wobble under the threshold is still a tap and does not scroll.
    down({0, 150});
    move({3, 155});
    up({3, 155});
    EXPECT_EQ(clicked.back(), 0);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f);
    // Rows scrolled out of the view cannot be hit through the mask.
    GameObject* row5 = sv->content()->child(5);
    EXPECT_LT(row5->transform().worldRect().y, -200.f);
    EXPECT_EQ(EventSystem::raycast({0, -250}), nullptr);

    // A press on a button that turns into a scroll releases the button without a click.
    Button* b = sv->content()->child(1)->getComponent<Button>();
    down({0, 50});
    EXPECT_TRUE(b->isPressed());
    move({0, 100});
    EXPECT_FALSE(b->isPressed());
    up({0, 100});
    EXPECT_EQ(clicked.size(), 3u);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 50.f);
}

TEST_F(ScrollLayoutTest, ContentThatShrinksOrIsSwappedStaysClamped) {
    ScrollView* sv = list(10);
    sv->setVerticalNormalizedPosition(0.f);
    for (int i = 9; i >= 3; --i) GameObject::destroy(sv->content()->child(i));
    frames(2);
    EXPECT_FLOAT_EQ(sv->maxScrollOffset(), 0.f);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f) << "a short list sits at the top";

    GameObject* other = GameObject::create("other", sv->viewport());
    other->transform().setPivot({0.5f, 1.f});
    other->transform().setSize(300, 900);
    sv->content()->setActive(false);
    sv->setContent(other);
    frames(1);
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 0.f);
    EXPECT_FLOAT_EQ(other->transform().worldRect().y + 900, 200.f) << "its top lines up with the view's";
    drag({0, 0}, {0, 200});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 200.f);
}

TEST_F(ScrollLayoutTest, VerticalLayoutPaddingSpacingAndAlignment) {
    // Centre pivot: the panel spans -200..200, -300..300.
    auto v = checkAlignments<VerticalLayoutGroup>({400, 600}, {
        {ChildAlignment::upperLeft, -140, 245, -190, 115},
        {ChildAlignment::middleCenter, -5, 57.5f, -105, -72.5f},
        {ChildAlignment::lowerRight, 130, -130, -20, -260},
    });
    v->fitHeight = true;
    v->layout();
    EXPECT_FLOAT_EQ(v->gameObject()->transform().size().y, 30 + 50 + 5 + 100 + 40);
}

TEST_F(ScrollLayoutTest, HorizontalLayoutPaddingSpacingAndAlignment) {
    // Centre pivot: the panel spans -300..300, -200..200.
    checkAlignments<HorizontalLayoutGroup>({600, 400}, {
        {ChildAlignment::upperLeft, -240, 145, -185, 70},
        {ChildAlignment::middleCenter, -107.5f, 5, -52.5f, -45},
        {ChildAlignment::lowerRight, 25, -135, 80, -160},
    });
}

TEST_F(ScrollLayoutTest, GridPlacesCellsAndFollowsCellSizeChanges) {
    ScrollView* sv = ScrollView::create("grid", canvas, {600, 400});
    auto grid = sv->content()->addComponent<GridLayoutGroup>();
    grid->columnCount = 3;
    grid->cellSize = {180, 250};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 15, 0};
    for (int i = 0; i < 7; ++i) box(("c" + std::to_string(i)).c_str(), {0, 0}, {1, 1}, sv->content());
    frames(1);
    auto centre = [&](int i) {
        Rect r = sv->content()->child(i)->transform().worldRect();
        return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    // Content spans x -300..300; its top is the view's top, y 200.
    EXPECT_EQ(centre(0), (Vec2{-300 + 5 + 90, 200 - 15 - 125}));
    EXPECT_EQ(centre(2), (Vec2{-300 + 5 + 2 * 190 + 90, 60}));
    EXPECT_EQ(centre(3), (Vec2{-205, 60 - 270}));
    EXPECT_EQ(centre(6), (Vec2{-205, 60 - 540}));
    EXPECT_FLOAT_EQ(sv->content()->transform().size().y, 15 + 3 * 250 + 2 * 20);
    EXPECT_FLOAT_EQ(sv->maxScrollOffset(), 805 - 400);

    grid->cellSize = {90, 120};
    frames(1);
    EXPECT_EQ(sv->content()->child(4)->transform().size(), (Vec2{90, 120}));
    EXPECT_EQ(centre(4), (Vec2{-300 + 5 + 100 + 45, 200 - 15 - 140 - 60}));
    EXPECT_FLOAT_EQ(sv->content()->transform().size().y, 15 + 3 * 120 + 2 * 20);
    EXPECT_FLOAT_EQ(sv->maxScrollOffset(), 15.f);
    drag({-250, 100}, {-250, 200});
    EXPECT_FLOAT_EQ(sv->scrollOffset(), 15.f);
}

TEST_F(ScrollLayoutTest, GridCentresShortRowsWhenAsked) {
    GameObject* panel = GameObject::create("panel", canvas);
    panel->transform().setSize(400, 400);  // spans -200..200
    auto grid = panel->addComponent<GridLayoutGroup>();
    grid->columnCount = 3;
    grid->cellSize = {100, 100};
    grid->spacing = {50, 10};
    grid->padding = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) box(("c" + std::to_string(i)).c_str(), {0, 0}, {1, 1}, panel);
    auto x = [&](int i) { return panel->child(i)->transform().localPosition().x; };
    grid->layout();
    EXPECT_FLOAT_EQ(x(3), -150.f) << "left by default";
    grid->centreShortRows = true;
    grid->layout();
    EXPECT_FLOAT_EQ(x(0), -150.f) << "a full row stays";
    EXPECT_FLOAT_EQ(x(2), 150.f);
    EXPECT_FLOAT_EQ(x(3), 0.f) << "one cell under the middle one";
    box("c4", {0, 0}, {1, 1}, panel);
    grid->layout();
    EXPECT_FLOAT_EQ(x(3), -75.f) << "two cells about the middle";
    EXPECT_FLOAT_EQ(x(4), 75.f);
}

}  // namespace
