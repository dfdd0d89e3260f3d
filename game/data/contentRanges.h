#pragma once
// Ranges of the numeric columns and unique row names: a value far outside what the game was
// balanced for (a monster at two billion hit points, a card with two billion starting copies)
// overflows run set-up or stalls it, and a second row of a name is never found, since lookups
// take the first. Part of the content linter.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class contentRanges {
public:
    struct range {
        const char* column;  // "table.list.field"
        int32_t min;
        int32_t max;
    };
    // The stated range of every numeric column (also written up in assets/json/README.md).
    static const std::vector<range>& ranges();
    // Checks the tables loaded in loadJson; appends one line per value out of range, per
    // numeric column with no stated range and per unreachable duplicate row name.
    static void lint(std::vector<std::string>& problems);
};

}  // namespace game
