#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff the one that is on cannot be
// turned off by tapping it, only by turning another on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Whether any member is on.
    bool anyTogglesOn() const;
    // The first member that is on, or null.
    Toggle* activeToggle() const;
    // The live members, in joining order.
    std::vector<Toggle*> toggles() const;

private:
    friend class Toggle;
    void registerToggle(Toggle* t);
    void unregisterToggle(Toggle* t);
    bool anyOtherOn(const Toggle* t) const;
    // Turns every member but `on` off.
    void notifyToggleOn(Toggle* on, bool notify);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
