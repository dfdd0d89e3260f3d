#pragma once
// The buff table ("json/buff").
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One buff.
struct buffInformation {
    optText name;
    optText des;
    optText buffType;  // its kind
    optText attrType;  // attribute each stack changes, empty for none
    int32_t attrValue = 0;  // change per stack
    optText passive;  // passive its holder has while the buff lasts
    optText endType = "回合结束";  // when it wears off
    int32_t endValue = 0;  // stacks lost at each such moment
    optText image;
    int32_t priority = 0;  // carried with the row; no rule reads it

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(buffType);
        GAME_FIELD(attrType);
        GAME_FIELD(attrValue);
        GAME_FIELD(passive);
        GAME_FIELD(endType);
        GAME_FIELD(endValue);
        GAME_FIELD(image);
        GAME_FIELD(priority);
    }
};

// Holder of the buff table.
class buffExcel : public excelHolder {
public:
    std::vector<buffInformation> allBuff;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allBuff);
    }
};

}  // namespace game
