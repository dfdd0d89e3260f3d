#pragma once
// Keeps a stored run safe while the combat tutorial borrows the run state: a deep copy of the
// hero, the run modifiers and the map progress. While a copy is held the save leaves the run
// files alone, so the tutorial never overwrites the run on disk; restore() puts the run back.
#include <string>

namespace game {

class storedRunKeeper {
public:
    // Copies player, gameParam and levelProgress deep and holds the run files.
    static void keep();
    // Puts the copy back into the run state and releases the run files; false when none is held.
    static bool restore();
    // Forgets the copy and releases the run files (the run is read from the files again).
    static void drop();
    // Whether a copy is held.
    static bool holding();

private:
    static inline bool held_ = false;
    static inline std::string player_, gameParam_, levelProgress_;
};

}  // namespace game
