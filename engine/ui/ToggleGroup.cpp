/*
 * Holds weakly checked references to its toggles and answers which are on. Toggle drives it:
 * setGroup() registers and unregisters, and set() calls anyOtherOn() before going off and
 * notifyToggleOn() after going on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::anyOtherOn(const Toggle* t) const {
    for (auto& r : toggles_)
        if (Toggle* o = r.get(); o && o != t && o->isOn()) return true;
    return false;
}

void ToggleGroup::registerToggle(Toggle* t) {
    // Clears out references to destroyed toggles; the next check keeps a toggle from being listed
    // twice.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; }))
        toggles_.push_back(t->ref<Toggle>());
}

void ToggleGroup::unregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::notifyToggleOn(Toggle* on, bool notify) {
    // toggles() returns a copy, so listeners run by set() can change the membership without
    // upsetting this loop.
    for (Toggle* t : toggles())
        if (t != on && t->isOn()) t->set(false, notify);
}

}  // namespace engine
