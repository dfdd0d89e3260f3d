#pragma once
// Gives any icon a tooltip: when the pointer leaves the icon (a finger lifting) its text shows
// beside it for 3 s; entering shows nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class iconShowTips : public engine::Component, public engine::IPointerExitHandler, public engine::IPointerEnterHandler {
public:
    std::string des;  // the tooltip text

    void onPointerExit(engine::PointerEventData& e) override;
    void onPointerEnter(engine::PointerEventData&) override {}
};

}  // namespace game
