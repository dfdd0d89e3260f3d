/*
 * Holds a number within a range and shows it as the width of a fill and the place of a handle.
 * Changes to value, range or rounding go through set(), which clamps, stores, refreshes the
 * visuals and then notifies. Presses and drags become a fraction of the track's width and take the
 * same path.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

void Slider::awake() { updateVisuals(); }

float Slider::clampValue(float v) const {
    // The limits may be set in either order, but std::clamp needs the lower one first. NaN and
    // both infinities become the lower limit.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since the range may have moved: 5 stays 5 when the maximum
    // goes from 10 to 20, but its place drops from 0.5 to 0.25. Listeners run after this and see
    // the finished state.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-9f) return 0.f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::setFillRect(GameObject* fill) {
    fill_ = fill ? fill->ref() : Ref<GameObject>();
    updateVisuals();
}

void Slider::setHandleRect(GameObject* handle) {
    handle_ = handle ? handle->ref() : Ref<GameObject>();
    updateVisuals();
}

GameObject* Slider::track() const {
    if (GameObject* h = handle_.get(); h && h->parent()) return h->parent();
    if (GameObject* f = fill_.get(); f && f->parent()) return f->parent();
    return gameObject();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (GameObject* f = fill_.get(); f && f->parent()) {
        Rect area = f->parent()->transform().localRect();
        RectTransform& ft = f->transform();
        float w = area.w * t;
        ft.setSize(w, ft.size().y);
        Vec3 p = ft.localPosition();
        // The pivot's share of the width keeps the left edge on area.x: with area.x -100, w 50 and
        // pivot 0.5, the position is -75.
        ft.setLocalPosition({area.x + ft.pivot().x * w, p.y, p.z});
    }
    if (GameObject* h = handle_.get(); h && h->parent()) {
        Rect area = h->parent()->transform().localRect();
        Vec3 p = h->transform().localPosition();
        h->transform().setLocalPosition({area.x + area.w * t, p.y, p.z});
    }
}

void Slider::setFromPointer(Vec2 canvasPos) {
    GameObject* tr = track();
    if (!tr) return;
    Rect r = tr->transform().localRect();
    // A track without width would divide by zero below.
    if (r.w <= 0.f) return;
    Vec2 local = tr->transform().worldToLocal(canvasPos);
    setNormalizedValue((local.x - r.x) / r.w);
}

void Slider::onPointerDown(PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (!isInteractable()) return;
    e.useDragThreshold = false;  // the knob follows from the first move
    setFromPointer(e.position);
}

void Slider::onDrag(PointerEventData& e) {
    if (isInteractable()) setFromPointer(e.position);
}

}  // namespace engine
