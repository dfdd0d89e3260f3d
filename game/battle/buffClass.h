#pragma once
// One buff a character holds: a copy of its buff row, taken when it was first added, and its
// stack count (which carries its sign; only exactly 0 after a reduction removes the buff).
#include <cstdint>

#include "game/data/buffExcel.h"

namespace game {

class buffClass {
public:
    buffInformation buffInfo;
    int32_t num = 0;

    buffClass() = default;
    buffClass(const buffClass&) = default;
    buffClass& operator=(const buffClass&) = default;
    buffClass(buffInformation info, int32_t num) : buffInfo(std::move(info)), num(num) {}
};

}  // namespace game
