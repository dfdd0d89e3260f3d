// A character's scheduler driven by real frames (1/60 s): when each step runs, repeats and
// leaves, the battle speed, the pause flag, parallel queues and the steps that must never hold
// a queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/timerManage.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "support/HeadlessApp.h"

using game::timerClass;
using game::timerManage;
using game::timerQueue;

namespace {

class TimerManage : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        game::gameParam::resetDefaults();
        game::levelProgress::resetDefaults();
        tm = engine::GameObject::create("hero")->addComponent<timerManage>();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        game::gameParam::resetDefaults();
        game::levelProgress::resetDefaults();
    }

    // A step that notes the frame it runs in under `name`.
    timerClass step(const std::string& name, float seconds, int times = 1) {
        return timerClass(
            seconds, [this, name](const auto&, int32_t, const std::string&) { runs.push_back({name, engine::Time::frameCount()}); },
            nullptr, 0, "测试法术", times);
    }
    std::vector<long> framesOf(const std::string& name) const {
        std::vector<long> out;
        for (const auto& r : runs)
            if (r.first == name) out.push_back(r.second);
        return out;
    }

    timerManage* tm = nullptr;
    std::vector<std::pair<std::string, long>> runs;
};

// Frames are 1/60 s; a wait ends on the first frame whose summed (single-precision) frame
// times reach it, and the frame in which a step is due adds no time.
TEST_F(TimerManage, SpellStepsRunOneAfterAnotherOnTheirDurations) {
    frames(1);  // the hero is idle
    tm->addTimer(tm->cardActionQueue, step("a", 0.2f));
    tm->addTimer(tm->cardActionQueue, step("b", 0.f));
    tm->addTimer(tm->cardActionQueue, step("c", 0.5f));
    tm->addTimer(tm->cardActionQueue, step("end", 0.1f));
    EXPECT_TRUE(runs.empty());  // never inside addTimer
    frames(60);
    const long play = 1;
    ASSERT_EQ(framesOf("a").size(), 1u);
    EXPECT_EQ(framesOf("a")[0], play + 1);            // one frame after the play
    EXPECT_EQ(framesOf("b")[0], play + 1 + 13);       // 0.2 s later: 12 frames of time, then due
    EXPECT_EQ(framesOf("c")[0], play + 1 + 13 + 1);   // a zero-length step still takes one frame
    EXPECT_EQ(framesOf("end")[0], play + 1 + 13 + 1 + 31);  // 0.5 s after the third
}

TEST_F(TimerManage, RepeatedStepRunsTimesOverAndThenLetsTheNextRun) {
    tm->addTimer(tm->cardActionQueue, step("thrice", 0.5f, 3));
    tm->addTimer(tm->cardActionQueue, step("next", 0.f));
    frames(120);
    EXPECT_EQ(framesOf("thrice"), (std::vector<long>{1, 32, 63}));  // 0, 0.5, 1.0 s after it became the head
    EXPECT_EQ(framesOf("next"), (std::vector<long>{94}));          // 1.5 s
}

TEST_F(TimerManage, BattleSpeedFourQuartersEveryWait) {
    tm->addTimer(tm->cardActionQueue, step("a", 0.4f));
    tm->addTimer(tm->cardActionQueue, step("b", 0.f));
    frames(40);
    ASSERT_EQ(framesOf("b").size(), 1u);
    long atSpeed1 = framesOf("b")[0] - framesOf("a")[0];

    runs.clear();
    game::gameParam::timeScale = 4;
    tm->addTimer(tm->cardActionQueue, step("a", 0.4f));
    tm->addTimer(tm->cardActionQueue, step("b", 0.f));
    frames(40);
    ASSERT_EQ(framesOf("b").size(), 1u);
    long atSpeed4 = framesOf("b")[0] - framesOf("a")[0];
    EXPECT_EQ(atSpeed1, 25);  // 24 frames of 1/60 s, then due
    EXPECT_EQ(atSpeed4, 7);   // 6 frames of 4/60 s, then due
}

TEST_F(TimerManage, NothingRunsWhileTheBattleIsPaused) {
    game::levelProgress::battleIsRunning = false;
    tm->addTimer(tm->cardActionQueue, step("a", 0.f));
    timerQueue q;
    tm->addTimer(q.timerList, step("p", 0.f));
    tm->addPassiveQueue(std::move(q));
    frames(200);
    EXPECT_TRUE(runs.empty());
    EXPECT_FLOAT_EQ(tm->clockCard, 0.f);
    game::levelProgress::battleIsRunning = true;
    frames(2);
    EXPECT_EQ(framesOf("a").size(), 1u);
    EXPECT_EQ(framesOf("p").size(), 1u);
}

