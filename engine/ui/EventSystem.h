#pragma once
// Turns the frame's pointer events into object events with touch semantics (press, release,
// click, begin drag, drag, end drag, enter on press, exit on release or when a held pointer
// leaves). The topmost object in draw order that takes the pointer receives them. It also keeps
// the selected widget, which loses its selection when the pointer goes down elsewhere.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class EventSystem {
public:
    // Distance the held pointer must move, in canvas units, before a drag begins.
    static constexpr float kDragThreshold = 10.f;

    // Consumes this frame's Input::pointerEvents() in order (the frame loop calls it).
    static void process();
    // Forgets the gesture in progress and the selection without sending any event.
    static void reset();

    // The topmost object at a canvas point that takes the pointer, or null.
    static GameObject* raycast(Vec2 canvasPos);
    // Whether the pointer is over an object that takes the pointer now.
    static bool isPointerOverObject();

    // The gesture in progress: hovered (deepest) object, pressed object, drag object.
    static GameObject* hoveredObject();
    static GameObject* pressedObject();
    static GameObject* dragObject();
    static bool isDragging();

    // The selected widget (the last interactable one pressed), or null.
    static GameObject* selected();
    // Changes the selection, telling the old and new widgets.
    static void setSelected(GameObject* obj);
};

}  // namespace engine
