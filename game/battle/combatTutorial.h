#pragma once
// The gate of the combat tutorial in front of the battle's player inputs (ending the turn,
// playing a card, ...). The scripted tutorial steps are not there yet, so every input passes.
#include <string_view>

namespace game {

class combatTutorial {
public:
    // The input `action` ("结束回合", "出牌", ...) with `param` (a card name, ...) may go on.
    static bool actionJudge(std::string_view action, std::string_view param = {}) {
        (void)action;
        (void)param;
        return true;
    }
};

}  // namespace game
