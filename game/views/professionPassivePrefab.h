#pragma once
// A profession-passive icon (stored-run summary, cleared-run record): its picture with the
// build and level written under it, and its description as a tooltip when the pointer leaves.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/professionPassiveExcel.h"

namespace game {

class professionPassivePrefab : public engine::Component,
                                public engine::IPointerExitHandler,
                                public engine::IPointerEnterHandler {
public:
    static constexpr float size = 80.f;

    professionPassiveInformation ppInformation;  // the passive shown

    // Builds one icon, with its child text "Text", under `parent`.
    static professionPassivePrefab* create(engine::GameObject* parent);

    // The icon takes the passive's picture; "Text" shows build + level + "级".
    void show(const professionPassiveInformation& pp);
    // The tooltip: the passive's description, for 3 s.
    void hideTips();
    // Entering shows nothing.
    void showTips() {}

    void onPointerExit(engine::PointerEventData&) override { hideTips(); }
    void onPointerEnter(engine::PointerEventData&) override { showTips(); }
};

}  // namespace game
