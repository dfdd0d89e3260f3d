#pragma once
// Turns the frame's pointer events into object events with touch semantics (press, release,
// click, begin drag, drag, end drag, enter on press, exit on release or when a held pointer
// leaves). The topmost object in draw order that takes the pointer receives them.
namespace engine {

class EventSystem {
public:
    static void process();
    static void reset();
};

}  // namespace engine
