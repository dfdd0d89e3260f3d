#pragma once
// The hero table ("json/hero"). Every hero fights with the body of the first monster row.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A hero.
struct heroInformation {
    optText name;
    optText des;
    optText actionType;  // out-of-battle action applied when a run starts
    optText param1;
    optText param2;
    optText specialCard;  // card put once into the starting deck
    optText unlockType;
    int32_t unlockParam = 0;
    optText head;
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(actionType);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(specialCard);
        GAME_FIELD(unlockType);
        GAME_FIELD(unlockParam);
        GAME_FIELD(head);
        GAME_FIELD(image);
    }
};

// Holder of the hero table.
class heroExcel : public excelHolder {
public:
    std::vector<heroInformation> allHero;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allHero);
    }
};

}  // namespace game
