#pragma once
// Shared pieces of the pointer and widget tests: a plain rectangle graphic, a component that
// records every pointer event it gets, and a fixture that feeds input through the real frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "support/HeadlessApp.h"

namespace uitest {

// A rectangle that takes the pointer (Graphic's default hit test) and draws nothing.
struct Box : engine::Graphic {};

inline std::vector<std::string> events;

// Logs "<object>.<event>" for every pointer event it receives.
struct Recorder : engine::Component,
                  engine::IPointerDownHandler,
                  engine::IPointerUpHandler,
                  engine::IPointerClickHandler,
                  engine::IBeginDragHandler,
                  engine::IDragHandler,
                  engine::IEndDragHandler,
                  engine::IPointerEnterHandler,
                  engine::IPointerExitHandler {
    std::function<void(const std::string&, engine::PointerEventData&)> also;
    void log(const char* what, engine::PointerEventData& e) {
        events.push_back(gameObject()->name() + "." + what);
        if (also) also(what, e);
    }
    void onPointerDown(engine::PointerEventData& e) override { log("down", e); }
    void onPointerUp(engine::PointerEventData& e) override { log("up", e); }
    void onPointerClick(engine::PointerEventData& e) override { log("click", e); }
    void onBeginDrag(engine::PointerEventData& e) override { log("beginDrag", e); }
    void onDrag(engine::PointerEventData& e) override { log("drag", e); }
    void onEndDrag(engine::PointerEventData& e) override { log("endDrag", e); }
    void onPointerEnter(engine::PointerEventData& e) override { log("enter", e); }
    void onPointerExit(engine::PointerEventData& e) override { log("exit", e); }
};

// Only enter and exit, like a character that a dragged card passes over.
struct HoverRecorder : engine::Component, engine::IPointerEnterHandler, engine::IPointerExitHandler {
    void onPointerEnter(engine::PointerEventData&) override { events.push_back(gameObject()->name() + ".enter"); }
    void onPointerExit(engine::PointerEventData&) override { events.push_back(gameObject()->name() + ".exit"); }
};

// Only a click, like a button without press feedback.
struct ClickRecorder : engine::Component, engine::IPointerClickHandler {
    void onPointerClick(engine::PointerEventData&) override { events.push_back(gameObject()->name() + ".click"); }
};

class UiTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        events.clear();
        canvas = engine::Canvas::createRoot();
    }
    void TearDown() override {
        engine::Application::get().setFrameHook(nullptr);
        HeadlessTest::TearDown();
    }

    // A box of `size` at local `pos` under `parent` (the canvas when null).
    engine::GameObject* box(const char* name, engine::Vec2 pos, engine::Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::create(name, parent ? parent : canvas);
        o->transform().setLocalPosition(pos.x, pos.y);
        o->transform().setSize(size);
        o->addComponent<Box>();
        return o;
    }

    // Runs one frame with `feed` injecting input after the frame's input was cleared.
    void frameWith(const std::function<void()>& feed) {
        engine::Application::get().setFrameHook(feed);
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    }
    void down(engine::Vec2 p) { frameWith([p] { engine::Input::pointerDown(p); }); }
    void move(engine::Vec2 p) { frameWith([p] { engine::Input::pointerMove(p); }); }
    void up(engine::Vec2 p) { frameWith([p] { engine::Input::pointerUp(p); }); }
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    // Press at `from`, move there in `steps` frames, release at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        down(from);
        for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
        up(to);
    }
    // Turns the wheel by `notches` (up when positive) with the pointer at `p`.
    void wheel(engine::Vec2 p, float notches) {
        frameWith([p, notches] {
            engine::Input::pointerMove(p);
            engine::Input::scroll({0.f, notches});
        });
    }
    void type(const std::string& utf8) { frameWith([utf8] { engine::Input::text(utf8); }); }
    void key(const std::string& name) { frameWith([name] { engine::Input::key(name); }); }

    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
