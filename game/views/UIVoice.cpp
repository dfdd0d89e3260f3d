/*
 * Plays the control's sound on a click, for the `click` kind alone.
 */
#include "game/views/UIVoice.h"

#include "game/views/musicControl.h"

namespace game {

void UIVoice::onPointerClick(engine::PointerEventData&) {
    if (itType == interactionType::click) musicControl::voice(voiceName);
}

}  // namespace game
