// Pointer events: touch semantics of press, drag, release, click; enter and exit on objects
// crossed while dragging; which object is hit; bubbling to ancestors; targets that vanish.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using namespace uitest;
using Events = std::vector<std::string>;

namespace {

// Feeds simulated presses, moves and releases to the event system and checks which object is told
// what, and in which order. Tests place boxes by centre and size, attach recorder components that
// append "object.event" strings to the shared `events` list, then compare that list after each
// step. Because the list accumulates, it is cleared between steps so that an expectation covers
// one step alone. Other tests skip the recorders and ask directly which object a point hits or
// whether the pointer is over one.
class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, DragReachesCrossedObjectsWithEnterAndExit) {
    GameObject* card = box("card", {0, -400}, {100, 140});
    card->addComponent<Recorder>();
    box("enemy", {0, 200}, {120, 120})->addComponent<HoverRecorder>();
    box("friend", {300, 200}, {120, 120})->addComponent<HoverRecorder>();

    down({0, -400});
    EXPECT_EQ(events, (Events{"card.enter", "card.down"}));
    EXPECT_EQ(EventSystem::pressedObject(), card);
    events.clear();
    move({4, -395});  // under the threshold: nothing but a hover re-test
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(EventSystem::isDragging());
    // Now 20 units from the press, which is past the threshold, so beginDrag and the first drag
    // arrive in the same move. The card spans y -470..-330, so the pointer is still on it and no
    // exit is sent.
    move({0, -380});
    EXPECT_EQ(events, (Events{"card.beginDrag", "card.drag"}));
    EXPECT_EQ(EventSystem::dragObject(), card);
    events.clear();
    // y 190 lies inside the enemy, which spans 140..260. Hover changes are sent before the drag
    // event, so a drag handler runs with the enter and exit already delivered.
    move({0, 190});
    EXPECT_EQ(events, (Events{"card.exit", "enemy.enter", "card.drag"}));
    events.clear();
    move({300, 190});
    EXPECT_EQ(events, (Events{"enemy.exit", "friend.enter", "card.drag"}));
    events.clear();
    // The drag rules out a click, so the card gets only up and endDrag. The hover ends last
    // because a lifted finger is over nothing.
    up({300, 190});
    EXPECT_EQ(events, (Events{"card.up", "card.endDrag", "friend.exit"}));
    EXPECT_FALSE(EventSystem::isDragging());
    EXPECT_EQ(EventSystem::hoveredObject(), nullptr);
}

TEST_F(EventSystemTest, CardRaisedAwayFromThePointerStillTakesTheDrag) {
    GameObject* card = box("card", {0, -400}, {100, 140});
    card->addComponent<Recorder>()->also = [card](const std::string& what, PointerEventData&) {
        // The card now spans y -170..-30, so the finger at -420 is no longer on it.
        if (what == "down") card->transform().setLocalPosition(0, -100);  // raised out from under the finger
    };
    box("enemy", {0, 200}, {120, 120})->addComponent<HoverRecorder>();
    down({0, -420});
    // Two units are too short for a drag, but the hover is tested again and the card gets its
    // exit.
    move({0, -418});
    EXPECT_EQ(events, (Events{"card.enter", "card.down", "card.exit"}));
    events.clear();
    // The drag belongs to the object that took the press, not to the one under the pointer, so the
    // card still receives it.
    move({0, 200});
    EXPECT_EQ(events, (Events{"enemy.enter", "card.beginDrag", "card.drag"}));
    events.clear();
    up({0, 200});
    EXPECT_EQ(events, (Events{"card.up", "card.endDrag", "enemy.exit"}));
}

TEST_F(EventSystemTest, EventDataCarriesTheGesture) {
    GameObject* card = box("card", {0, 0}, {100, 100});
    std::vector<PointerEventData> seen;
    card->addComponent<Recorder>()->also = [&](const std::string& what, PointerEventData& e) {
        // The event arrives by reference, so a copy is stored to keep the values as they were at
        // that call.
        if (what == "drag") seen.push_back(e);
    };
    down({10, 10});
    // 20 units from the press starts the drag, so this move gives the first of the two recorded
    // drag events.
    move({10, 30});
    move({40, 30});
    up({40, 30});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].position, (Vec2{40, 30}));
    // The delta runs from the previous position, (10, 30) to (40, 30), while pressPosition stays
    // at the point of the press.
    EXPECT_EQ(seen[1].delta, (Vec2{30, 0}));
    EXPECT_EQ(seen[1].pressPosition, (Vec2{10, 10}));
    EXPECT_EQ(seen[1].pointerDrag, card);
    EXPECT_EQ(seen[1].pointerPress, card);
    EXPECT_TRUE(seen[1].dragging);
    EXPECT_FALSE(seen[1].eligibleForClick);
}

