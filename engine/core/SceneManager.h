#pragma once
// Scenes by name. A scene is a builder function that creates its object tree; opening one
// happens at the end of the frame, destroys every object that is not a survivor and runs all
// awake calls of the new tree before any start.
#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static void registerScene(const std::string& name, Builder builder);
    static bool hasScene(const std::string& name);
    // Opens `name` at the end of this frame.
    static void load(const std::string& name);
    static const std::string& activeSceneName() { return active_; }
    // Carries out a pending load now (the frame loop calls this at the end of the frame).
    static void applyPendingLoad();
    static bool hasPendingLoad() { return !pending_.empty(); }
    // Opens a scene at once (program start and tests).
    static void loadNow(const std::string& name);
    static void reset();

private:
    static std::map<std::string, Builder>& registry();
    static inline std::string active_;
    static inline std::string pending_;
};

}  // namespace engine
