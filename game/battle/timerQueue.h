#pragma once
// One parallel queue of timed steps: the steps of one passive firing, run one after another
// beside the character's card queue and its other parallel queues.
#include <vector>

#include "game/battle/timerClass.h"

namespace game {

// The steps of a queue, its first element the head. Queues are short (a firing holds a handful
// of steps) and made by the dozen in a busy turn, so a plain vector beats a deque here.
using timerSteps = std::vector<timerClass>;

class timerQueue {
public:
    timerSteps timerList;  // its first element is the head
};

}  // namespace game
