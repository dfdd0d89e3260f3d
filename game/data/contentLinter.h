#pragma once
// The content linter: checks the loaded tables for the slips that would otherwise show up only
// in play: lists of the wrong length, names the game looks up without a row, missing or
// malformed parameters, unknown vocabulary words, path columns without their folder and the structural rules of the run (the
// hero's body and leader row, a boss row for every boss, eleven level rows, a starting deck
// for every profession). Behind `game --check` and in CI.
#include <string>
#include <vector>

namespace game {

class contentLinter {
public:
    // Checks that every table resource under "json/" is one object holding every list of its
    // holder; appends one line per problem.
    static void lintForm(std::vector<std::string>& problems);
    // Checks the tables loaded in loadJson; appends one line per problem, and to `report` (when
    // given) one line per vocabulary telling how much of it the reachable rows use.
    static void lint(std::vector<std::string>& problems, std::vector<std::string>* report = nullptr);
};

}  // namespace game
