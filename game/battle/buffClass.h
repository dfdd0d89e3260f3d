#pragma once
// One buff a character holds: a copy of its buff row, taken when it was first added, and its
// stack count (which carries its sign; only exactly 0 after a reduction removes the buff), and
// whether it lent its row's passive (one already held, of a kind held once, is not lent again).
#include <cstdint>

#include "game/data/buffExcel.h"

namespace game {

class buffClass {
public:
    buffInformation buffInfo;
    int32_t num = 0;
    bool passiveLent = false;  // its row's passive was granted by this buff, so it goes with it

    buffClass() = default;
    buffClass(const buffClass&) = default;
    buffClass& operator=(const buffClass&) = default;
    buffClass(buffInformation info, int32_t num) : buffInfo(std::move(info)), num(num) {}
};

}  // namespace game
