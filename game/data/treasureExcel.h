#pragma once
// The treasure table ("json/treasure").
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A treasure.
struct treasureInformation {
    optText name;
    optText des;
    optText profession;  // a profession, "通用" or "随机事件"
    optText passiveList;  // "，"-list of passives the hero gains with it
    optText actionType;  // out-of-battle action applied when it is gained
    optText param1;
    optText param2;
    int32_t unlock = 0;  // level from which it is offered; 1 or less: from the start
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(profession);
        GAME_FIELD(passiveList);
        GAME_FIELD(actionType);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(unlock);
        GAME_FIELD(image);
    }
};

// Holder of the treasure table.
class treasureExcel : public excelHolder {
public:
    std::vector<treasureInformation> allTreasure;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allTreasure);
    }
};

}  // namespace game
