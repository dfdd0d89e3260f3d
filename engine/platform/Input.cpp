/*
 * Gathers one frame's pointer events, keys and text in shared lists that beginFrame() empties,
 * while pointer position, held state and composition carry over until changed or reset().
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

bool Input::keyPressed(const std::string& name) { return std::find(keys_.begin(), keys_.end(), name) != keys_.end(); }

void Input::pointerDown(Vec2 p) {
    pointer_ = p;
    held_ = true;
    events_.push_back({PointerEvent::Kind::down, p});
}

void Input::pointerMove(Vec2 p) {
    pointer_ = p;
    events_.push_back({PointerEvent::Kind::move, p});
}

void Input::pointerUp(Vec2 p) {
    pointer_ = p;
    // A press and release within one frame leave this false, so a quick click shows only in the
    // event list.
    held_ = false;
    events_.push_back({PointerEvent::Kind::up, p});
}

void Input::scroll(Vec2 notches) { events_.push_back({PointerEvent::Kind::scroll, pointer_, notches}); }

void Input::key(const std::string& name) { keys_.push_back(name); }

void Input::beginFrame() {
    events_.clear();
    keys_.clear();
    typed_.clear();
}

void Input::reset() {
    beginFrame();
    held_ = false;
    pointer_ = {};
    composition_.clear();
}

}  // namespace engine
