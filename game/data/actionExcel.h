#pragma once
// The action table ("json/action"): every effect that cards, passives and items run.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One effect, referred to by name from action lists.
struct actionInformation {
    optText name;
    optText target;  // target keyword
    optText conType;  // condition types, "，"-separated
    optText conParam;  // one parameter group per condition, "；"-separated
    optText actionType;  // the action keyword
    optText param1;
    optText param2;
    optText param3;
    optText param4;
    optText particle = "";  // path of the visual effect, empty for none
    bool oneParticle = false;  // one effect for all targets
    optText startingPoint;  // where a moving effect starts
    optText moveType;  // "移动到终点" moves it to the end point
    int32_t duration = 0;  // pause after the action, in tenths of a second

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(target);
        GAME_FIELD(conType);
        GAME_FIELD(conParam);
        GAME_FIELD(actionType);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(param3);
        GAME_FIELD(param4);
        GAME_FIELD(particle);
        GAME_FIELD(oneParticle);
        GAME_FIELD(startingPoint);
        GAME_FIELD(moveType);
        GAME_FIELD(duration);
    }
};

// Holder of the action table.
class actionExcel : public excelHolder {
public:
    std::vector<actionInformation> allAction;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allAction);
    }
};

}  // namespace game
