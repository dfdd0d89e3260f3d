/*
 * The icon's own object is the anchor; without a tipsUI nothing shows.
 */
#include "game/views/iconShowTips.h"

#include "game/views/tipsUI.h"

namespace game {

void iconShowTips::onPointerExit(engine::PointerEventData&) {
    if (auto* tips = tipsUI::get()) tips->showTips(des, gameObject(), 3.f);
}

}  // namespace game
