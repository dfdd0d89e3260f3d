#pragma once
// The pool minimums that the run set-up and the step generator draw from without checking:
// for every profession at level 1 and every difficulty, enough cards, stones, attribute goods,
// treasures, events, bosses and builds for every step the map can hold, a step at row 0
// column 1 and in every later row, and an advice line.
#include <string>
#include <vector>

namespace game {

class contentPools {
public:
    // Checks the tables loaded in loadJson; appends one line per problem.
    static void lint(std::vector<std::string>& problems);
};

}  // namespace game
