// Buttons, sliders and toggles driven by the pointer as a player would, and from code.
#include <gtest/gtest.h>

#include <limits>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace uitest;

namespace {

class WidgetTest : public UiTest {
protected:
    // The Box is added by box() before the Button, so getComponent finds it as the graphic to
    // tint. The listener keeps the raw counter pointer, so `clicks` must outlive the button; two
    // buttons may share one counter.
    Button* button(const char* name, Vec2 pos, int* clicks) {
        GameObject* o = box(name, pos, {200, 80});
        auto b = o->addComponent<Button>();
        b->setTargetGraphic(o->getComponent<Box>());
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    // A 400-wide slider at the origin: a fill area and a handle area as wide as the slider.
    Slider* slider() {
        // Positions are centred, so the track runs from x = -200 to 200 and a press at x maps to
        // (x + 200) / 400 of the range. The fill starts with no width and ignores the pointer,
        // which leaves presses to the slider's own box. Both areas exist before the Slider is told
        // about its fill and handle.
        GameObject* o = box("slider", {0, 0}, {400, 40});
        GameObject* fillArea = GameObject::create("fillArea", o);
        fillArea->transform().setSize(400, 40);
        GameObject* fill = box("fill", {0, 0}, {0, 40}, fillArea);
        fill->getComponent<Box>()->raycastTarget = false;
        GameObject* handleArea = GameObject::create("handleArea", o);
        handleArea->transform().setSize(400, 40);
        box("handle", {0, 0}, {30, 50}, handleArea);
        auto s = o->addComponent<Slider>();
        s->setFillRect(fill);
        s->setHandleRect(handleArea->child(0));
        return s;
    }
};

// Each down, move and up runs its own frame, so the tint can be checked between the steps of one
// press.
TEST_F(WidgetTest, ButtonClicksTintsWhileHeldAndHonoursInteractable) {
    int clicks = 0;
    Button* b = button("ok", {0, 0}, &clicks);
    Box* g = b->gameObject()->getComponent<Box>();
    g->color = Color::rgb(0x336699);
    down({0, 0});
    EXPECT_TRUE(b->isPressed());
    // 0x33 / 255 is 0.2, and the held tint multiplies it by 0.78, giving about 0.156.
    EXPECT_NEAR(g->color.r, 0x33 / 255.f * 0.78f, 1e-4);
    move({300, 0});  // a held pointer that leaves lifts the tint
    EXPECT_EQ(g->color, Color::rgb(0x336699));
    move({0, 0});
    EXPECT_NE(g->color, Color::rgb(0x336699));
    // The pointer left and came back during this press, and the release over the button still
    // counts as one click.
    up({0, 0});
    EXPECT_EQ(g->color, Color::rgb(0x336699));
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->color, Color::rgb(0x336699)) << "no tint when not interactable";
    b->interactable = true;
    // The group sits on the button's own object while the button's flag is true again, so a
    // missing click here can be due to the group alone.
    auto group = b->gameObject()->addComponent<CanvasGroup>();
    group->interactable = false;
    tap({0, 0});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable holds its buttons";
    group->interactable = true;
    tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, ButtonUnderAnotherObjectOrDraggedOffDoesNotClick) {
    int clicks = 0;
    button("ok", {0, 0}, &clicks);
    // Created after the button, the cover lies on top of it and spans -25 to 25 on both axes. The
    // tap at the origin hits it, and it has no click handler that would count.
    GameObject* cover = box("cover", {0, 0}, {50, 50});
    tap({0, 0});
    EXPECT_EQ(clicks, 0) << "the cover takes the tap";
    cover->setActive(false);
    drag({0, 0}, {500, 0});
    EXPECT_EQ(clicks, 0);
    // The button reaches 100 to each side and 40 up and down, so this point near its corner is
    // inside. It also shows that the abandoned drag left the button usable.
    tap({90, 30});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SliderFollowsPressAndDrag) {
    Slider* s = slider();
    s->setMinValue(0);
    s->setMaxValue(10);
    std::vector<float> changes;
    // Added after the range is set, so the list holds only changes made from here on.
    s->onValueChanged.addListener([&](float v) { changes.push_back(v); });

    down({100, 0});  // three quarters along
    EXPECT_FLOAT_EQ(s->value(), 7.5f);
    // Four units of travel are 4 / 400 of a range of 10, so the value goes from 7.5 to 7.6.
    move({104, 0});  // follows before the usual drag threshold
    EXPECT_FLOAT_EQ(s->value(), 7.6f);
    move({-100, 0});
    EXPECT_FLOAT_EQ(s->value(), 2.5f);
    move({-900, 0});
    EXPECT_FLOAT_EQ(s->value(), 0.f) << "clamped at the left end";
    up({-900, 0});
    // The release happens where the last move ended, so it adds no fifth entry.
    EXPECT_EQ(changes, (std::vector<float>{7.5f, 7.6f, 2.5f, 0.f}));

    // Fill stretches from the left edge to the value, the handle sits on it.
    s->setValue(2.5f);
    // A value of 2.5 out of 10 is a quarter of 400, so the fill is 100 wide. Its rect is relative
    // to its own position, so adding the two gives the left edge, -200. The handle centre is then
    // at -200 + 100 = -100.
    RectTransform& fill = s->fillRect()->transform();
    EXPECT_FLOAT_EQ(fill.size().x, 100.f);
    EXPECT_FLOAT_EQ(fill.localRect().x + fill.localPosition().x, -200.f);
    EXPECT_FLOAT_EQ(s->handleRect()->transform().localPosition().x, -100.f);
}

TEST_F(WidgetTest, SliderFromCodeWholeNumbersAndRange) {
    Slider* s = slider();
    s->setMaxValue(100);
    int notified = 0;
    s->onValueChanged.addListener([&](float) { ++notified; });
    s->setValue(42.4f);
    EXPECT_FLOAT_EQ(s->value(), 42.4f);
    // Switching to whole numbers rounds the current 42.4 to 42 at once and notifies. With the
    // first set and the clamped 250 that makes three notifications.
    s->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(s->value(), 42.f);
    s->setValue(250);
    EXPECT_FLOAT_EQ(s->value(), 100.f);
    EXPECT_EQ(notified, 3);
    s->setValueWithoutNotify(10);
    EXPECT_FLOAT_EQ(s->value(), 10.f);
    s->setValue(10);
    EXPECT_EQ(notified, 3) << "no news without a change or when told not to";
    s->setMaxValue(5);
    EXPECT_FLOAT_EQ(s->value(), 5.f) << "a smaller range pulls the value in";
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1.f);
    EXPECT_EQ(notified, 4);
    // NaN compares false with everything, so an ordinary range check would let it through; the
    // slider has to fall back to 0.
    s->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(s->value(), 0.f);
}

