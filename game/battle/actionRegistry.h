#pragma once
// The action keywords of the action rows: one table from a keyword to the operation of the
// action runner that carries it out, with whether it needs a target. Every keyword has its
// operation.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/battle/actionControl.h"

namespace game {

class monsterIconUI;

class actionRegistry {
public:
    // What one operation is handed: the record index, the target (none for keywords that need
    // none) and the row's four parameters.
    struct actionCall {
        int32_t index = 0;
        monsterIconUI* target = nullptr;
        const actionControl::paramList& p;
    };
    using operation = void (*)(actionControl& actor, const actionCall& call);

    struct entry {
        std::string_view keyword;
        bool needsTarget = false;
        operation op = nullptr;
    };

    // The entry of a keyword, or null for a word the table does not hold.
    static const entry* find(std::string_view keyword);
    // Every entry, in table order.
    static const std::vector<entry>& entries();
};

}  // namespace game
