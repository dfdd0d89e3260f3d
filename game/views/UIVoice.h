#pragma once
// Gives any control a sound: a click plays `voiceName` through the music player when `itType`
// is `click`; the other kinds play nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

enum class interactionType : int32_t { click = 0, pointerEnter = 1, pointerExit = 2, pointerUp = 3 };

class UIVoice : public engine::Component, public engine::IPointerClickHandler {
public:
    interactionType itType = interactionType::click;
    std::string voiceName;  // "voice/" + this is played

    void onPointerClick(engine::PointerEventData& e) override;
};

}  // namespace game
