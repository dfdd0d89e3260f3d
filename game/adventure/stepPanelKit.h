#pragma once
// Building blocks of the step panels of the level scene: a full-screen panel, a titled text, a
// labelled button, a row that centres its item views, and a scrolling grid for deck lists.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace game::stepPanelKit {

// Places the active children side by side, centred, `spacing` apart (centre to centre); the
// children keep their own size and scale.
class centredRow : public engine::LayoutGroup {
public:
    float spacing = 340.f;
    void layout() override;
};

// Keeps a few named controls of a panel side by side on one line, centred on the ones shown, so
// a control hidden at this moment leaves no hole. The controls stay where the panel built them in
// the tree; only their x changes.
class centredGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    float spacing = 320.f;  // centre to centre
    // Places the shown controls now.
    void layout();
    void lateUpdate() override { layout(); }
};

// Centres `items` (children of `owner`) on the ones shown, `spacing` apart.
centredGroup* centreShown(engine::GameObject* owner, std::vector<engine::GameObject*> items, float spacing);

// A full-screen panel: a dimmed backdrop that takes the pointer, so nothing below reacts.
engine::GameObject* panel(engine::GameObject* parent, const char* name, float alpha = 0.92f);
// A full-screen panel that hides what is under it, for a panel that opens over another one.
engine::GameObject* solidPanel(engine::GameObject* parent, const char* name);
// The level screen's panel for a step (1920 x 880 under the header), or, when it made none, a
// hidden one of that size; `given` is set to it.
engine::GameObject* stepPanel(engine::GameObject* canvas, engine::GameObject*& given, const char* name);
// A dimmed backdrop over the whole of `parent` that takes the pointer.
engine::GameObject* cover(engine::GameObject* parent, const char* name, float alpha);
// A backdrop over the whole of `parent` that hides it: for a list or preview opened in its place.
engine::GameObject* solidCover(engine::GameObject* parent, const char* name);
// A centred text.
engine::Text* text(engine::GameObject* parent, const char* name, float w, float h, float x, float y, int size,
                   const std::string& value = "", uint32_t colour = 0xFFFFFF);
// A button with a label child "label"; tapping it runs `onTap`.
engine::GameObject* button(engine::GameObject* parent, const char* name, const std::string& caption, float x, float y,
                           std::function<void()> onTap, float w = 220.f, float h = 72.f, uint32_t colour = 0x9A6A3A);
// A container whose item views are laid out in a centred row.
engine::GameObject* row(engine::GameObject* parent, const char* name, float y, float spacing);
// A scroll view of `size` at (x, y) whose content grid holds card views; returns the content.
engine::GameObject* cardGrid(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                             int columns = 6);
// The same for views of `cell` size (stone, build and treasure views).
engine::GameObject* itemGrid(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                             engine::Vec2 cell, int columns);

// Shows `notice` exactly while `list` holds no item (an item being removed counts as gone), so a
// list emptied by the player's own picks says so at once.
class emptyListNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> list;
    engine::Ref<engine::GameObject> notice;
    void lateUpdate() override;
};

}  // namespace game::stepPanelKit
