#pragma once
// Raw input of the current frame: one pointer (mouse or touch) in canvas coordinates, the keys
// pressed this frame, and typed or composing text. The window feeds it from SDL events; headless
// scripts and tests inject the same events.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input {
public:
    struct PointerEvent {
        enum class Kind { down, move, up, scroll } kind;
        Vec2 position;  // canvas coordinates
        Vec2 scroll{};  // wheel notches (scroll only), y > 0 away from the user
    };

    // Pointer: current position and whether it is held.
    static Vec2 pointerPosition() { return pointer_; }
    static bool pointerHeld() { return held_; }
    // Pointer events of this frame, in order (the event system consumes them).
    static const std::vector<PointerEvent>& pointerEvents() { return events_; }

    // Keys by lower-case name ("space", "a", "escape", "return", "f11", "backspace").
    static bool keyPressed(const std::string& name);
    static const std::vector<std::string>& keysPressed() { return keys_; }

    // Text typed this frame (UTF-8) and the IME's composition in progress.
    static const std::string& textTyped() { return typed_; }
    static const std::string& composition() { return composition_; }

    // Feeding, by the window or by scripts.
    static void pointerDown(Vec2 canvasPos);
    static void pointerMove(Vec2 canvasPos);
    static void pointerUp(Vec2 canvasPos);
    // The wheel turned by `notches` at the pointer's current position.
    static void scroll(Vec2 notches);
    static void key(const std::string& name);
    static void text(const std::string& utf8) { typed_ += utf8; }
    static void setComposition(const std::string& utf8) { composition_ = utf8; }

    // Start of each frame: forget last frame's events.
    static void beginFrame();
    static void reset();

private:
    static inline Vec2 pointer_{};
    static inline bool held_ = false;
    static inline std::vector<PointerEvent> events_;
    static inline std::vector<std::string> keys_;
    static inline std::string typed_;
    static inline std::string composition_;
};

}  // namespace engine
