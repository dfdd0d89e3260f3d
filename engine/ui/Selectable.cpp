/*
 * Follows the pointer's press on an object and multiplies the target graphic's colour by
 * pressedColor while it lasts. The handlers, late update and disabling only change the press
 * flags, then leave it to refreshTint() to compare the wanted state with tinted_ and apply or undo
 * the tint once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::setTargetGraphic(Graphic* g) {
    if (tinted_) {
        // Must happen before the target changes, while the saved colours still belong to the old
        // graphic.
        if (Graphic* old = target_.get(); old && old->color == tintColor_) old->color = baseColor_;
        tinted_ = false;
    }
    target_ = g ? g->ref<Graphic>() : Ref<Graphic>();
    refreshTint();
}

Graphic* Selectable::targetGraphic() const { return target_.get(); }

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Starts at the object itself; one enabled group with interactable off anywhere up the chain
    // is enough to block it.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->isDestroyed() && !g->interactable)
                return false;
    return true;
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    down_ = true;
    inside_ = true;  // a press always lands on the object
    EventSystem::setSelected(gameObject());
    refreshTint();
}

void Selectable::onPointerUp(PointerEventData&) {
    down_ = false;
    refreshTint();
}

void Selectable::onPointerEnter(PointerEventData&) {
    inside_ = true;
    refreshTint();
}

void Selectable::onPointerExit(PointerEventData&) {
    inside_ = false;
    refreshTint();
}

void Selectable::lateUpdate() {
    // Forgets the press, so becoming interactable again mid-hold does not bring the tint back.
    if (down_ && !isInteractable()) down_ = false;
    refreshTint();
}

void Selectable::onDisable() {
    down_ = false;
    inside_ = false;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* g = target_.get();
    bool want = isPressed() && isInteractable();
    if (!g) {
        tinted_ = false;
        return;
    }
    if (want && !tinted_) {
        // Saved only while untinted, or repeated calls would darken it further: 0.8 times 0.5
        // gives 0.4, then 0.2.
        baseColor_ = g->color;
        tintColor_ = {baseColor_.r * pressedColor.r, baseColor_.g * pressedColor.g, baseColor_.b * pressedColor.b,
                      baseColor_.a * pressedColor.a};
        g->color = tintColor_;
        tinted_ = true;
    } else if (!want && tinted_) {
        // Someone set the colour meanwhile: theirs wins.
        if (g->color == tintColor_) g->color = baseColor_;
        tinted_ = false;
    }
}

}  // namespace engine
