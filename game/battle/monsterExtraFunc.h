#pragma once
// The pointer and tips part of a character on the field: its position in its minion row, the
// flags that make it ignore the pointer while it slides or attacks, and the current-target frame
// shown on the hero's chosen targets.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class monsterExtraFunc : public engine::Component {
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
};

}  // namespace game
