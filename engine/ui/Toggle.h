#pragma once
// An on/off widget: a tap flips it, a checkmark graphic is shown while on. Setting isOn from
// code tells the listeners like a tap does; setIsOnWithoutNotify does not. In a ToggleGroup,
// turning one on turns the others off.
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state and tells the listeners if it changed (a group may keep the last one on).
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    // The checkmark, enabled while on (may be null).
    void setGraphic(Graphic* g);
    Graphic* graphic() const;
    // Joins a group (null leaves it); an on toggle joining turns the group's others off.
    void setGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    // A tap flips it.
    void onPointerClick(PointerEventData& e) override;
    void awake() override;
    void onDestroy() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void updateGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
