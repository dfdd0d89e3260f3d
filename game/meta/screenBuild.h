#pragma once
// Building blocks of the menu and run screens, built in code: a tappable button with a caption,
// a panel, a value bar and a full-screen cover, on top of the views' node/image/label helpers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/views/uiStyle.h"

namespace game::screenBuild {

// The titles' colour of the run set-up and level screens.
inline const engine::Color gold = engine::Color::rgb(0xF2D9A0);

// A button's call of `fn` on `target`, skipped once the target is gone.
template <class T>
std::function<void()> call(engine::Ref<T> target, void (T::*fn)()) {
    return [target, fn] {
        if (auto* t = target.get()) (t->*fn)();
    };
}

// Places the active children of a container side by side from its left edge (scaled widths),
// centred in height; rows wrap when `wrapWidth` is set.
class rowLayout : public engine::LayoutGroup {
public:
    float spacing = 10.f;
    float rowSpacing = 10.f;
    bool centred = false;  // the whole row centred instead of starting at the left edge
    void layout() override;
};

// A container that lays out its children in a row.
engine::GameObject* row(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                        float spacing = 10.f, bool centred = false);

// A button: a plate in `plate`'s colour named `name` with a centred caption child "Text" (its
// size the nearest step of the type scale).
engine::Button* button(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                       const std::string& caption, std::function<void()> onClick,
                       engine::Color plate = uiStyle::bronze, int fontSize = uiStyle::size::large);
// A panel that takes the pointer, so nothing under it is tapped through.
engine::GameObject* panel(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                          engine::Color color = engine::Color::rgb(0x1E2838, 0.95f));
// A dialog or confirm panel: the dark panel with the gold edge, taking the pointer.
engine::GameObject* dialog(engine::GameObject* parent, const char* name, float w, float h, float x, float y);

// Keeps full-screen covers shown exactly while the panel above each is shown, so while a panel is
// up nothing else on the screen can be tapped (a stray tap beside it must not reach, say, the
// clear-save button). It sits on the panels' parent, which stays up while they come and go.
class modalCovers : public engine::Component {
public:
    struct pair {
        engine::Ref<engine::GameObject> panel, cover;
    };
    std::vector<pair> pairs;
    void lateUpdate() override { follow(); }
    // Matches every cover to its panel now.
    void follow();
};
// Puts a cover in `color` under `panel` (a sibling just before it) that comes and goes with it.
engine::GameObject* makeModal(engine::GameObject* panel, engine::Color color);
// A value bar from 0 to 1 with a "Fill" child; the player cannot drag it.
engine::Slider* bar(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                    engine::Color fill = engine::Color::rgb(0x4FC16B));
// A full-screen image over the canvas.
engine::Image* cover(engine::GameObject* parent, const char* name, engine::Color color);
// The caption of a button built above.
engine::Text* caption(engine::GameObject* buttonObject);

// The opening of a book-backed screen (history, encyclopedia): real time, the music player, a fresh
// "Canvas" with the book background. Returns the canvas.
engine::GameObject* bookScreen();

}  // namespace game::screenBuild
