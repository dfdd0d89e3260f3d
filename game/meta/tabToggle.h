#pragma once
// A tab of a row of tabs: a plate with a caption that stays lit while on; switching it on calls
// `onOn` with its caption.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace game::screenBuild {

engine::Toggle* tabToggle(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                          const std::string& caption, engine::ToggleGroup* group,
                          std::function<void(const std::string&)> onOn, int fontSize = 28);

}  // namespace game::screenBuild
