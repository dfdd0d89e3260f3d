/*
 * Turns a click into onClick, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace engine
