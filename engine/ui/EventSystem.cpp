/*
 * Turns queued pointer events into calls on the components that implement the handler interfaces.
 * process() passes events on in order; raycast() finds the topmost object under the pointer, and
 * nearestWith() climbs from it to the object that takes a given event. A press fixes the targets
 * in the shared gesture, moves update the hover and may start a drag, and the release sends what
 * is left and clears the gesture. The selection is stored apart, so it outlives gestures. Handlers
 * may change the scene, so targets are checked again before each delivery.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

using ObjectPtr = std::shared_ptr<GameObject>;

// The one pointer's gesture. Targets are resolved at the press and kept as weak handles, so a
// target destroyed or hidden mid-gesture simply stops receiving events.
struct Gesture {
    bool held = false;
    Vec2 position{};
    Vec2 pressPosition{};
    Ref<GameObject> hit;
    std::vector<Ref<GameObject>> hovered;  // the hit and its ancestors, deepest first
    // Falls back to the click target when nothing takes the press itself.
    Ref<GameObject> downTarget;
    Ref<GameObject> upTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
    bool eligibleForClick = false;
    // A press handler may turn this off, so that the slightest movement starts a drag.
    bool useDragThreshold = true;
};

Gesture gesture;
Ref<GameObject> selection;

Ref<GameObject> refOf(GameObject* o) { return o ? o->ref() : Ref<GameObject>(); }
ObjectPtr keep(GameObject* o) { return o ? o->shared_from_this() : nullptr; }

// Still in the scene, active, and not about to be destroyed with an ancestor.
bool alive(const GameObject* o) {
    if (!o || o->isDestroyed()) return false;
    // Ancestors count too: an active object under an inactive or doomed parent takes no events.
    for (const GameObject* p = o; p; p = p->parent())
        if (!p->activeSelf() || p->isPendingDestroy()) return false;
    return true;
}

template <class H>
bool hasHandler(const GameObject* o) {
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The nearest object, from `from` up through its ancestors, with a component implementing any H.
template <class... H>
GameObject* nearestWith(GameObject* from) {
    if (!alive(from)) return nullptr;
    // The fold accepts an object that handles at least one of the listed interfaces, so a
    // component with only IDragHandler still becomes the drag target.
    for (GameObject* o = from; o; o = o->parent())
        if ((hasHandler<H>(o) || ...)) return o;
    return nullptr;
}

// Calls `fn` on every active component of `o` implementing H.
template <class H, class F>
void sendTo(GameObject* o, F&& fn) {
    // Also covers null, so callers can pass an expired handle's result directly.
    if (!alive(o)) return;
    // Keeps the object alive through the loop even if a handler destroys it.
    ObjectPtr hold = keep(o);
    auto comps = o->components();  // a handler may add or remove components
    for (auto& c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto h = dynamic_cast<H*>(c.get())) fn(*h);
    }
}

// A snapshot of the gesture. Handlers of one delivery share it, but their changes do not flow back
// unless the caller copies them, as handleDown does with useDragThreshold.
PointerEventData makeData(Vec2 delta) {
    PointerEventData d;
    d.position = gesture.position;
    d.delta = delta;
    d.pressPosition = gesture.pressPosition;
    d.pointerEnter = gesture.hit.get();
    d.pointerPress = gesture.downTarget.get();
    d.pointerDrag = gesture.dragTarget.get();
    d.dragging = gesture.dragging;
    d.eligibleForClick = gesture.eligibleForClick;
    d.useDragThreshold = gesture.useDragThreshold;
    return d;
}

// Exits the objects no longer under the pointer and enters the new ones, deepest first.
void updateHover(GameObject* hit) {
    // Strong pointers, so the new objects outlast whatever the exit handlers do. Moving from one
    // child to its sibling exits the first and enters the second; their shared parent is in both
    // lists and hears nothing.
    std::vector<ObjectPtr> chain;
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(keep(o));
    auto old = std::move(gesture.hovered);
    gesture.hovered.clear();
    // Set before the exits are sent, so their data already names the new object under the pointer.
    gesture.hit = refOf(hit);
    for (auto& r : old) {
        GameObject* o = r.get();
        if (!o || std::any_of(chain.begin(), chain.end(), [o](auto& c) { return c.get() == o; })) continue;
        auto d = makeData({});
        sendTo<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.onPointerExit(d); });
    }
    for (auto& o : chain) gesture.hovered.push_back(o->ref());
    for (auto& o : chain) {
        if (std::any_of(old.begin(), old.end(), [&](auto& r) { return r.get() == o.get(); })) continue;
        auto d = makeData({});
        sendTo<IPointerEnterHandler>(o.get(), [&](IPointerEnterHandler& h) { h.onPointerEnter(d); });
    }
}

void exitAll() {
    auto old = std::move(gesture.hovered);
    gesture.hovered.clear();
    gesture.hit.reset();
    for (auto& r : old) {
        auto d = makeData({});
        sendTo<IPointerExitHandler>(r.get(), [&](IPointerExitHandler& h) { h.onPointerExit(d); });
    }
}

void handleUp(Vec2 p);

void handleDown(Vec2 p) {
    if (gesture.held) handleUp(p);  // a press without a release ends the old gesture first
    gesture = Gesture{};
    gesture.held = true;
    gesture.position = gesture.pressPosition = p;
    ObjectPtr hit = keep(EventSystem::raycast(p));
    // A press outside the selected widget drops the selection. A press on a child of it, such as a
    // label, resolves to the same Selectable and keeps it.
    if (nearestWith<Selectable>(hit.get()) != selection.get()) EventSystem::setSelected(nullptr);
    updateHover(hit.get());
    gesture.eligibleForClick = true;
    GameObject* down = nearestWith<IPointerDownHandler>(hit.get());
    // The targets are settled before the press handler runs, so changes it makes to the hierarchy
    // do not redirect the rest of the gesture.
    gesture.clickTarget = refOf(nearestWith<IPointerClickHandler>(hit.get()));
    gesture.downTarget = down ? refOf(down) : gesture.clickTarget;
    gesture.upTarget = refOf(nearestWith<IPointerUpHandler>(hit.get()));
    gesture.dragTarget = refOf(nearestWith<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit.get()));
    if (!down) return;
    auto d = makeData({});
    sendTo<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(d); });
    gesture.useDragThreshold = d.useDragThreshold;
}

void beginDrag(GameObject* drag, Vec2 delta) {
    gesture.dragging = true;
    // Once a drag starts the click is lost, even if the pointer returns to where it was pressed.
    gesture.eligibleForClick = false;
    // A drag taken by another object (a list scrolling under a button) ends the press.
    if (GameObject* up = gesture.upTarget.get(); up && up != drag) {
        auto d = makeData(delta);
        sendTo<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.onPointerUp(d); });
        // Cleared so the release does not send a second up to the same object.
        gesture.upTarget.reset();
        gesture.downTarget.reset();
    }
    auto d = makeData(delta);
    sendTo<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(d); });
}

void handleMove(Vec2 p) {
    Vec2 delta = p - gesture.position;
    gesture.position = p;
    // Without a press only the position is tracked; hover events belong to a held pointer.
    if (!gesture.held) return;
    updateHover(EventSystem::raycast(p));
    ObjectPtr drag = keep(gesture.dragTarget.get());
    // A drag target that was hidden or destroyed is dropped for the rest of the gesture, even if
    // it becomes active again.
    if (drag && !alive(drag.get())) {
        gesture.dragTarget.reset();
        drag = nullptr;
    }
    if (!drag) return;
    if (!gesture.dragging) {
        float moved = (p - gesture.pressPosition).length();
        // Distance is measured from the press point, not the last event, so slow movement still
        // adds up to a drag.
        if (gesture.useDragThreshold ? moved < EventSystem::kDragThreshold : moved <= 0.f) return;
        beginDrag(drag.get(), delta);
    }
    // The event that begins a drag also sends the first onDrag. Its delta is the last step only:
    // pressed at 0, moved to 4, then past the threshold at 12, it reports 8.
    auto d = makeData(delta);
    sendTo<IDragHandler>(drag.get(), [&](IDragHandler& h) { h.onDrag(d); });
}

void handleUp(Vec2 p) {
    if (!gesture.held) {
        gesture.position = p;
        return;
    }
    // This may itself start a drag and so cancel the click.
    if (!(p == gesture.position)) handleMove(p);  // the release point counts as a last move
    gesture.held = false;
    ObjectPtr hit = keep(EventSystem::raycast(p));
    gesture.hit = refOf(hit.get());
    auto d = makeData({});
    sendTo<IPointerUpHandler>(gesture.upTarget.get(), [&](IPointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* click = gesture.clickTarget.get();
    // The click needs press and release to resolve to the same handler, not the same graphic:
    // pressing a button's label and releasing on its icon still counts.
    if (gesture.eligibleForClick && click && nearestWith<IPointerClickHandler>(hit.get()) == click)
        sendTo<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.onPointerClick(d); });
    if (gesture.dragging)
        sendTo<IEndDragHandler>(gesture.dragTarget.get(), [&](IEndDragHandler& h) { h.onEndDrag(d); });
    // The pointer counts as gone after a release, so what was hovered is exited, after the up,
    // click and end-drag calls.
    exitAll();
    gesture = Gesture{};
    // Kept through the reset so the next move computes its delta from here.
    gesture.position = p;
}

// The wheel goes to what is under the pointer, held or not, without touching the gesture.
void handleScroll(Vec2 p, Vec2 notches) {
    GameObject* target = nearestWith<IScrollHandler>(EventSystem::raycast(p));
    if (!target) return;
    PointerEventData d = makeData({});
    // The wheel's own position goes into the data, while the gesture keeps its last one.
    d.position = p;
    d.scrollDelta = notches;
    sendTo<IScrollHandler>(target, [&](IScrollHandler& h) { h.onScroll(d); });
}

}  // namespace

void EventSystem::process() {
    auto events = Input::pointerEvents();  // a handler may feed more input
    for (auto& e : events) {
        switch (e.kind) {
            case Input::PointerEvent::Kind::down: handleDown(e.position); break;
            case Input::PointerEvent::Kind::move: handleMove(e.position); break;
            case Input::PointerEvent::Kind::up: handleUp(e.position); break;
            case Input::PointerEvent::Kind::scroll: handleScroll(e.position, e.scroll); break;
        }
    }
}

// Drops the state silently: no up, exit or deselect calls are sent.
void EventSystem::reset() {
    gesture = Gesture{};
    selection.reset();
}

GameObject* EventSystem::raycast(Vec2 p) {
    // The drawing's own walk, so what takes the pointer is what is seen on top: the last hit.
    GameObject* top = nullptr;
    // Later graphics lie on top, so each hit replaces the one before. A group that is not
    // interactable still catches the pointer; only `blocked` lets it through to what lies beneath.
    forEachGraphicInDrawOrder([&](Graphic& g, const DrawState& st) {
        if (st.blocked || !g.raycastTarget || (st.clip && !st.clip->contains(p))) return;
        if (g.hitTest(p) && alive(g.gameObject())) top = g.gameObject();
    });
    return top;
}

bool EventSystem::isPointerOverObject() { return raycast(Input::pointerPosition()) != nullptr; }

GameObject* EventSystem::hoveredObject() { return gesture.hit.get(); }
GameObject* EventSystem::pressedObject() { return gesture.downTarget.get(); }
// The target is known from the press on, so it is reported only once the drag has really begun.
GameObject* EventSystem::dragObject() { return gesture.dragging ? gesture.dragTarget.get() : nullptr; }
bool EventSystem::isDragging() { return gesture.dragging; }

GameObject* EventSystem::selected() { return selection.get(); }

void EventSystem::setSelected(GameObject* obj) {
    ObjectPtr old = keep(selection.get());
    if (old.get() == obj) return;
    // Stored before the callbacks, so they already see the new selection. The component lists are
    // copied below because a callback may change them.
    selection = refOf(obj);
    if (old)
        for (auto& c : std::vector(old->components()))
            if (auto s = dynamic_cast<Selectable*>(c.get()); s && !c->isDestroyed()) s->onDeselect();
    if (obj)
        for (auto& c : std::vector(obj->components()))
            if (auto s = dynamic_cast<Selectable*>(c.get()); s && !c->isDestroyed()) s->onSelect();
}

}  // namespace engine
