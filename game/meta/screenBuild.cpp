/*
 * Builds objects with the view helpers, lets uiStyle dress their images and returns them already
 * parented. The pieces lean on each other: makeModal gets its blocker from cover, and caption
 * finds the child that button names "Text". Two components go on working after construction, one
 * placing children in rows and one matching covers to their panels.
 */
#include "game/meta/screenBuild.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/views/musicControl.h"
#include "game/views/uiStyle.h"
#include "game/views/viewBuild.h"

namespace game::screenBuild {

// First splits the children into rows that fit the container's own width, then places each row
// from its recorded width. With width 200, spacing 10 and three children 80 wide, the running
// widths are 80, 170 and 260, so the third child starts a second row. Centred, the first row
// begins at -85 and its children sit at -45 and 45.
void rowLayout::layout() {
    auto kids = layoutChildren();
    float width = transform().size().x;
    std::vector<std::vector<engine::GameObject*>> rows(1);
    std::vector<float> widths(1, 0.f);
    for (auto* c : kids) {
        float w = c->transform().size().x * c->transform().localScale().x;
        float next = widths.back() + (rows.back().empty() ? 0.f : spacing) + w;
        // The first child of a row is taken whatever its width, so a child wider than the
        // container gets a row to itself instead of leaving an empty one before it.
        if (!rows.back().empty() && next > width) {
            rows.emplace_back();
            widths.push_back(0.f);
            next = w;
        }
        rows.back().push_back(c);
        widths.back() = next;
    }
    // The first row lies on the container's centre line and later rows go below it; the block as a
    // whole is not centred in height.
    float y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        float x = centred ? -widths[r] / 2 : -width / 2;
        float tallest = 0;
        for (auto* c : rows[r]) {
            auto s = c->transform().size();
            float w = s.x * c->transform().localScale().x;
            tallest = std::max(tallest, s.y * c->transform().localScale().y);
            c->transform().setLocalPosition(x + w / 2, y);
            x += w + spacing;
        }
        y -= tallest + rowSpacing;
    }
}

engine::GameObject* row(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                        float spacing, bool centred) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* l = obj->addComponent<rowLayout>();
    l->spacing = spacing;
    l->centred = centred;
    return obj;
}

engine::Button* button(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                       const std::string& text, std::function<void()> onClick, engine::Color plate, int fontSize) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* img = obj->addComponent<engine::Image>();
    uiStyle::dressButton(img, plate);
    auto* btn = obj->addComponent<engine::Button>();
    btn->setTargetGraphic(img);
    // An empty function adds no listener, so a caller can attach its own later.
    if (onClick) btn->onClick.addListener(std::move(onClick));
    auto* t = viewBuild::label(obj, "Text", w, h, 0, 0, uiStyle::textSize(fontSize), uiStyle::caption);
    t->setText(text);
    return btn;
}

// At canvas width the alpha of `color` picks the look: 0.95 or more gives the screen dressing,
// which is not passed the colour, and less gives a cover dressed with it.
engine::GameObject* panel(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                          engine::Color color) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* img = obj->addComponent<engine::Image>();
    // A panel as wide as the screen is a screen of its own: no frame, a dimming darker at the edges.
    if (w >= engine::Canvas::kWidth && color.a >= 0.95f) uiStyle::dressScreen(img);
    else if (w >= engine::Canvas::kWidth) uiStyle::dressCover(img, color);
    else uiStyle::dressPanel(img, color);
    return obj;
}

engine::GameObject* dialog(engine::GameObject* parent, const char* name, float w, float h, float x, float y) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* img = obj->addComponent<engine::Image>();
    uiStyle::dressDialog(img);
    return obj;
}

void modalCovers::follow() {
    for (auto& p : pairs) {
        auto* panel = p.panel.get();
        auto* cover = p.cover.get();
        // A panel that is gone counts as hidden, so its cover is hidden too; setActive is called
        // only on a change.
        if (cover && cover->activeSelf() != (panel && panel->activeSelf())) cover->setActive(panel && panel->activeSelf());
    }
}

// Returns null when the panel is missing or has no parent. The cover's shown state is first
// matched at the watcher's next lateUpdate, or at once by calling follow().
engine::GameObject* makeModal(engine::GameObject* panel, engine::Color color) {
    auto* parent = panel ? panel->parent() : nullptr;
    if (!parent) return nullptr;
    auto* img = cover(parent, (panel->name() + "Cover").c_str(), color);
    auto* obj = img->gameObject();
    obj->setSiblingIndex(panel->siblingIndex());  // just under the panel
    auto* watch = parent->getComponent<modalCovers>();
    if (!watch) watch = parent->addComponent<modalCovers>();
    watch->pairs.push_back({panel->ref(), obj->ref()});
    return obj;
}

engine::Slider* bar(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                    engine::Color fill) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* bg = obj->addComponent<engine::Image>();
    uiStyle::dressTrack(bg);
    bg->raycastTarget = false;
    auto* f = viewBuild::image(obj, "Fill", w, h, 0, 0, "");
    uiStyle::dressFill(f, fill);
    auto* s = obj->addComponent<engine::Slider>();
    s->interactable = false;
    s->setFillRect(f->gameObject());
    return s;
}

engine::Image* cover(engine::GameObject* parent, const char* name, engine::Color color) {
    auto* img = viewBuild::image(parent, name, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "");
    uiStyle::dressCover(img, color);
    img->raycastTarget = true;
    return img;
}

engine::Text* caption(engine::GameObject* buttonObject) {
    auto* c = buttonObject ? buttonObject->findChild("Text") : nullptr;
    return c ? c->getComponent<engine::Text>() : nullptr;
}

engine::GameObject* bookScreen() {
    // The time scale is global, so one left over from an earlier screen would otherwise carry on
    // here.
    engine::Time::setTimeScale(1.f);
    musicControl::create();
    auto* canvas = engine::Canvas::createRoot("Canvas");
    uiStyle::dressBackground(
        viewBuild::image(canvas, "background", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, ""),
        uiStyle::bookBackground);
    return canvas;
}

}  // namespace game::screenBuild
