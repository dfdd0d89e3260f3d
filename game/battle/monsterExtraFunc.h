#pragma once
// The pointer and tips part of a character on the field: its position in its minion row, the
// flags that make it ignore the pointer while it slides or attacks, and the current-target frame
// shown on the hero's chosen targets. While a spell card is dragged over the character it is
// tested as the spell's target.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class monsterExtraFunc : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
public:
    int32_t index = 0;          // position in its minion row, renumbered when the row is laid out
    float xposition = 0.f;      // target of the row's slide
    float yposition = 0.f;
    float oxposition = 0.f;     // start of the row's slide
    float oyposition = 0.f;
    engine::Vec3 targetPos{};   // the position set this frame
    bool isAdjusting = false;   // its row is sliding
    bool isAttacking = false;   // moving to or back from an attack
    engine::Ref<engine::GameObject> currentTargetKuang;  // the current-target frame

    // Shows or hides the current-target frame.
    void showTargetFrame(bool on) {
        if (auto* frame = currentTargetKuang.get()) frame->setActive(on);
    }
    // The frame is shown.
    bool targetFrameShown() const {
        auto* frame = currentTargetKuang.get();
        return frame && frame->activeSelf();
    }

    bool isDragging = false;  // the pointer came in with a card being dragged

    // An enemy becomes the next enemy target; under a dragged spell the character is checked as
    // its target and remembered as the one under the pointer.
    void onPointerEnter(engine::PointerEventData& e) override;
    // Leaving during a drag forgets it as the spell's target.
    void onPointerExit(engine::PointerEventData& e) override;
    // A tap: the character becomes the hero's target (through the tutorial gate).
    void onPointerClick(engine::PointerEventData& e) override;
    // The hero's friendly target for a player-side character, else its enemy target (refused
    // for a hidden enemy); the target frames follow.
    void setPlayerCurrentTarget();
};

}  // namespace game
