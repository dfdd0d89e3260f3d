#pragma once
// What a component inherits to receive pointer events from the EventSystem, and the data each
// event carries. A component implements only the interfaces it needs; the event goes to the
// nearest object, from the one under the pointer up through its ancestors, that has one.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// One pointer gesture as the handlers see it. Object pointers are valid during the call only.
struct PointerEventData {
    Vec2 position{};       // canvas coordinates now
    Vec2 delta{};          // movement since the previous pointer event
    Vec2 pressPosition{};  // where the press began
    GameObject* pointerEnter = nullptr;  // deepest object under the pointer now, if any
    GameObject* pointerPress = nullptr;  // object that received the press, if any
    GameObject* pointerDrag = nullptr;   // object that receives the drag, if any
    bool dragging = false;               // the drag threshold has been passed
    bool eligibleForClick = false;       // a release over the pressed object would click
    // A press handler may clear this so its drag starts at the first move (sliders).
    bool useDragThreshold = true;
    Vec2 scrollDelta{};  // wheel notches of a scroll event: y > 0 away from the user (up)
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // The pointer went down on this object.
    virtual void onPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The pointer that went down on this object was released (anywhere).
    virtual void onPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Pressed and released over this object without a drag.
    virtual void onPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    // The held pointer moved past the drag threshold.
    virtual void onBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // The dragging pointer moved.
    virtual void onDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    // The dragging pointer was released.
    virtual void onEndDrag(PointerEventData& e) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // The mouse wheel turned while the pointer was over this object.
    virtual void onScroll(PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    // The pointer came over this object or one of its children (on press, or while held).
    virtual void onPointerEnter(PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    // The pointer left this object and its children, or was released over them.
    virtual void onPointerExit(PointerEventData& e) = 0;
};

}  // namespace engine
