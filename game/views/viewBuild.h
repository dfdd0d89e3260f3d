#pragma once
// Small helpers the view templates share to build their object trees in code: a child with a
// size and place, a picture, a label, and setting a text only when it changed.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::viewBuild {

// A child object of `parent` with a size and a local position.
engine::GameObject* node(engine::GameObject* parent, const char* name, float w, float h, float x = 0, float y = 0);
// A child carrying an image: a picture path, or a plain colour when the path is empty.
engine::Image* image(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                     const std::string& sprite, engine::Color color = engine::Color::white());
// A child carrying a text that takes no pointer input.
engine::Text* label(engine::GameObject* parent, const char* name, float w, float h, float x, float y, int fontSize,
                    engine::Color color = engine::Color::white());
// Sets the text only when it differs, so a per-frame redraw never touches an unchanged text.
void setText(const engine::Ref<engine::Text>& t, const std::string& s);
// Shows or hides an object when it exists.
void setActive(const engine::Ref<engine::GameObject>& o, bool on);
// Puts the scroll list whose content is `content` at its top (nothing when it is no list's).
void scrollToTop(engine::GameObject* content);

}  // namespace game::viewBuild
