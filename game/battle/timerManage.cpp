#include "game/battle/timerManage.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"

namespace game {

void timerManage::awake() {
    cardActionQueue.clear();
    passiveQueueList.clear();
    clockPList.clear();
    headTimer = timerClass(0.f, &timerManage::empty, nullptr, 0, "系统", 1);
}

void timerManage::update() {
    if (!levelProgress::battleIsRunning) return;
    advance(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale));
}

void timerManage::addTimer(timerSteps& tList, timerClass t) {
    if (t.times < 1) {
        std::string what = t.acInfo ? t.acInfo->actionType.str() : std::string("(no action)");
        engine::Log::info("timed step " + what + " of \"" + t.magicOrPassiveName + "\" not queued: " +
                          std::to_string(t.times) + " runs");
        return;
    }
    if (tList.empty()) {
        tList.reserve(4);
        tList.push_back(headTimer);
    }
    tList.push_back(std::move(t));
}

void timerManage::addPassiveQueue(timerQueue q) {
    if (q.timerList.empty()) return;
    passiveQueueList.push_back(std::move(q));
    clockPList.push_back(0.f);
}

void timerManage::empty(const actionInformation*, int32_t, const std::string&) {}

bool timerManage::step(timerSteps& queue, float& clock, float g, bool& ran) {
    ran = false;
    if (clock < queue.front().duration) {
        clock += g;
        return true;
    }
    clock = 0.f;
    // A count at 0 or below leaves too, so a step that lost its runs cannot hold the queue.
    if (--queue.front().times <= 0) {
        queue.erase(queue.begin());
        if (queue.empty()) return false;
    }
    ran = true;
    return true;
}

void timerManage::advance(float g) {
    bool ran = false;
    // Queues made by a callback during this pass sit at the end, where this downward pass does
    // not go: their first step runs at the next advance.
    const size_t queues = passiveQueueList.size();
    if (!cardActionQueue.empty()) {
        if (!step(cardActionQueue, clockCard, g, ran)) return;
        if (ran) {
            // A copy: the callback may queue steps or whole queues.
            timerClass head = cardActionQueue.front();
            head.run();
        }
    }
    for (size_t i = queues; i-- > 0;) {
        if (i >= passiveQueueList.size()) continue;
        if (!step(passiveQueueList[i].timerList, clockPList[i], g, ran)) {
            passiveQueueList.erase(passiveQueueList.begin() + static_cast<std::ptrdiff_t>(i));
            clockPList.erase(clockPList.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        if (ran) {
            timerClass head = passiveQueueList[i].timerList.front();
            head.run();
        }
    }
}

}  // namespace game
