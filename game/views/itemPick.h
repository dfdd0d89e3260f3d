#pragma once
// The pick of an item view into the slot its mode's screen keeps (see selectionModes).
#include "engine/core/Ref.h"
#include "game/views/musicControl.h"
#include "game/views/selectionModes.h"

namespace game {

// The previous pick in `slot` loses its frame and button, `view` becomes the pick and gains
// them with the mode's button text; the selection sound plays. Without a slot the view is
// still marked.
template <class View>
void pickInto(engine::Ref<View>* slot, View& view, selectionModes::item kind) {
    if (slot) {
        if (auto* previous = slot->get(); previous && previous != &view)
            selectionModes::mark(previous->kuang, previous->useBtn, false);
        *slot = view.template ref<View>();
    }
    if (auto* t = view.useBtn.get()) t->setText(selectionModes::buttonText(view.type, kind));
    selectionModes::mark(view.kuang, view.useBtn, true);
    musicControl::voice("UI-选中");
}

}  // namespace game
