#pragma once
// The passive table ("json/passive"): abilities that answer battle events.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One passive.
struct passiveInformation {
    optText name;
    optText des;
    optText eventType;  // the battle event at which it acts
    optText key;  // its passive keyword (bucket)
    optText actionList;  // "，"-list of action names
    int32_t priority = 0;  // higher fires first among passives of one event
    bool onlyOne = false;  // a character holds it at most once
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(eventType);
        GAME_FIELD(key);
        GAME_FIELD(actionList);
        GAME_FIELD(priority);
        GAME_FIELD(onlyOne);
        GAME_FIELD(image);
    }
};

// Holder of the passive table.
class passiveExcel : public excelHolder {
public:
    std::vector<passiveInformation> allPassive;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allPassive);
    }
};

}  // namespace game
