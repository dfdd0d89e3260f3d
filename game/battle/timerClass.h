#pragma once
// One timed step of a character's scheduler: the work (a callback given an action row, a record
// index and the name of the spell or passive it belongs to), how long it holds the head of its
// queue after each run, and how many runs are left. The row is shared and never changed, so a
// step stays small to copy and move however large the row.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/data/actionExcel.h"

namespace game {

// The work of a step; `acInfo` is null for spacers.
using timerCallback = std::function<void(const actionInformation* acInfo, int32_t index, const std::string& name)>;

class timerClass {
public:
    float duration = 0.f;  // seconds the step stays at the head after each of its runs
    timerCallback callback;
    std::shared_ptr<const actionInformation> acInfo;  // the row handed to the callback; none for spacers
    int32_t index = 0;                        // the record index handed to the callback
    std::string magicOrPassiveName;           // "系统" for steps the battle adds by itself
    int32_t times = 1;                        // runs still to do

    // An empty step: no work, no row, one run.
    timerClass() = default;
    timerClass(const timerClass&) = default;
    timerClass(timerClass&&) = default;
    timerClass& operator=(const timerClass&) = default;
    timerClass& operator=(timerClass&&) = default;
    // A step from all six values.
    timerClass(float duration, timerCallback callback, std::shared_ptr<const actionInformation> acInfo, int32_t index,
               std::string magicOrPassiveName, int32_t times);

    // Runs the callback once, if there is one.
    void run() const;
};

}  // namespace game
