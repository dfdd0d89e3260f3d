/*
 * Keeps a table of scene builders and swaps the world's contents from one scene to the next. load
 * checks and records a name, applyPendingLoad takes it at the end of the frame, and loadNow clears
 * the old scene and runs the builder. A second valid load before that point replaces the first.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::map<std::string, SceneManager::Builder>& SceneManager::registry() {
    static std::map<std::string, Builder> r;
    return r;
}

void SceneManager::registerScene(const std::string& name, Builder builder) { registry()[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) { return registry().count(name) > 0; }

void SceneManager::load(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("no scene named \"" + name + "\"");
        return;
    }
    pending_ = name;
}

void SceneManager::applyPendingLoad() {
    if (pending_.empty()) return;
    std::string name = std::move(pending_);
    // A moved-from string has no guaranteed content, so it is emptied here. This also happens
    // before the builder runs, so a load requested by that builder stays pending.
    pending_.clear();
    loadNow(name);
}

void SceneManager::loadNow(const std::string& name) {
    auto it = registry().find(name);
    if (it == registry().end()) {
        Log::error("no scene named \"" + name + "\"");
        return;
    }
    World::get().clearScene();
    active_ = name;
    Log::info("scene " + name);
    // Opened after the old scene is gone and held through the builder, so awakes run when this
    // function returns.
    World::BuildScope scope;
    it->second();
}

void SceneManager::reset() {
    active_.clear();
    pending_.clear();
}

}  // namespace engine
