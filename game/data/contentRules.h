#pragma once
// The authoring rules that keep rows safe in play: record-editing actions run at once, no boss
// card loops back into its hand for free, tutorial texts and parameters, keyword tips that do
// not overlap, description placeholders that match their values, effect files that exist, the
// names steps and events need for the difficulty rules, and names referred to by parameters.
#include <string>
#include <vector>

#include "game/data/cardExcel.h"

namespace game {

class contentRules {
public:
    // Checks the tables loaded in loadJson; appends one line per problem.
    static void lint(std::vector<std::string>& problems);
    // The placeholders ("A0", "M1", "Nn" ...) of a card description that its `desParam` pieces do
    // not match, and pieces no placeholder shows; one line each.
    static std::vector<std::string> placeholderProblems(const cardInformation& card);
};

}  // namespace game
