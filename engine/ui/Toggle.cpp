/*
 * Holds an on/off state, shows it through an optional graphic and reports changes to listeners.
 * Taps and both setters meet in set(), which asks the group for permission, stores the state, has
 * the group turn the others off, updates the graphic and only then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::awake() { updateGraphic(); }

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(this);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The group's last toggle on stays on unless the group allows none.
    if (!on && g && !g->allowSwitchOff && !g->anyOtherOn(this)) return;
    // Must be stored before the group is told: the others may switch off only because anyOtherOn()
    // already finds this one on.
    isOn_ = on;
    if (on && g) g->notifyToggleOn(this, notify);
    updateGraphic();
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g ? g->ref<Graphic>() : Ref<Graphic>();
    updateGraphic();
}

Graphic* Toggle::graphic() const { return graphic_.get(); }

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->unregisterToggle(this);
    group_ = group ? group->ref<ToggleGroup>() : Ref<ToggleGroup>();
    if (!group) return;
    group->registerToggle(this);
    // Joining notifies the listeners of the toggles it turns off.
    if (isOn_) group->notifyToggleOn(this, true);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::updateGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
