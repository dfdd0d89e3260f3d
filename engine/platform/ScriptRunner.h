#pragma once
// Plays an automation script in a headless run, one command a line: wait, frames, tap, press,
// release, drag, key, type, shot, dump, expect scene/text/exists/missing/placeholders, waitfor,
// quit. It feeds the
// same pointer, key and text input a window would. A failed expect or waitfor, or a bad line,
// stops the run with a non-zero exit.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string text;  // the line as written, for messages
        std::vector<std::string> args;
    };

    // Reads and checks the whole script; false (logged with the line number) on a bad line.
    bool load(const std::string& file);
    bool parse(const std::string& source, const std::string& fileName = "script");
    // Called once per frame before event dispatch; runs commands until one needs frames.
    void step();
    bool finished() const { return next_ >= commands_.size() && waitFrames_ == 0 && !pendingRelease_ && !waitingFor_; }

    // Resolves a selector: a path ("Canvas/hand/0"), a name, or text=... (first active object
    // whose text contains it).
    static GameObject* resolve(const std::string& selector);
    // The object tree as JSON: names, active flags, canvas rectangles and texts.
    static std::string dumpTree();

private:
    bool execute(const Command& c);
    void fail(const Command& c, const std::string& why);
    // Draws the screen and checks how many placeholders it drew.
    void expectPlaceholders(const Command& c);
    bool pointAt(const std::string& target, Vec2& out, const Command& c);
    // Queues twelve pointer moves from `from` to `to`, one a frame.
    void walkPointer(Vec2 from, Vec2 to);

    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    bool pendingRelease_ = false;
    Vec2 releaseAt_{};
    std::vector<Vec2> dragPath_;
    bool releaseAfterPath_ = false;  // a drag's path ends in a release, a move's does not
    std::string fileName_;
    bool waitingFor_ = false;  // the last command run is a waitfor still unmatched
    std::chrono::steady_clock::time_point waitDeadline_{};
};

}  // namespace engine
