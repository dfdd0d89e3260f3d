#pragma once
// Which rows the game can reach (from the heroes, professions, map, bosses, treasures, stones,
// difficulties and the tutorial, through every name a row refers to) and which vocabulary words
// those rows use. The linter reports unknown words, rows nothing reaches and every word of a
// vocabulary that no reachable row uses.
#include <string>
#include <vector>

namespace game {

class contentUsage {
public:
    // Checks the tables loaded in loadJson; appends one line per problem, and to `report` (when
    // given) one line per vocabulary telling how many of its words are used.
    static void lint(std::vector<std::string>& problems, std::vector<std::string>* report = nullptr);
};

}  // namespace game
