#pragma once
// The parameter table ("json/param"): named tuning values.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A named tuning value; read as a decimal integer where a number is meant.
struct paramInformation {
    optText name;
    optText value;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(value);
    }
};

// Holder of the parameter table.
class paramExcel : public excelHolder {
public:
    std::vector<paramInformation> allParam;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allParam);
    }
};

}  // namespace game
