#pragma once
// What the selection modes share: the confirm button's text per mode and item kind, the frame
// and button of a pick, and the tile of the three item views (stone, build, treasure; see
// itemView).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/cardSelectType.h"

namespace game {

class selectionModes {
public:
    enum class item { card, stone, build, treasure };

    // The confirm button's text of `kind` in `mode`; empty where the mode does not pick it.
    static std::string buttonText(cardSelectType mode, item kind);
    // Shows or hides a view's frame and its confirm button (the parent of `button`).
    static void mark(const engine::Ref<engine::GameObject>& frame, const engine::Ref<engine::Text>& button, bool on);

    // The parts of an item view built by `buildItemView`.
    struct itemParts {
        engine::GameObject* root = nullptr;
        engine::Ref<engine::GameObject> kuang;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> des;
        engine::Ref<engine::Text> useBtn;
        engine::Button* tap = nullptr;      // the tile's own tap
        engine::Button* confirm = nullptr;  // the confirm button
    };
    // An item view's size.
    static constexpr float itemWidth = 260.f, itemHeight = 360.f;
    // A tile under `parent`: frame, icon, name on its background, description, a hidden confirm
    // button and a keyword tip column.
    static itemParts buildItemView(engine::GameObject* parent, const char* objectName);
};

}  // namespace game
