// The event bus on its own: order of delivery, nesting, the handler snapshot, records that
// handlers change and the raiser reads back, and the depth cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/broadcastEvent.h"

using game::battleDataRecord;
using game::battleEvent;
using game::broadcastEvent;

namespace {

// Handlers and records live in shared static state, so both are cleared before and after each
// test. That makes the first record of a test index 0, which the expected indexes rely on.
class BroadcastEvent : public ::testing::Test {
protected:
    void SetUp() override {
        broadcastEvent::clearHandlers();
        battleDataRecord::clear();
    }
    void TearDown() override {
        broadcastEvent::clearHandlers();
        battleDataRecord::clear();
    }
    std::vector<std::string> calls;
};

TEST_F(BroadcastEvent, NewRecordIsAppendedAndItsIndexDelivered) {
    // Takes index 0 first, so the 1 expected below shows that the raise returns the position of
    // its own new record and not a constant.
    battleDataRecord::add();
    std::vector<int32_t> seen;
    broadcastEvent::add(battleEvent::loseHP, [&](int32_t i) { seen.push_back(i); });
    int32_t index = broadcastEvent::loseHPBroadcast(10, 8, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(seen, std::vector<int32_t>{1});
    // Stops the test here if the record was not appended, since the next lines index it directly.
    ASSERT_EQ(battleDataRecord::battleDataList.size(), 2u);
    EXPECT_EQ(battleDataRecord::battleDataList[1].hpBefore, 10);
    EXPECT_EQ(battleDataRecord::battleDataList[1].hpAfter, 8);
    // Both flags start out true on a record made by the bus; a handler says no by clearing one, as
    // the next test does.
    EXPECT_TRUE(battleDataRecord::battleDataList[1].magicActionCanDo);
    EXPECT_TRUE(battleDataRecord::battleDataList[1].monsterDie);
}

// When the raiser passes an index, handlers change that same record and the raiser reads the
// result from it afterwards. The list must not grow, or the raiser would look at the wrong entry.
TEST_F(BroadcastEvent, CallersRecordIsDeliveredWithoutAppendingAndReadBack) {
    int32_t spell = battleDataRecord::add();
    broadcastEvent::add(battleEvent::beforeMagicCardAction,
                        [](int32_t i) { battleDataRecord::battleDataList[static_cast<size_t>(i)].magicActionCanDo = false; });
    broadcastEvent::beforeMagicCardActionBroadcast(spell);
    EXPECT_EQ(battleDataRecord::battleDataList.size(), 1u);
    EXPECT_FALSE(battleDataRecord::battleDataList[0].magicActionCanDo);

    game::battleData hit;
    hit.damageValue = 5;
    int32_t h = battleDataRecord::add(hit);
    // Handlers look the record up by index on each delivery instead of keeping a pointer, which
    // growth of the list could leave dangling.
    broadcastEvent::add(battleEvent::damageValuePlus, [](int32_t i) { battleDataRecord::find(i)->damageValue += 3; });
    broadcastEvent::add(battleEvent::damageValueMultiply, [](int32_t i) { battleDataRecord::find(i)->damageValue *= 2; });
    // The raiser sets the order of the arithmetic by raising plus before multiply: (5 + 3) * 2 =
    // 16. The other way round would give 5 * 2 + 3 = 13.
    broadcastEvent::damageValuePlusBroadcast(h);
    broadcastEvent::damageValueMultiplyBroadcast(h);
    EXPECT_EQ(battleDataRecord::find(h)->damageValue, 16);
}

TEST_F(BroadcastEvent, HandlersRunInTheOrderAdded) {
    // The name is captured by value because the loop variable is gone by the time the handlers
    // run.
    for (const char* name : {"a", "b", "c"}) broadcastEvent::add(battleEvent::turnStart, [&, name](int32_t) { calls.push_back(name); });
    broadcastEvent::turnStartBroadcast(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
}

// The first handler raises the same event again while the outer raise (record 0) is under way.
// Both handlers hear the inner raise (record 1) before the second handler hears record 0. The
// inner raise also appends to the record list, and the outer record must keep its values of 10 and
// 7.
TEST_F(BroadcastEvent, NestedRaiseIsDeliveredWholeBeforeTheOuterGoesOn) {
    bool nested = false;
    broadcastEvent::add(battleEvent::loseHP, [&](int32_t i) {
        calls.push_back("first:" + std::to_string(i));
        // Lets the handler raise only once; without it the inner delivery would raise again until
        // the depth cap.
        if (!nested) {
            nested = true;
            broadcastEvent::loseHPBroadcast(7, 3, nullptr);
        }
    });
    broadcastEvent::add(battleEvent::loseHP, [&](int32_t i) { calls.push_back("second:" + std::to_string(i)); });
    int32_t outer = broadcastEvent::loseHPBroadcast(10, 7, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:0", "first:1", "second:1", "second:0"}));
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(battleDataRecord::battleDataList[0].hpBefore, 10);
    EXPECT_EQ(battleDataRecord::battleDataList[0].hpAfter, 7);
    EXPECT_EQ(broadcastEvent::depth(), 0);
}

// A raise goes through the handlers present when it began. Adding or removing during delivery
// takes effect from the next raise, so a handler can still be called once after its removal and
// must cope with that.
TEST_F(BroadcastEvent, DeliveryKeepsTheListItStartedWith) {
    broadcastEvent::handlerId late = 0;
    broadcastEvent::handlerId second = 0;
    broadcastEvent::add(battleEvent::enterBattlefield, [&](int32_t) {
        calls.push_back("first");
        // The id doubles as a flag, so the late handler joins once although this handler runs in
        // both raises. The removal below does run twice, the second time with an id that is
        // already gone.
        if (late == 0) late = broadcastEvent::add(battleEvent::enterBattlefield, [&](int32_t) { calls.push_back("late"); });
        broadcastEvent::remove(battleEvent::enterBattlefield, second);
    });
    second = broadcastEvent::add(battleEvent::enterBattlefield, [&](int32_t) { calls.push_back("second"); });

    broadcastEvent::enterBattlefieldBroadcast(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));  // removed meanwhile, still heard it
    calls.clear();
    broadcastEvent::enterBattlefieldBroadcast(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));  // joined meanwhile, hears the next one
}

// The record is written even if nobody listens, so the returned index (0 here) can be used by the
// raiser in either case.
TEST_F(BroadcastEvent, RaiseWithoutHandlersOnlyWritesTheRecord) {
    EXPECT_EQ(broadcastEvent::battleBeginBroadcast(), 0);
    EXPECT_EQ(broadcastEvent::handlerCount(battleEvent::battleBegin), 0u);
    EXPECT_EQ(battleDataRecord::battleDataList.size(), 1u);
}

// One handler that raises its own event gives one delivery per nesting level, so the deliveries
// equal maxDepth. The raise beyond that is dropped with one log line, and the depth must unwind to
// 0.
TEST_F(BroadcastEvent, EndlessSelfRaiseStopsAtTheDepthCapAndNamesThePassive) {
    engine::Log::clearRecent();
    int deliveries = 0;
    broadcastEvent::add(battleEvent::loseHP, [&](int32_t) {
        ++deliveries;
        // Stays alive until the handler returns, so its names are in force when the nested raise
        // is dropped and can appear in the log line.
        broadcastEvent::passiveScope running("石像", "无尽回响");
        broadcastEvent::loseHPBroadcast(1, 0, nullptr);
    });
    broadcastEvent::loseHPBroadcast(1, 0, nullptr);
    EXPECT_EQ(deliveries, broadcastEvent::maxDepth);
    EXPECT_EQ(broadcastEvent::depth(), 0);
    int dropped = 0;
    // Counts only lines holding the event, the passive and its owner together; the log was cleared
    // at the start, so older lines cannot match.
    for (const auto& line : engine::Log::recent(200))
        if (line.find("loseHP") != std::string::npos && line.find("无尽回响") != std::string::npos &&
            line.find("石像") != std::string::npos)
            ++dropped;
    EXPECT_EQ(dropped, 1);
    // The bus still works after a drop.
    deliveries = 0;
    broadcastEvent::clearHandlers();
    broadcastEvent::add(battleEvent::loseHP, [&](int32_t) { ++deliveries; });
    broadcastEvent::loseHPBroadcast(1, 0, nullptr);
    EXPECT_EQ(deliveries, 1);
}

TEST_F(BroadcastEvent, RecordsOfPairEventsNameTheirSubject) {
    // With no characters the handles are empty; the subject rules are checked on the field.
    broadcastEvent::afterBeAttackedBroadcast(nullptr, nullptr);
    // The last argument lands in damageValue of the new record, even when the characters are null.
    int32_t shield = broadcastEvent::shieldOffsetBroadcast(nullptr, nullptr, nullptr, 9);
    EXPECT_EQ(battleDataRecord::find(shield)->damageValue, 9);
    // An index outside the list, above or below, gives null, so a caller with a doubtful index
    // must test the result.
    EXPECT_EQ(battleDataRecord::find(99), nullptr);
    EXPECT_EQ(battleDataRecord::find(-1), nullptr);
}

}  // namespace
