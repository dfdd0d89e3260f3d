#pragma once
// One parallel queue of timed steps: the steps of one passive firing, run one after another
// beside the character's card queue and its other parallel queues.
#include <deque>

#include "game/battle/timerClass.h"

namespace game {

class timerQueue {
public:
    std::deque<timerClass> timerList;  // its first element is the head
};

}  // namespace game
