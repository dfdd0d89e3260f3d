#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

ScrollView* ScrollView::create(const char* name, GameObject* parent, Vec2 size) {
    GameObject* root = GameObject::create(name, parent);
    root->transform().setSize(size);
    GameObject* view = GameObject::create("Viewport", root);
    view->transform().setSize(size);
    view->addComponent<RectMask2D>();
    GameObject* content = GameObject::create("Content", view);
    content->transform().setPivot({0.5f, 1.f});
    content->transform().setSize(size.x, 0.f);
    content->transform().setLocalPosition(0.f, size.y / 2);
    auto sv = root->addComponent<ScrollView>();
    sv->setViewport(view);
    sv->setContent(content);
    return sv;
}

void ScrollView::setViewport(GameObject* viewport) { viewport_ = viewport ? viewport->ref() : Ref<GameObject>(); }

void ScrollView::setContent(GameObject* content) { content_ = content ? content->ref() : Ref<GameObject>(); }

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
    float shift = std::clamp(offset, 0.f, maxScrollOffset()) - scrollOffset();
    if (shift == 0.f) return;
    const RectTransform& vt = view->transform();
    Vec2 move = vt.localToWorld({0.f, shift}) - vt.localToWorld({0.f, 0.f});
    Vec3 p = content->transform().worldPosition();
    content->transform().setWorldPosition({p.x + move.x, p.y + move.y, p.z});
}

float ScrollView::verticalNormalizedPosition() const {
    float range = maxScrollOffset();
    if (range <= 0.f) return 1.f;
    return 1.f - std::clamp(scrollOffset() / range, 0.f, 1.f);
}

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

void ScrollView::onDrag(PointerEventData& e) { setOffset(dragStartOffset_ + localY(e.position) - dragStartY_); }

void ScrollView::onEndDrag(PointerEventData&) {}

void ScrollView::lateUpdate() {
    GameObject* content = content_.get();
    if (!content) return;
    if (auto layout = content->getComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled()) layout->layout();
    setOffset(scrollOffset());
}

}  // namespace engine
