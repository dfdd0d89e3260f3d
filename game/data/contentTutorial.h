#pragma once
// Content checks of the combat tutorial's steps: each index fits the battle screen's tutorial
// layer, each card step names a card of the tutorial deck (or "任意"), and each character step
// names the hero ("勇者"), the tutorial boss or a minion the tutorial battle can bring.
#include <string>
#include <vector>

namespace game {

class contentTutorial {
public:
    // Appends one line per problem of the loaded tutorial table.
    static void lint(std::vector<std::string>& problems);
};

}  // namespace game