TEST_F(EventSystemTest, ClickOnlyWithoutDragAndOverTheSameObject) {
    struct Case {
        const char* what;
        bool dragHandler;
        Vec2 releaseAt;
        bool clicks;
    };
    // Distance alone does not cancel a click. The third case moves 30 units like the second, but
    // with no drag handler no drag starts, and x 30 is still on `b`, which reaches to 50. The
    // fourth loses its click because the release is over `other`.
    const Case cases[] = {
        {"small move", true, {6, 6}, true},
        {"drag past the threshold", true, {0, 30}, false},
        {"long move without a drag handler", false, {30, 0}, true},
        {"released over another object", false, {300, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty world, so the canvas has to be made again before boxes
        // are added. Clearing the events keeps a click of an earlier case from being found by the
        // search below.
        World::get().clear();
        canvas = Canvas::createRoot();
        events.clear();
        GameObject* b = box("b", {0, 0}, {100, 100});
        if (c.dragHandler)
            b->addComponent<Recorder>();
        else
            b->addComponent<ClickRecorder>();
        box("other", {300, 0}, {100, 100});
        down({0, 0});
        move(c.releaseAt);
        up(c.releaseAt);
        // The two recorders log different sets of events, so only the presence of the click is
        // compared.
        bool clicked = std::find(events.begin(), events.end(), "b.click") != events.end();
        EXPECT_EQ(clicked, c.clicks);
    }
}

TEST_F(EventSystemTest, TopmostInDrawOrderWins) {
    GameObject* under = box("under", {0, 0}, {200, 200});
    GameObject* child = box("child", {50, 0}, {60, 60}, under);
    // `child` spans x 20..80 and `over` spans -80..-20. Both lie on `under` without touching each
    // other, so each point below tests one pair.
    GameObject* over = box("over", {-50, 0}, {60, 60});
    EXPECT_EQ(EventSystem::raycast({50, 0}), child) << "a child draws over its parent";
    EXPECT_EQ(EventSystem::raycast({-50, 0}), over) << "a later sibling draws over an earlier one";
    EXPECT_EQ(EventSystem::raycast({0, 90}), under);
    EXPECT_EQ(EventSystem::raycast({500, 0}), nullptr);

    // A canvas with a higher sorting order draws over one made later.
    GameObject* popup = Canvas::createRoot("Popup", 5);
    GameObject* cover = box("cover", {0, 0}, {400, 400}, popup);
    Canvas::createRoot("Later", 0);
    EXPECT_EQ(EventSystem::raycast({50, 0}), cover);

    // Not taking the pointer lets it through: the flag, an inactive object, a disabled graphic.
    cover->getComponent<Box>()->raycastTarget = false;
    // From here each step removes the current topmost hit at the same point, so the ray falls to
    // the next one down: cover, child, under, then nothing, since `over` ends at x -20.
    EXPECT_EQ(EventSystem::raycast({50, 0}), child);
    child->setActive(false);
    EXPECT_EQ(EventSystem::raycast({50, 0}), under);
    under->getComponent<Box>()->setEnabled(false);
    EXPECT_EQ(EventSystem::raycast({50, 0}), nullptr);
    // Objects outside any canvas are never hit.
    GameObject* loose = GameObject::create("loose");
    // With `under` disabled and `over` ending at x -20, nothing else can take a hit at the origin.
    loose->addComponent<Box>();
    EXPECT_EQ(EventSystem::raycast({0, 0}), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupAndMaskDecideWhatTakesThePointer) {
    GameObject* back = box("back", {0, 0}, {400, 400});
    back->addComponent<ClickRecorder>();
    GameObject* panel = box("panel", {0, 0}, {200, 200});
    panel->addComponent<ClickRecorder>();
    GameObject* inner = box("inner", {0, 0}, {50, 50}, panel);
    // `inner` is hit but has no handler, so the click climbs to its parent. `back` lies beneath as
    // a sibling, not an ancestor, and hears nothing.
    tap({0, 0});
    EXPECT_EQ(events, (Events{"panel.click"})) << "the child's tap bubbles to the panel";
    events.clear();
    auto group = panel->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    tap({0, 0});
    EXPECT_EQ(events, (Events{"back.click"})) << "the panel and its child let the pointer through";
    events.clear();
    group->blocksRaycasts = true;

    // A mask clips hits of its subtree to its rectangle.
    GameObject* view = box("view", {600, 0}, {100, 100});
    view->addComponent<RectMask2D>();
    // The row spans y 30..130 and the view -50..50, so only 30..50 can be hit. Both points below
    // are inside the row, and the mask alone tells them apart.
    GameObject* row = box("row", {0, 80}, {100, 100}, view);
    EXPECT_EQ(EventSystem::raycast({600, 40}), row);
    EXPECT_EQ(EventSystem::raycast({600, 110}), nullptr) << "the row's part outside the view";
    (void)inner;
}

TEST_F(EventSystemTest, ParentHandlersReceiveChildEventsAndHoverFollowsChains) {
    GameObject* hand = box("hand", {0, 0}, {400, 200});
    hand->addComponent<Recorder>();
    // With two recorders on `hand` that both log hover, its enter and exit appear twice in the
    // lists below.
    hand->addComponent<HoverRecorder>();
    GameObject* a = box("a", {-100, 0}, {100, 100}, hand);
    a->addComponent<HoverRecorder>();
    GameObject* b = box("b", {100, 0}, {100, 100}, hand);
    b->addComponent<HoverRecorder>();

    // Enters run from the hit object outwards. `a` handles no press, so the down goes to `hand`,
    // its nearest ancestor that does.
    down({-100, 0});
    EXPECT_EQ(events, (Events{"a.enter", "hand.enter", "hand.enter", "hand.down"}))
        << "every handler on the nearest object gets the event";
    events.clear();
    move({100, 0});
    EXPECT_EQ(events, (Events{"a.exit", "b.enter", "hand.beginDrag", "hand.drag"}))
        << "moving between children keeps the parent entered";
    events.clear();
    // x 500 is beyond the hand, which ends at 200, so the whole chain is left, innermost first.
    // The drag goes on regardless.
    move({500, 0});
    EXPECT_EQ(events, (Events{"b.exit", "hand.exit", "hand.exit", "hand.drag"}));
    events.clear();
    up({500, 0});
    EXPECT_EQ(events, (Events{"hand.up", "hand.endDrag"}));
}

TEST_F(EventSystemTest, ReleaseOutsideStillReachesThePressedObject) {
    GameObject* b = box("b", {0, 0}, {100, 100});
    b->addComponent<Recorder>();
    GameObject* other = box("other", {300, 0}, {100, 100});
    other->addComponent<Recorder>();
    down({0, 0});
    up({300, 0});  // no move event between: the release point counts as a move first
    // `other` is only entered and left: the release goes to the object that was pressed, and the
    // 300 unit jump makes it a drag, so neither gets a click.
    EXPECT_EQ(events, (Events{"b.enter", "b.down", "b.exit", "other.enter", "b.beginDrag", "b.drag", "b.up",
                              "b.endDrag", "other.exit"}));
}

TEST_F(EventSystemTest, TargetDestroyedOrHiddenMidDragIsDropped) {
    GameObject* card = box("card", {0, 0}, {100, 100});
    card->addComponent<Recorder>();
    box("enemy", {0, 300}, {100, 100})->addComponent<HoverRecorder>();
    down({0, 0});
    move({0, 50});
    EXPECT_EQ(events.back(), "card.drag");
    events.clear();
    GameObject::destroy(card);
    move({0, 60});  // destroyed at the end of this frame; already out of the gesture
    EXPECT_TRUE(events.empty()) << "no drag to an object being destroyed";
    // Losing its target does not end the gesture: hover is still tracked until the release.
    move({0, 300});
    EXPECT_EQ(events, (Events{"enemy.enter"})) << "crossed objects still hear the pointer";
    events.clear();
    up({0, 300});
    EXPECT_EQ(events, (Events{"enemy.exit"}));

    // Hidden instead of destroyed: no drag, no end, no click to it.
    GameObject* card2 = box("card2", {0, 0}, {100, 100});
    card2->addComponent<Recorder>();
    events.clear();
    down({0, 0});
    move({0, 40});
    // The hidden card gets no exit either, so the list below ends with its last drag.
    card2->setActive(false);
    move({0, 80});
    up({0, 80});
    EXPECT_EQ(events, (Events{"card2.enter", "card2.down", "card2.beginDrag", "card2.drag"}));
    card2->setActive(true);
    events.clear();
    tap({0, 0});
    EXPECT_EQ(events, (Events{"card2.enter", "card2.down", "card2.up", "card2.click", "card2.exit"}))
        << "the next gesture starts clean";
}

TEST_F(EventSystemTest, SceneChangeMidGestureIsSafe) {
    // The new scene holds just an empty canvas, so nothing in it can add events.
    SceneManager::registerScene("next", [] { Canvas::createRoot(); });
    GameObject* card = box("card", {0, 0}, {100, 100});
    card->addComponent<Recorder>()->also = [](const std::string& what, PointerEventData&) {
        if (what == "drag") SceneManager::loadNow("next");
    };
    down({0, 0});
    move({0, 40});
    // The drag handler has changed the scene, so this move and the release find no card: no second
    // drag, no up, no endDrag and no exit.
    move({0, 80});
    up({0, 80});
    EXPECT_EQ(events, (Events{"card.enter", "card.down", "card.beginDrag", "card.drag"}));
    EXPECT_EQ(SceneManager::activeSceneName(), "next");
}

TEST_F(EventSystemTest, PointerOverAnObject) {
    // A box without any handler is enough to count as an object under the pointer, and no press is
    // needed.
    box("b", {0, 0}, {100, 100});
    move({0, 0});
    EXPECT_TRUE(EventSystem::isPointerOverObject());
    move({400, 0});
    EXPECT_FALSE(EventSystem::isPointerOverObject());
}

TEST_F(EventSystemTest, MovesWithoutAPressSendNothing) {
    // Both points are on the box, yet not even an enter is sent, since hover events belong to a
    // touch. A release without a press gives no up or click.
    box("b", {0, 0}, {100, 100})->addComponent<Recorder>();
    move({0, 0});
    move({10, 40});
    up({10, 40});
    EXPECT_TRUE(events.empty());
}

}  // namespace