TEST_F(WidgetTest, ToggleTapAndCodeWithCheckmark) {
    GameObject* o = box("sound", {0, 0}, {60, 60});
    Box* mark = box("mark", {0, 0}, {40, 40}, o)->getComponent<Box>();
    auto t = o->addComponent<Toggle>();
    t->setGraphic(mark);
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](bool on) { seen.push_back(on); });
    // The toggle starts off, so the mark is already hidden before any input.
    EXPECT_FALSE(mark->enabled());
    tap({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    t->setIsOn(false);
    EXPECT_FALSE(mark->enabled());
    t->setIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "setting isOn from code fires the callback";
}

TEST_F(WidgetTest, ToggleGroupKeepsOneOn) {
    GameObject* holder = GameObject::create("modes", canvas);
    auto group = holder->addComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        std::string name = "t" + std::to_string(i);
        // Boxes 80 wide at 100 apart do not overlap, so a tap at x = 100 or 200 reaches exactly
        // one toggle.
        auto t = box(name.c_str(), {i * 100.f, 0}, {80, 80}, holder)->addComponent<Toggle>();
        t->setGroup(group);
        // The name is captured by value because it dies with the loop pass, while the log outlives
        // it and is captured by reference.
        t->onValueChanged.addListener([&log, name](bool on) { log.push_back(name + (on ? "+" : "-")); });
        ts.push_back(t);
    }
    ts[0]->setIsOn(true);
    tap({100, 0});
    // The toggle that loses its place reports before the one that takes over.
    EXPECT_EQ(log, (std::vector<std::string>{"t0+", "t0-", "t1+"}));
    EXPECT_EQ(group->activeToggle(), ts[1]);
    log.clear();
    tap({100, 0});
    EXPECT_TRUE(ts[1]->isOn()) << "the last one on stays on";
    // The rule holds for code as well as for taps while allowSwitchOff is false, and the refused
    // change fires no callback.
    ts[1]->setIsOn(false);
    EXPECT_TRUE(ts[1]->isOn());
    EXPECT_TRUE(log.empty());

    ts[2]->setIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty()) << "quiet for the others too";
    EXPECT_FALSE(ts[1]->isOn());

    group->allowSwitchOff = true;
    tap({200, 0});
    EXPECT_FALSE(group->anyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"t2-"}));

    // A member that goes away leaves the group sound.
    GameObject::destroy(ts[0]->gameObject());
    // The count is read after a full frame, by which time the destroyed toggle must have left the
    // group's list.
    frames(1);
    EXPECT_EQ(group->toggles().size(), 2u);
}

TEST_F(WidgetTest, PressElsewhereMovesTheSelection) {
    int clicks = 0;
    Button* a = button("a", {0, 0}, &clicks);
    button("b", {0, 200}, &clicks);
    box("empty", {0, -300}, {100, 100});
    tap({0, 0});
    EXPECT_EQ(EventSystem::selected(), a->gameObject());
    tap({0, 200});
    EXPECT_EQ(EventSystem::selected()->name(), "b");
    // This box takes the pointer but has nothing selectable on it, so the tap clears the selection
    // instead of moving it.
    tap({0, -300});
    EXPECT_EQ(EventSystem::selected(), nullptr);
}

}  // namespace
