#pragma once
// The art part of `game --check`: every picture and sound path the shipped tables and the
// screens' fixed names load must be served by a file under assets/, the art catalogue or our own
// drawing, and every catalogue entry must find its file or icon in the installed sources.
#include <string>
#include <vector>

namespace game {

class artCheck {
public:
    // Every logical path the game can load: the tables' picture and voice columns and the fixed
    // names of the screens and the sound table.
    static std::vector<std::string> requiredPaths();
    // Checks `paths` and the whole catalogue. Faults go to `problems`; a source that is not
    // installed is one line in `warnings`; `report` gets one coverage line per folder.
    static void check(const std::vector<std::string>& paths, std::vector<std::string>& problems,
                      std::vector<std::string>& warnings, std::vector<std::string>& report);
};

}  // namespace game
