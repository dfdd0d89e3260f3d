#pragma once
// A treasure icon (player header, stored-run summary, cleared-run record): its picture, and its
// name and description as a tooltip when the pointer leaves it.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/treasureExcel.h"

namespace game {

class treasurePrefab : public engine::Component, public engine::IPointerExitHandler, public engine::IPointerEnterHandler {
public:
    static constexpr float size = 80.f;

    treasureInformation tInformation;  // the treasure shown

    // Builds one icon under `parent`.
    static treasurePrefab* create(engine::GameObject* parent);

    // The icon takes the treasure's picture.
    void show(const treasureInformation& treasureInfo);
    // The tooltip: bold name, a line break, the description, for 3 s.
    void hideTips();
    // Entering shows nothing.
    void showTips() {}

    void onPointerExit(engine::PointerEventData&) override { hideTips(); }
    void onPointerEnter(engine::PointerEventData&) override { showTips(); }
};

}  // namespace game
