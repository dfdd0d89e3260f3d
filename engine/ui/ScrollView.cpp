/*
 * Scrolls by moving the content object itself; the offset is not stored but measured from the two
 * transforms whenever it is needed. Drags, the wheel, the normalized position and reveal() all go
 * through setOffset(), which clamps the request and moves the content by the difference. Late
 * update runs the content's layout first, then clamps against the resulting height, then places
 * the bar, so content that shrank is pulled back in the same frame.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
constexpr float kBarWidth = 8.f;
constexpr float kBarInset = 6.f;     // from the view's right edge
constexpr float kHandleMin = 40.f;  // a long list still leaves a handle one can see
}  // namespace

ScrollView* ScrollView::create(const char* name, GameObject* parent, Vec2 size) {
    GameObject* root = GameObject::create(name, parent);
    root->transform().setSize(size);
    GameObject* view = GameObject::create("Viewport", root);
    view->transform().setSize(size);
    view->addComponent<RectMask2D>();
    GameObject* content = GameObject::create("Content", view);
    // With the pivot on the top edge, a change of height moves the bottom and leaves the top where
    // it is.
    content->transform().setPivot({0.5f, 1.f});
    content->transform().setSize(size.x, 0.f);
    content->transform().setLocalPosition(0.f, size.y / 2);
    // An unseen backing, so the wheel and drags in the gaps between items reach the list too.
    auto grip = root->addComponent<Image>();
    grip->color = {0.f, 0.f, 0.f, 0.f};
    auto sv = root->addComponent<ScrollView>();
    sv->setViewport(view);
    sv->setContent(content);
    GameObject* bar = GameObject::create("scrollBar", root);
    bar->transform().setSize(kBarWidth, size.y);
    bar->transform().setLocalPosition(size.x / 2 - kBarInset - kBarWidth / 2, 0.f);
    auto track = bar->addComponent<Image>();
    track->color = {1.f, 1.f, 1.f, 0.12f};
    track->raycastTarget = false;
    GameObject* handle = GameObject::create("handle", bar);
    handle->transform().setPivot({0.5f, 1.f});
    auto knob = handle->addComponent<Image>();
    knob->color = {1.f, 1.f, 1.f, 0.6f};
    knob->raycastTarget = false;
    // Hidden until placeScrollBar() finds more content than fits.
    bar->setActive(false);
    sv->setScrollBar(bar);
    return sv;
}

void ScrollView::setViewport(GameObject* viewport) { viewport_ = viewport ? viewport->ref() : Ref<GameObject>(); }

void ScrollView::setContent(GameObject* content) { content_ = content ? content->ref() : Ref<GameObject>(); }

void ScrollView::setScrollBar(GameObject* bar) { scrollBar_ = bar ? bar->ref() : Ref<GameObject>(); }

// Goes through world space, so a scaled content is still measured in viewport units. The outputs
// are left unset on false, so callers must check the result before reading them.
bool ScrollView::measure(float& contentTop, float& contentHeight, float& viewTop, float& viewHeight) const {
    GameObject* view = viewport_.get();
    GameObject* content = content_.get();
    if (!view || !content) return false;
    const RectTransform& vt = view->transform();
    const RectTransform& ct = content->transform();
    Rect cr = ct.localRect();
    float top = vt.worldToLocal(ct.localToWorld({cr.x, cr.y + cr.h})).y;
    float bottom = vt.worldToLocal(ct.localToWorld({cr.x, cr.y})).y;
    Rect vr = vt.localRect();
    contentTop = top;
    contentHeight = top - bottom;
    viewTop = vr.y + vr.h;
    viewHeight = vr.h;
    return true;
}

float ScrollView::scrollOffset() const {
    float ct, ch, vt, vh;
    if (!measure(ct, ch, vt, vh)) return 0.f;
    // A content top at 420 over a view top at 300 means 120 scrolled.
    return ct - vt;
}

float ScrollView::maxScrollOffset() const {
    float ct, ch, vt, vh;
    if (!measure(ct, ch, vt, vh)) return 0.f;
    return std::max(0.f, ch - vh);
}

void ScrollView::setOffset(float offset) {
    GameObject* view = viewport_.get();
    GameObject* content = content_.get();
    if (!view || !content) return;
    // The offset asked for is absolute, the move relative: raising the offset by 50 lifts the
    // content by 50 viewport units.
    float shift = std::clamp(offset, 0.f, maxScrollOffset()) - scrollOffset();
    if (shift == 0.f) return;
    const RectTransform& vt = view->transform();
    // The difference of two converted points cancels the viewport's position and keeps its scale
    // and rotation.
    Vec2 move = vt.localToWorld({0.f, shift}) - vt.localToWorld({0.f, 0.f});
    Vec3 p = content->transform().worldPosition();
    content->transform().setWorldPosition({p.x + move.x, p.y + move.y, p.z});
}

float ScrollView::verticalNormalizedPosition() const {
    float range = maxScrollOffset();
    // Also guards the division below when everything fits.
    if (range <= 0.f) return 1.f;
    return 1.f - std::clamp(scrollOffset() / range, 0.f, 1.f);
}

// With at most 400 to scroll, 0.25 becomes an offset of 300.
void ScrollView::setVerticalNormalizedPosition(float v) { setOffset((1.f - std::clamp(v, 0.f, 1.f)) * maxScrollOffset()); }

float ScrollView::localY(Vec2 canvasPos) const {
    GameObject* view = viewport_.get();
    return view ? view->transform().worldToLocal(canvasPos).y : canvasPos.y;
}

void ScrollView::onBeginDrag(PointerEventData& e) {
    // From the press, so the content stays under the finger once the threshold is passed.
    dragStartOffset_ = scrollOffset();
    dragStartY_ = localY(e.pressPosition);
}

// Worked out from the drag's start rather than by adding up deltas, so after overshooting an end
// the content waits until the pointer has come back as far.
void ScrollView::onDrag(PointerEventData& e) { setOffset(dragStartOffset_ + localY(e.position) - dragStartY_); }

void ScrollView::onEndDrag(PointerEventData&) {}

// A notch up lowers the offset: from 300 to 180 with a step of 120.
void ScrollView::onScroll(PointerEventData& e) { setOffset(scrollOffset() - e.scrollDelta.y * wheelStep); }

ScrollView* ScrollView::enclosing(GameObject* obj) {
    // The nearest ancestor that some scroll view above it scrolls.
    for (GameObject* c = obj ? obj->parent() : nullptr; c; c = c->parent())
        for (GameObject* o = c->parent(); o; o = o->parent())
            if (auto* sv = o->getComponent<ScrollView>(); sv && sv->content() == c) return sv;
    return nullptr;
}

namespace {
// The object's box and those of its active descendants, in `space`'s local units (y only).
void spanIn(const RectTransform& space, GameObject* obj, float& low, float& high) {
    if (!obj->activeSelf()) return;
    const RectTransform& t = obj->transform();
    Rect r = t.localRect();
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y + r.h}}) {
        float y = space.worldToLocal(t.localToWorld(corner)).y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    for (const auto& c : obj->children()) spanIn(space, c.get(), low, high);
}
}  // namespace

// Works from the positions as they stand and runs no layout, so newly added items must be laid out
// before this call.
void ScrollView::reveal(GameObject* target) {
    GameObject* view = viewport_.get();
    if (!view || !target) return;
    float ct, ch, vt, vh;
    if (!measure(ct, ch, vt, vh)) return;
    // Inverted on purpose, so the first corner sets both. If they are still inverted afterwards,
    // the target was inactive.
    float low = 1e30f, high = -1e30f;
    spanIn(view->transform(), target, low, high);
    if (low > high) return;
    float viewBottom = vt - vh;
    // For a view from -300 to 300 at offset 100, a target from -380 to -330 gives 180 and one from
    // 310 to 350 gives 50.
    float offset = scrollOffset();
    // The least move that shows it; one taller than the view shows its bottom, where its button is.
    if (high - low > vh || low < viewBottom) offset += viewBottom - low;
    else if (high > vt) offset -= high - vt;
    setOffset(offset);
    placeScrollBar();
}

void ScrollView::placeScrollBar() {
    GameObject* bar = scrollBar_.get();
    if (!bar) return;
    float range = maxScrollOffset();
    if (bar->activeSelf() != (range > 0.f)) bar->setActive(range > 0.f);
    if (range <= 0.f) return;
    GameObject* handle = bar->childCount() > 0 ? bar->child(0) : nullptr;
    if (!handle) return;
    float ct, ch, vt, vh;
    if (!measure(ct, ch, vt, vh) || ch <= 0.f) return;
    // Follows the viewport, which a screen may resize or move after creating the view.
    if (GameObject* view = viewport_.get(); view && view->parent() == bar->parent()) {
        // Local positions can be carried over only when the view and the bar share a parent.
        Rect vr = view->transform().localRect();
        Vec3 vp = view->transform().localPosition();
        bar->transform().setSize(kBarWidth, vr.h);
        bar->transform().setLocalPosition(vp.x + vr.x + vr.w - kBarInset - kBarWidth / 2, vp.y + vr.y + vr.h / 2);
    }
    float track = bar->transform().size().y;
    // A track and view of 600 with content of 2400 give a handle of 150. The inner min keeps the
    // lower bound from exceeding the upper one on a track shorter than kHandleMin, which
    // std::clamp does not allow.
    float h = std::clamp(track * vh / ch, std::min(kHandleMin, track), track);
    float travel = track - h;
    handle->transform().setSize(bar->transform().size().x, h);
    // Places the handle's top edge. With track 600 and handle 150, halfway down is 300 - 225 = 75.
    handle->transform().setLocalPosition(0.f, track / 2 - travel * std::clamp(scrollOffset() / range, 0.f, 1.f));
}

void ScrollView::lateUpdate() {
    GameObject* content = content_.get();
    if (!content) return;
    if (auto layout = content->getComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled()) layout->layout();
    // Not a no-op: setOffset() clamps, which brings the content back if its range has shrunk.
    setOffset(scrollOffset());
    placeScrollBar();
}

}  // namespace engine
