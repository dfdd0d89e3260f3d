/*
 * Plays a text script against the running application, one step per frame. Parsing checks each
 * line before anything runs and keeps the result as a list of commands with an index to the next
 * one. Each step first carries on what an earlier command left behind, such as pointer moves still
 * queued, a release that is due, frames to sit out or an object being waited for, and starts new
 * commands when none of these holds it back. A command answers true to let the next run in the
 * same frame and false to end the step. A failure quits with code 1 and skips the remaining
 * commands.
 */
#include "engine/platform/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Textures.h"

namespace engine {

namespace {

// Number of arguments each command takes (min, max); -1 max means the rest of the line.
struct Syntax {
    const char* name;
    int minArgs;
    int maxArgs;
};
const Syntax kSyntax[] = {
    {"wait", 1, 1},  {"frames", 1, 1}, {"tap", 1, 1},  {"press", 1, 1}, {"release", 1, 1},
    {"drag", 3, 3},  {"key", 1, 1},    {"shot", 1, 1}, {"dump", 1, 1},  {"expect", 2, -1},
    {"quit", 0, 0},  {"type", 1, -1},  {"waitfor", 2, 2}, {"scroll", 2, 2}, {"move", 1, 1},
};

// No script waits longer than a day of play; a longer wait is a typo, and would not fit a count.
constexpr int kMaxWaitSeconds = 24 * 60 * 60;
// 86400 x 60 = 5184000, which fits an int. It limits `frames` at parse time and caps the frame
// count of `wait` when it runs.
constexpr int kMaxWaitFrames = kMaxWaitSeconds * 60;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The whole string must be a finite number, so "3s", "inf" and "1e999" are refused. The empty test
// is needed because strtod then stops on the terminator, which looks like a full match. `out` is
// written even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(out);
}

// An object's own Text wins over one found in its children, so a selector may name a container and
// still be checked by its label. Without either the result is empty.
std::string objectText(GameObject* o) {
    if (auto t = o->getComponent<Text>()) return t->visibleText();
    if (auto t = o->getComponentInChildren<Text>()) return t->visibleText();
    return {};
}

InputField* selectedInputField() {
    GameObject* o = EventSystem::selected();
    auto* field = o ? o->getComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

// Depth first, parent before children, in child order. An inactive object hides its whole subtree
// from the search.
GameObject* findByText(GameObject* o, const std::string& needle) {
    if (!o->activeInHierarchy()) return nullptr;
    if (auto t = o->getComponent<Text>(); t && t->visibleText().find(needle) != std::string::npos) return o;
    for (auto& ch : o->children())
        if (auto f = findByText(ch.get(), needle)) return f;
    return nullptr;
}

// Inactive objects are dumped too. "active" is the object's own flag, so a child of an inactive
// parent can still show true.
nlohmann::ordered_json dumpObject(GameObject* o) {
    nlohmann::ordered_json j;
    j["name"] = o->name();
    j["active"] = o->activeSelf();
    Rect r = o->transform().worldRect();
    j["rect"] = {r.x, r.y, r.w, r.h};
    if (auto t = o->getComponent<Text>()) j["text"] = t->visibleText();
    if (!o->children().empty()) {
        // `kids` refers into `j`, and ordered_json keeps its keys in a vector: adding another key
        // to `j` while the reference is in use could leave it dangling.
        auto& kids = j["children"] = nlohmann::ordered_json::array();
        for (auto& ch : o->children())
            if (!ch->isDestroyed()) kids.push_back(dumpObject(ch.get()));
    }
    return j;
}

}  // namespace

bool ScriptRunner::load(const std::string& file) {
    FileRead read = readRegularFile(file);
    if (!read.text) {
        std::fprintf(stderr, "script: cannot read %s: %s\n", file.c_str(), read.why.c_str());
        return false;
    }
    return parse(*read.text, file);
}

// Stops at the first bad line. The commands before it are already stored, so a caller must heed
// false and not go on to step().
bool ScriptRunner::parse(const std::string& source, const std::string& fileName) {
    fileName_ = fileName;
    commands_.clear();
    next_ = 0;
    std::istringstream in(source);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // getline leaves the '\r' of a CRLF file in place, and it would become part of the text
        // that `type` and `expect text` cut from the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = splitWords(line);
        // '#' starts a comment only as the first character of the first word; later in a line it
        // belongs to an argument.
        if (words.empty() || words[0][0] == '#') continue;
        const Syntax* syn = nullptr;
        for (auto& s : kSyntax)
            if (words[0] == s.name) syn = &s;
        int argc = static_cast<int>(words.size()) - 1;
        std::string why;
        double num = 0;
        // The order matters: the argument count is tested before the branches that index words[1]
        // and words[2], and the number tests leave in `num` the value that the day limits then
        // compare. `wait 90000` passes the number test and fails against 86400.
        if (!syn) {
            why = "unknown command";
        } else if (argc < syn->minArgs || (syn->maxArgs >= 0 && argc > syn->maxArgs)) {
            why = "wrong number of arguments";
        } else if ((words[0] == "wait" || words[0] == "frames") && (!parseNumber(words[1], num) || num < 0)) {
            why = "expects a number";
        } else if (words[0] == "waitfor" && (!parseNumber(words[2], num) || num < 0)) {
            why = "expects a number";
        } else if ((words[0] == "wait" || words[0] == "waitfor") && num > kMaxWaitSeconds) {
            why = "waits longer than a day (" + std::to_string(kMaxWaitSeconds) + " seconds)";
        } else if (words[0] == "frames" && num > kMaxWaitFrames) {
            why = "waits longer than a day (" + std::to_string(kMaxWaitFrames) + " frames)";
        } else if (words[0] == "scroll" && (!parseNumber(words[2], num) || std::abs(num) > 1000)) {
            why = "expects: scroll SELECTOR|X,Y NOTCHES (up > 0)";
        } else if (words[0] == "drag" && words[2] != "to") {
            why = "expects: drag SELECTOR to SELECTOR|X,Y";
        } else if (words[0] == "expect" && words[1] != "scene" && words[1] != "text" && words[1] != "exists" &&
                   words[1] != "missing" && words[1] != "placeholders") {
            why = "expects: expect scene|text|exists|missing|placeholders ...";
        } else if (words[0] == "expect" && words[1] == "placeholders" && (!parseNumber(words[2], num) || num < 0)) {
            why = "expects: expect placeholders COUNT";
        } else if (words[0] == "expect" && words[1] == "text" && argc < 3) {
            why = "expects: expect text SELECTOR TEXT";
        } else if (words[0] == "expect" && words[1] != "text" && argc != 2) {
            why = "wrong number of arguments";
        }
        if (!why.empty()) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", fileName.c_str(), n, why.c_str(), line.c_str());
            return false;
        }
        Command c;
        c.line = n;
        c.text = line;
        c.args = std::move(words);
        if (c.args[0] == "type") {
            // The typed text is the rest of the line after the command, inner spaces kept.
            std::string rest = line.substr(line.find("type") + 4);
            // Only leading blanks go. `type  a  b` stores "a  b", and blanks at the end of the
            // line are typed as well.
            rest.erase(0, rest.find_first_not_of(" \t"));
            c.args = {"type", rest};
        }
        if (c.args[0] == "expect" && c.args[1] == "text") {
            // The expected text is the rest of the line after the selector, spaces kept.
            auto pos = line.find(c.args[2], line.find("text") + 4);
            // The search for the selector began after the word "text", so a selector like text=OK
            // is not mistaken for that word. `expect text Title Hello  world` ends with "Hello
            // world" as args[3], which execute() looks for.
            std::string rest = line.substr(pos + c.args[2].size());
            rest.erase(0, rest.find_first_not_of(" \t"));
            c.args.resize(3);
            c.args.push_back(rest);
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

GameObject* ScriptRunner::resolve(const std::string& selector) {
    if (selector.rfind("text=", 0) == 0) {
        std::string needle = selector.substr(5);
        for (auto& r : World::get().roots())
            if (!r->isDestroyed())
                if (auto f = findByText(r.get(), needle)) return f;
        return nullptr;
    }
    // Only the one object that find returns is considered: if it is inactive the result is null,
    // with no search for another of the same name.
    GameObject* o = GameObject::find(selector);
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::string ScriptRunner::dumpTree() {
    nlohmann::ordered_json j;
    j["scene"] = SceneManager::activeSceneName();
    auto& roots = j["roots"] = nlohmann::ordered_json::array();
    for (auto& r : World::get().roots())
        if (!r->isDestroyed()) roots.push_back(dumpObject(r.get()));
    return j.dump(1);
}

void ScriptRunner::expectPlaceholders(const Command& c) {
    // Without every art source the screens draw placeholders by design: the check says so and passes.
    std::string absent;
    for (const std::string& s : ArtCatalogue::sourceNames())
        if (!ArtCatalogue::sourceInstalled(s)) absent += (absent.empty() ? "" : ", ") + ArtCatalogue::sourcePackage(s);
    if (ArtCatalogue::entries().empty()) absent = "the art catalogue";
    if (!absent.empty()) {
        Log::info("script: " + c.text + ": skipped, not installed: " + absent);
        return;
    }
    double want = 0;
    parseNumber(c.args[2], want);
    // The counter is a running total, so the difference around one extra draw gives the count for
    // the current screen alone.
    int before = Textures::placeholdersDrawn();
    Application::get().draw();
    int drawn = Textures::placeholdersDrawn() - before;
    if (drawn != static_cast<int>(want))
        fail(c, std::to_string(drawn) + " placeholders drawn (the log names each missing picture)");
}

void ScriptRunner::fail(const Command& c, const std::string& why) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", fileName_.c_str(), c.line, c.text.c_str(), why.c_str());
    Application::get().quit(1);
    // Moving the index to the end and clearing what is pending keeps later steps from acting for
    // this script. The list itself must stay, since callers pass `c` as a reference into it.
    next_ = commands_.size();
    waitFrames_ = 0;
    pendingRelease_ = false;
    waitingFor_ = false;
    dragPath_.clear();
}

// Two numbers around the first comma are a point; otherwise the whole string is a selector, so a
// name with a comma still works. An object gives its centre: a rectangle at 100,200 sized 40 x 20
// gives 120,210. On false, fail() has already been called and the caller only returns.
bool ScriptRunner::pointAt(const std::string& target, Vec2& out, const Command& c) {
    auto comma = target.find(',');
    double x = 0, y = 0;
    if (comma != std::string::npos && parseNumber(target.substr(0, comma), x) &&
        parseNumber(target.substr(comma + 1), y)) {
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    GameObject* o = resolve(target);
    if (!o) {
        fail(c, "no active object matches \"" + target + "\"");
        return false;
    }
    Rect r = o->transform().worldRect();
    out = {r.x + r.w / 2, r.y + r.h / 2};
    return true;
}

// Each stage returns, so a frame sees at most one part of a gesture. A drag presses in frame 1,
// moves in frames 2 to 13, releases in frame 14, and the next command runs in frame 15.
void ScriptRunner::step() {
    // Gestures that span frames come first.
    if (!dragPath_.empty()) {
        Input::pointerMove(dragPath_.front());
        dragPath_.erase(dragPath_.begin());
        if (dragPath_.empty() && releaseAfterPath_) pendingRelease_ = true;
        return;
    }
    if (pendingRelease_) {
        pendingRelease_ = false;
        Input::pointerUp(releaseAt_);
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (waitingFor_) {
        // The loop below advanced next_ before running the command, so the waitfor is the one just
        // before it. The object is looked for before the clock is read, so a match found late
        // still counts.
        const Command& c = commands_[next_ - 1];
        if (!resolve(c.args[1])) {
            if (std::chrono::steady_clock::now() >= waitDeadline_) {
                waitingFor_ = false;
                fail(c, "nothing matched within " + c.args[2] + " s");
                return;
            }
            // Replies come in real time; spinning frames faster gains nothing.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        waitingFor_ = false;
    }
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        if (!execute(c)) return;
    }
    // Reached once the commands are used up and nothing is pending, so a script without `quit`
    // ends with code 0. The quitting test keeps this from replacing the code set by a failure.
    if (finished() && !Application::get().quitting()) Application::get().quit(0);
}

void ScriptRunner::walkPointer(Vec2 from, Vec2 to) {
    const int steps = 12;
    dragPath_.clear();
    // Starts at 1 because the pointer is already at `from`. From x = 0 to x = 240 it queues 20, 40
    // and so on up to 240.
    for (int i = 1; i <= steps; ++i) dragPath_.push_back(from + (to - from) * (static_cast<float>(i) / steps));
}

bool ScriptRunner::execute(const Command& c) {
    const std::string& cmd = c.args[0];
    if (cmd == "wait") {
        double s = 0;
        parseNumber(c.args[1], s);
        float dt = Application::get().config().fixedFrameTime;
        // Rounds up to whole frames; the small subtraction keeps a quotient such as 30.0000003
        // from becoming 31. The cap is applied while the value is still a double, so the cast to
        // int cannot overflow.
        double frames = std::min(std::ceil(s / dt - 1e-6), double(kMaxWaitFrames));
        // The current frame counts as the first: 0.5 s at 0.1 s a frame is 5 frames, so 4 are
        // left. `wait 0` still ends the frame, while `frames 0` does not.
        waitFrames_ = std::max(0, static_cast<int>(frames) - 1);
        return false;
    }
    if (cmd == "frames") {
        double n = 0;
        parseNumber(c.args[1], n);
        if (n < 1) return true;
        waitFrames_ = static_cast<int>(n) - 1;
        return false;
    }
    if (cmd == "tap" || cmd == "press" || cmd == "release") {
        Vec2 p;
        if (!pointAt(c.args[1], p, c)) return false;
        if (cmd == "release") {
            Input::pointerUp(p);
            return false;
        }
        Input::pointerDown(p);
        if (cmd == "tap") {
            // The release is left to the next step, so press and release land in different frames.
            // A plain `press` keeps the pointer down until the script releases it.
            pendingRelease_ = true;
            releaseAt_ = p;
        }
        return false;
    }
    if (cmd == "drag") {
        Vec2 from, to;
        // Both ends are resolved before the pointer goes down, so a missing target does not leave
        // it held.
        if (!pointAt(c.args[1], from, c) || !pointAt(c.args[3], to, c)) return false;
        Input::pointerDown(from);
        walkPointer(from, to);
        releaseAfterPath_ = true;
        releaseAt_ = to;
        return false;
    }
    if (cmd == "move") {
        // The pointer walks there as it is, held or not, so a held gesture can be looked at midway.
        Vec2 to;
        if (!pointAt(c.args[1], to, c)) return false;
        walkPointer(Input::pointerPosition(), to);
        // An earlier drag leaves this true, and the walk would then end in a release.
        releaseAfterPath_ = false;
        return false;
    }
    if (cmd == "scroll") {
        Vec2 p;
        if (!pointAt(c.args[1], p, c)) return false;
        double notches = 0;
        parseNumber(c.args[2], notches);
        // The scroll call carries no position, so the pointer has to be moved there first.
        Input::pointerMove(p);
        Input::scroll({0.f, static_cast<float>(notches)});
        return false;
    }
    if (cmd == "key") {
        Input::key(c.args[1]);
        return false;
    }
    if (cmd == "shot") {
        // Draws now, so the picture shows what earlier commands in this same step have changed.
        Application::get().draw();
        if (!Application::get().renderer() || !Application::get().renderer()->savePng(c.args[1])) {
            fail(c, "screenshot failed");
            return false;
        }
        Log::info("shot " + c.args[1]);
        return true;
    }
    if (cmd == "dump") {
        std::ofstream out(c.args[1], std::ios::binary);
        out << dumpTree();
        // This one test also catches a file that could not be opened, as the write on a failed
        // stream leaves it failed.
        if (!out) {
            fail(c, "cannot write the dump");
            return false;
        }
        return true;
    }
    if (cmd == "expect") {
        const std::string& what = c.args[1];
        if (what == "scene") {
            if (SceneManager::activeSceneName() != c.args[2])
                fail(c, "the scene is \"" + SceneManager::activeSceneName() + "\"");
        } else if (what == "exists") {
            if (!resolve(c.args[2])) fail(c, "no active object matches");
        } else if (what == "missing") {
            if (resolve(c.args[2])) fail(c, "an active object matches");
        } else if (what == "placeholders") {
            expectPlaceholders(c);
        } else {
            GameObject* o = resolve(c.args[2]);
            if (!o) {
                fail(c, "no active object matches");
            } else if (objectText(o).find(c.args[3]) == std::string::npos) {
                fail(c, "its text is \"" + objectText(o) + "\"");
            }
        }
        // fail() reports through quit, so this ends the step after a failed check and lets the
        // next command run in the same frame after a passed one.
        return !Application::get().quitting();
    }
    if (cmd == "type") {
        // The field is only checked for; the text goes through Input, and the step ends so that it
        // can be dispatched before the next command.
        auto* field = selectedInputField();
        if (!field) {
            fail(c, "no text input has the focus");
            return false;
        }
        Input::text(c.args[1]);
        return false;
    }
    if (cmd == "waitfor") {
        if (resolve(c.args[1])) return true;
        double s = 0;
        parseNumber(c.args[2], s);
        waitingFor_ = true;
        // Measured in real time, unlike `wait`, which counts frames. With 0 seconds the object is
        // looked for once more in the next step before the command fails.
        waitDeadline_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                std::chrono::duration<double>(s));
        return false;
    }
    if (cmd == "quit") {
        Application::get().quit(0);
        next_ = commands_.size();
        return false;
    }
    return true;
}

}  // namespace engine
