#pragma once
// Base of the widgets the player operates (Button, Toggle, Slider, InputField): the interactable
// flag, which a CanvasGroup above with interactable off also withholds, the selection the
// EventSystem keeps, and the pressed tint of a target graphic while the pointer holds it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    // Multiplies the target graphic's colour while pressed.
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};

    // The graphic tinted while pressed (null: no tint).
    void setTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const;
    // Own flag on, active and enabled, and no CanvasGroup above with interactable off.
    bool isInteractable() const;
    // Held down by the pointer, which is still over it.
    bool isPressed() const { return down_ && inside_; }

    // The EventSystem selected or deselected this widget.
    virtual void onSelect() {}
    virtual void onDeselect() {}

    // Press state for the tint; a press also selects the widget.
    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void refreshTint();
    Ref<Graphic> target_;
    bool down_ = false;
    bool inside_ = false;
    bool tinted_ = false;
    Color baseColor_{};
    Color tintColor_{};
};

}  // namespace engine
