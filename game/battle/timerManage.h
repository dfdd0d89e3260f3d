#pragma once
// A character's scheduler of timed steps: one sequential card queue and any number of parallel
// queues (one per passive firing), advanced once per frame by the frame time times the battle
// speed while the battle runs. A step runs when it becomes the head and again each time its
// duration has passed, `times` runs in all, and leaves when the duration has passed after its
// last run; the next step of that queue runs in the same frame. Nothing blocks: callbacks may
// queue further steps, which wait behind the existing ones.
#include <vector>

#include "engine/core/Component.h"
#include "game/battle/timerClass.h"
#include "game/battle/timerQueue.h"

namespace game {

class timerManage : public engine::Component {
public:
    timerSteps cardActionQueue;               // the card queue; its first element is the head
    std::vector<timerQueue> passiveQueueList;  // the parallel queues, oldest first; none is empty
    std::vector<float> clockPList;             // one clock per parallel queue, same positions
    timerClass headTimer;                      // the placeholder that leads a queue
    float clockCard = 0.f;                     // the card queue's clock

    // Empties the queues and builds the placeholder.
    void awake() override;
    // Advances the queues by the frame time times the battle speed, while the battle runs.
    void update() override;

    // Appends `t` to `tList` (this scheduler's card queue or a parallel queue being built), after
    // a placeholder when the list is empty, so `t` never starts as the head inside this call.
    // A step with fewer than one run is not queued at all (logged): it would do nothing but
    // could hold its queue.
    void addTimer(timerSteps& tList, timerClass t);
    // Appends a parallel queue and its clock, if the queue holds any step.
    void addPassiveQueue(timerQueue q);
    // One advance by `g` seconds of battle time (update calls it; tests may too).
    void advance(float g);
    // The placeholder's callback: does nothing.
    static void empty(const actionInformation* acInfo, int32_t index, const std::string& name);

    // No step left in any queue.
    bool idle() const { return cardActionQueue.empty() && passiveQueueList.empty(); }

private:
    // Moves one queue on: returns false when it just became empty.
    static bool step(timerSteps& queue, float& clock, float g, bool& ran);
};

}  // namespace game
