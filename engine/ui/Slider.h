#pragma once
// A horizontal value bar, left (minimum) to right (maximum). A press or a drag along the track
// sets the value; the fill object is stretched from the left of its parent to the value and the
// handle object is placed at it. The track is the handle's parent (else the fill's parent, else
// the slider's own rectangle).
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped, rounded with whole numbers) and tells the listeners if it changed.
    void setValue(float v);
    // Sets the value without telling the listeners.
    void setValueWithoutNotify(float v);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range or rounding re-clamps the value (listeners told if it changes).
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    // The value's place in the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // The bar stretched to the value and the knob placed at it (either may be null).
    void setFillRect(GameObject* fill);
    void setHandleRect(GameObject* handle);
    GameObject* fillRect() const { return fill_.get(); }
    GameObject* handleRect() const { return handle_.get(); }

    // A press and each drag move set the value from the pointer's place along the track.
    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void awake() override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(Vec2 canvasPos);
    GameObject* track() const;
    float value_ = 0.f;
    float min_ = 0.f;
    float max_ = 1.f;
    bool whole_ = false;
    Ref<GameObject> fill_;
    Ref<GameObject> handle_;
};

}  // namespace engine