TEST_F(TimerManage, ParallelQueuesKeepTheirOwnClocks) {
    timerQueue a;
    tm->addTimer(a.timerList, step("a1", 0.5f));
    tm->addTimer(a.timerList, step("a2", 0.f));
    tm->addPassiveQueue(std::move(a));
    timerQueue b;
    tm->addTimer(b.timerList, step("b1", 0.1f));
    tm->addPassiveQueue(std::move(b));
    tm->addPassiveQueue(timerQueue{});  // an empty queue is never added
    ASSERT_EQ(tm->passiveQueueList.size(), 2u);
    ASSERT_EQ(tm->clockPList.size(), 2u);

    frames(1);
    EXPECT_EQ(framesOf("a1"), std::vector<long>{1});
    EXPECT_EQ(framesOf("b1"), std::vector<long>{1});
    frames(7);  // B's 0.1 s has passed: it leaves, A is left alone
    EXPECT_EQ(tm->passiveQueueList.size(), 1u);
    EXPECT_EQ(tm->clockPList.size(), 1u);
    frames(40);
    // A keeps its clock, but the frame in which B left advanced nothing else: 31 + 1 frames.
    EXPECT_EQ(framesOf("a2"), std::vector<long>{1 + 32});
    frames(2);
    EXPECT_TRUE(tm->idle());
}

TEST_F(TimerManage, FrameThatEmptiesTheCardQueueLeavesTheParallelQueuesAlone) {
    tm->addTimer(tm->cardActionQueue, step("card", 0.f));
    timerQueue q;
    tm->addTimer(q.timerList, step("p1", 0.f));
    tm->addTimer(q.timerList, step("p2", 0.f));
    tm->addPassiveQueue(std::move(q));
    frames(1);  // both heads run
    EXPECT_EQ(framesOf("card"), std::vector<long>{1});
    EXPECT_EQ(framesOf("p1"), std::vector<long>{1});
    frames(1);  // the card queue empties: nothing else moves this frame
    EXPECT_TRUE(tm->cardActionQueue.empty());
    EXPECT_TRUE(framesOf("p2").empty());
    frames(1);
    EXPECT_EQ(framesOf("p2"), std::vector<long>{3});
}

TEST_F(TimerManage, StepsQueuedByACallbackWaitBehindTheQueue) {
    tm->addTimer(tm->cardActionQueue,
                 timerClass(
                     0.f,
                     [this](const auto&, int32_t, const std::string&) {
                         runs.push_back({"first", engine::Time::frameCount()});
                         tm->addTimer(tm->cardActionQueue, step("queuedByFirst", 0.f));
                     },
                     nullptr, 0, "系统", 1));
    tm->addTimer(tm->cardActionQueue, step("second", 0.f));
    frames(5);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].first, "second");
    EXPECT_EQ(runs[2].first, "queuedByFirst");
}

TEST_F(TimerManage, AQueueMadeByACardStepStartsAtTheNextAdvance) {
    tm->addTimer(tm->cardActionQueue,
                 timerClass(
                     0.f,
                     [this](const auto&, int32_t, const std::string&) {
                         timerQueue q;
                         tm->addTimer(q.timerList, step("woken", 0.f));
                         tm->addPassiveQueue(std::move(q));
                     },
                     nullptr, 0, "系统", 1));
    tm->addTimer(tm->cardActionQueue, step("later", 1.f));  // the card queue stays busy
    frames(1);
    EXPECT_TRUE(framesOf("woken").empty());
    frames(1);
    EXPECT_EQ(framesOf("woken"), std::vector<long>{2});
}

// A step with no runs left (an attack count or keyword count of 0 or less) is never queued,
// and one whose count already reached 0 leaves instead of holding its queue for ever.
TEST_F(TimerManage, StepsWithoutRunsNeverHoldAQueue) {
    engine::Log::clearRecent();
    for (int times : {0, -2}) tm->addTimer(tm->cardActionQueue, step("none", 0.5f, times));
    EXPECT_TRUE(tm->cardActionQueue.empty());  // not even a placeholder
    bool logged = false;
    for (const auto& line : engine::Log::recent())
        logged = logged || line.find("not queued") != std::string::npos;
    EXPECT_TRUE(logged);

    tm->cardActionQueue.push_back(step("spent", 0.f, 0));  // as if its runs had been taken away
    tm->addTimer(tm->cardActionQueue, step("after", 0.f));
    frames(3);
    EXPECT_TRUE(framesOf("spent").empty());
    EXPECT_EQ(framesOf("after").size(), 1u);
    frames(2);
    EXPECT_TRUE(tm->idle());
}

TEST_F(TimerManage, CreationEmptiesTheQueuesAndBuildsThePlaceholder) {
    EXPECT_TRUE(tm->idle());
    EXPECT_FLOAT_EQ(tm->headTimer.duration, 0.f);
    EXPECT_EQ(tm->headTimer.magicOrPassiveName, "系统");
    EXPECT_EQ(tm->headTimer.times, 1);
    EXPECT_FALSE(tm->headTimer.acInfo != nullptr);
    tm->addTimer(tm->cardActionQueue, step("a", 0.f));
    ASSERT_EQ(tm->cardActionQueue.size(), 2u);
    EXPECT_EQ(tm->cardActionQueue.front().magicOrPassiveName, "系统");
}

}  // namespace
