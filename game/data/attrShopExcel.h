#pragma once
// The attribute-goods table ("json/attrShop").
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// An attribute good.
struct attrShopInformation {
    optText name;  // an attribute name such as "生命"
    optText quality;
    int32_t value = 0;  // amount added to the hero's run value
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(quality);
        GAME_FIELD(value);
        GAME_FIELD(image);
    }
};

// Holder of the attribute-goods table.
class attrShopExcel : public excelHolder {
public:
    std::vector<attrShopInformation> allAttrShop;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allAttrShop);
    }
};

}  // namespace game
