#include "game/views/tipsUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {
constexpr float pad = 14.f;
constexpr float edgeMargin = 10.f;  // kept clear between a tip and the canvas's edge
}

tipsUI* tipsUI::create(engine::GameObject* canvas) {
    engine::World::BuildScope scope;
    auto* box = viewBuild::node(canvas, "tipsUI", 420, 80);
    box->transform().setPivot({0.5f, 0.f});  // placement works on the bottom edge
    auto* bg = box->addComponent<engine::Image>();
    bg->setSprite(uiStyle::tooltipSprite);
    bg->sliceBorder = 12.f;
    bg->color = engine::Color::rgb(0xFFFFFF, 0.96f);
    bg->raycastTarget = false;
    auto* group = box->addComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* text = viewBuild::label(box, "t", 420 - 2 * pad, 60, 0, 0, 20, engine::Color::rgb(0xF0F0F0));
    text->gameObject()->transform().setPivot({0.5f, 0.f});
    text->gameObject()->transform().setLocalPosition(0, pad);
    text->setAlignment(engine::TextAlign::upperLeft);
    text->setWrap(true);
    auto* tips = box->addComponent<tipsUI>();
    tips->t = text->ref<engine::Text>();
    tips->cg = group->ref<engine::CanvasGroup>();
    return tips;
}

tipsUI* tipsUI::get() {
    if (auto* tips = instance.get()) return tips;
    engine::Log::warnOnce("tipsUI.missing." + engine::SceneManager::activeSceneName(),
                          "scene \"" + engine::SceneManager::activeSceneName() + "\" has no tooltip (tipsUI)");
    return nullptr;
}

void tipsUI::awake() {
    instance = ref<tipsUI>();
    initialWidth = wantedWidth = gameObject()->transform().size().x;
    clock = clock2 = 0.f;
    tipsMove = show = false;
    duration = 99.f;
    gameObject()->setActive(false);
}

void tipsUI::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void tipsUI::showTips(const std::string& s, engine::GameObject* p, float time) {
    gameObject()->setActive(true);
    gameObject()->setAsLastSibling();  // above everything on the canvas
    viewBuild::setText(t, s);
    float w = wantedWidth;
    if (auto* text = t.get()) w = std::min(w, std::ceil(text->preferredWidth()) + 2 + 2 * pad);
    applyWidth(w);
    target = p ? p->ref() : engine::Ref<engine::GameObject>();
    if (auto* group = cg.get()) group->alpha = 0.f;
    clock = clock2 = 0.f;
    tipsMove = true;
    watchCover = false;
    show = true;
    duration = time;
}

void tipsUI::hideTips() {
    setTipsWidth(initialWidth);
    if (auto* group = cg.get()) group->alpha = 1.f;
    clock = clock2 = 0.f;
    tipsMove = show = watchCover = false;
    target.reset();
    gameObject()->setActive(false);
}

void tipsUI::setTipsWidth(float w) {
    wantedWidth = w;
    applyWidth(w);
}

void tipsUI::applyWidth(float w) {
    auto& box = gameObject()->transform();
    box.setSize(w, box.size().y);
    if (auto* text = t.get()) {
        auto& tt = text->gameObject()->transform();
        tt.setSize(std::max(w - 2 * pad, 10.f), tt.size().y);
    }
    fitHeight();
}

void tipsUI::fitHeight() {
    auto* text = t.get();
    if (!text) return;
    float h = std::max(text->preferredHeight(), 24.f);
    auto& tt = text->gameObject()->transform();
    tt.setSize(tt.size().x, h);
    auto& box = gameObject()->transform();
    box.setSize(box.size().x, h + 2 * pad);
}

void tipsUI::update() {
    float dt = engine::Time::deltaTime();
    if (tipsMove) {
        if (clock > 0.1f) place();
        else clock += dt;
    }
    if (show) {
        // A refusal next to a control a panel now covers would stand over that panel.
        if (watchCover && covered()) hideTips();
        else if (clock2 > duration) hideTips();
        else clock2 += dt;
    }
}

// Whether the control is hidden, gone, or no longer what a tap on its middle reaches.
bool tipsUI::covered() const {
    auto* p = target.get();
    if (!p || !p->activeInHierarchy()) return true;
    engine::Rect r = p->transform().worldRect();
    for (auto* o = engine::EventSystem::raycast({r.x + r.w / 2, r.y + r.h / 2}); o; o = o->parent())
        if (o == p) return false;
    return true;
}

void tipsUI::place() {
    auto* p = target.get();
    if (!p || !p->activeInHierarchy()) {
        hideTips();  // the control went away before the box could stand beside it
        return;
    }
    float offset = duration > 10.f ? 150.f : 50.f;
    engine::GameObject* self = gameObject();
    if (engine::GameObject* canvas = engine::GameObject::find("Canvas"); canvas && self->parent() != canvas)
        self->setParent(canvas, false);
    self->transform().setLocalScale(1.f);
    // The target's place raised (or lowered) by the offset in its parent's space, in canvas units.
    auto at = [p](float dy) {
        engine::Vec3 local = p->transform().localPosition();
        engine::Vec2 point{local.x, local.y + dy};
        engine::GameObject* parent = p->parent();
        return parent ? parent->transform().localToWorld(point) : point;
    };
    float height = self->transform().size().y;
    engine::Vec2 above = at(offset);
    if (height + above.y > engine::Canvas::kHeight / 2.f) {
        engine::Vec2 below = at(-offset);
        self->transform().setWorldPosition({below.x, below.y - height, 0});
    } else {
        self->transform().setWorldPosition({above.x, above.y, 0});
    }
    // Slid back inside when the control stands near a side (the pivot is the bottom centre).
    engine::Vec3 placed = self->transform().worldPosition();
    float half = self->transform().size().x / 2.f;
    float limit = engine::Canvas::kWidth / 2.f - edgeMargin;
    if (half <= limit) placed.x = std::clamp(placed.x, -limit + half, limit - half);
    else placed.x = 0.f;
    self->transform().setWorldPosition(placed);
    if (auto* group = cg.get()) group->alpha = 1.f;
    // Hold tips (long) follow their own gesture; only short ones over a tappable control watch.
    watchCover = duration <= 10.f && !covered();
    tipsMove = false;
    clock = 0.f;
}

}  // namespace game
