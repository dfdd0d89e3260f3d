#pragma once
// The art part of `game --check`: every picture and sound path the shipped tables and the
// screens' fixed names load must be served by a file under assets/, the art catalogue or our own
// drawing, and every catalogue entry must find its file or icon in the installed sources.
#include <string>
#include <vector>

namespace game {

class artCheck {
public:
    // Every logical path the game can load: the tables' picture and voice columns, the fixed
    // names of the screens and the sound table, and the pictures and sounds of the effect templates.
    static std::vector<std::string> requiredPaths();
    // The effect templates the game can load: those the action rows name, the screens' own
    // ("particle/觉醒", "particle/加能量") and every template under assets/particle/.
    static std::vector<std::string> effectTemplates();
    // A screen's own template without a file, a template that does not read, and an impact
    // effect that loads nothing go to `problems` (a row's missing file is the content linter's).
    // `report` gets which buffs of the loaded buff table show an effect and which only their icon.
    static void checkEffects(std::vector<std::string>& problems, std::vector<std::string>* report = nullptr);
    // Checks `paths` and the whole catalogue. Faults go to `problems`; a source that is not
    // installed is one line in `warnings`; `report` gets one coverage line per folder.
    static void check(const std::vector<std::string>& paths, std::vector<std::string>& problems,
                      std::vector<std::string>& warnings, std::vector<std::string>& report);
};

}  // namespace game
