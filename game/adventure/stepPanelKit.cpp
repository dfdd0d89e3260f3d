/*
 * Builds the objects the step screens are made of: a helper creates a child, sizes and dresses it,
 * and hands back the part its caller will wire up. The larger helpers rest on the smaller ones:
 * stepPanel and cover start from panel and resize it, solidCover does so with solidPanel, button
 * writes its caption through text, and cardGrid goes through itemGrid. Apart from stepPanel, which
 * keeps a panel it is given, the helpers that return an object make a new one on each call. The
 * layout classes place items around x = 0 of their parent, and emptyListNotice polls its list in
 * lateUpdate.
 */
#include "game/adventure/stepPanelKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/views/cardPrefab.h"
#include "game/views/uiStyle.h"

namespace game::stepPanelKit {

void centredRow::layout() {
    auto items = layoutChildren();
    // The outer centres lie spacing * (n - 1) apart, so the row starts at minus half of that: 3
    // items at 340 stand at -340, 0 and 340. The count becomes a float before 1 is taken off, so
    // an empty row does not wrap round as an unsigned size would.
    float first = -spacing * (static_cast<float>(items.size()) - 1.f) / 2.f;
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->transform().setLocalPosition(first + spacing * static_cast<float>(i), 0.f);
}

void centredGroup::layout() {
    std::vector<engine::GameObject*> shown;
    // A reference that gives null is left out like a hidden control, so the others close up.
    for (const auto& r : items)
        if (auto* o = r.get(); o && o->activeSelf()) shown.push_back(o);
    // Two shown controls at 320 stand at -160 and 160; one alone moves to 0.
    float first = -spacing * (static_cast<float>(shown.size()) - 1.f) / 2.f;
    for (size_t i = 0; i < shown.size(); ++i) {
        auto p = shown[i]->transform().localPosition();
        shown[i]->transform().setLocalPosition({first + spacing * static_cast<float>(i), p.y, p.z});
    }
}

centredGroup* centreShown(engine::GameObject* owner, std::vector<engine::GameObject*> items, float spacing) {
    auto* g = owner->addComponent<centredGroup>();
    for (auto* o : items)
        if (o) g->items.push_back(o->ref());
    g->spacing = spacing;
    // Placed at once rather than at the first lateUpdate, since a caller may hide the owner right
    // after building it.
    g->layout();
    return g;
}

engine::GameObject* panel(engine::GameObject* parent, const char* name, float alpha) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(1920.f, 1080.f);
    uiStyle::dressCover(obj->addComponent<engine::Image>(), engine::Color::rgb(0x141A24, alpha));
    return obj;
}

engine::GameObject* solidPanel(engine::GameObject* parent, const char* name) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(1920.f, 1080.f);
    obj->addComponent<engine::Image>()->color = uiStyle::ink;
    return obj;
}

engine::GameObject* stepPanel(engine::GameObject* canvas, engine::GameObject*& given, const char* name) {
    // `given` is the caller's own pointer, so a panel made here is stored there too and a second
    // call returns the same one. A panel that was passed in keeps its size, place and active
    // state.
    if (!given) {
        given = panel(canvas, name, 0.97f);
        given->transform().setSize(1920.f, 880.f);
        given->transform().setLocalPosition(0.f, -70.f);
        given->addComponent<engine::CanvasGroup>();
        given->setActive(false);
    }
    return given;
}

engine::GameObject* cover(engine::GameObject* parent, const char* name, float alpha) {
    auto* obj = panel(parent, name, alpha);
    // The parent's size is read once, here: give the parent its final size before the call, as a
    // later resize is not followed.
    obj->transform().setSize(parent->transform().size());
    return obj;
}

engine::GameObject* solidCover(engine::GameObject* parent, const char* name) {
    auto* obj = solidPanel(parent, name);
    obj->transform().setSize(parent->transform().size());
    return obj;
}

engine::Text* text(engine::GameObject* parent, const char* name, float w, float h, float x, float y, int size,
                   const std::string& value, uint32_t colour) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    auto* t = obj->addComponent<engine::Text>();
    t->setFontSize(uiStyle::textSize(size));
    t->color = engine::Color::rgb(colour);
    t->setAlignment(engine::TextAlign::middleCenter);
    t->setWrap(true);
    // Captions let the pointer through, so a tap on a button's text reaches the button's image.
    t->raycastTarget = false;
    t->setText(value);
    return t;
}

engine::GameObject* button(engine::GameObject* parent, const char* name, const std::string& caption, float x, float y,
                           std::function<void()> onTap, float w, float h, uint32_t colour) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    auto* bg = obj->addComponent<engine::Image>();
    uiStyle::dressButton(bg, engine::Color::rgb(colour));
    auto* b = obj->addComponent<engine::Button>();
    b->setTargetGraphic(bg);
    b->onClick.addListener(std::move(onTap));
    // Callers look this child up as "label" and use the result unchecked, so the name has to stay.
    text(obj, "label", w, h, 0, 0, uiStyle::size::body, caption, uiStyle::caption.rgbHex());
    return obj;
}

engine::GameObject* row(engine::GameObject* parent, const char* name, float y, float spacing) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(1800.f, 500.f);
    obj->transform().setLocalPosition(0.f, y);
    obj->addComponent<centredRow>()->spacing = spacing;
    return obj;
}

engine::GameObject* cardGrid(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                             int columns) {
    return itemGrid(parent, name, w, h, x, y, {cardPrefab::width, cardPrefab::height}, columns);
}

engine::GameObject* itemGrid(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                             engine::Vec2 cell, int columns) {
    auto* scroll = engine::ScrollView::create(name, parent, {w, h});
    scroll->gameObject()->transform().setLocalPosition(x, y);
    auto* content = scroll->content();
    content->transform().setSize(w, h);
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->columnCount = columns;
    grid->cellSize = cell;
    // The width the columns leave is shared by the gaps between them and the two outer margins: 5
    // cells of 200 in 1800 leave 800 for 6 gaps of about 133. Cells wider in sum than `w` make the
    // gap negative.
    float gap = (w - cell.x * static_cast<float>(columns)) / static_cast<float>(columns + 1);
    grid->spacing = {gap, 90.f};  // room for a picked view's confirm button below it
    grid->padding = {gap, gap, 20.f, 90.f};  // the last row's button too
    return content;
}

void emptyListNotice::lateUpdate() {
    auto* l = list.get();
    auto* n = notice.get();
    if (!l || !n) return;
    bool empty = true;
    for (const auto& c : l->children())
        if (c->activeSelf() && !c->isPendingDestroy()) empty = false;
    // Switched only when the state has to change, so the other frames leave the notice alone.
    if (n->activeSelf() != empty) n->setActive(empty);
}

}  // namespace game::stepPanelKit
