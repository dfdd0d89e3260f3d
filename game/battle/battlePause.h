#pragma once
// Why the battle is paused. Each part that stops the battle (the pile viewer, the tutorial's
// texts, the pointer resting on a shown card ...) adds its own reason and takes it away again;
// levelProgress::battleIsRunning is true exactly while no reason is held, so one part resuming
// never releases another part's pause. Emptied when a battle scene is created and when it ends.
#include <set>
#include <string>

namespace game {

class battlePause {
public:
    // Holds the battle for `reason` (adding it twice holds it once).
    static void add(const std::string& reason);
    // Lets `reason` go; the battle runs again when no reason is left.
    static void remove(const std::string& reason);
    // Drops every reason: the battle runs.
    static void clear();
    // The reason is held.
    static bool has(const std::string& reason) { return reasons_.count(reason) > 0; }
    static const std::set<std::string>& reasons() { return reasons_; }

private:
    static void apply();
    static inline std::set<std::string> reasons_;
};

}  // namespace game
