#pragma once
// The enchantment table ("json/enchantment"): the stones that go into card slots.
// Its first row is the slot opener.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// An enchantment stone.
struct enchantmentInformation {
    optText name;
    optText type;  // "随从" or "法术": the card kind it fits
    optText quality;
    optText des;
    bool canRepeat = false;  // may stand on one card more than once
    optText conType;  // conditions on the card that may take it
    optText conParam;
    optText actionType;  // what it does to the card
    optText param;  // parameter groups, "；"-separated
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(type);
        GAME_FIELD(quality);
        GAME_FIELD(des);
        GAME_FIELD(canRepeat);
        GAME_FIELD(conType);
        GAME_FIELD(conParam);
        GAME_FIELD(actionType);
        GAME_FIELD(param);
        GAME_FIELD(image);
    }
};

// Holder of the enchantment table.
class enchantmentExcel : public excelHolder {
public:
    std::vector<enchantmentInformation> allEnchantment;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allEnchantment);
    }
};

}  // namespace game
