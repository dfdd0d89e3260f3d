#pragma once
// A tappable widget: runs its onClick listeners when tapped while interactable, and tints its
// target graphic while held.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // A tap runs onClick.
    void onPointerClick(PointerEventData& e) override;
};

}  // namespace engine
