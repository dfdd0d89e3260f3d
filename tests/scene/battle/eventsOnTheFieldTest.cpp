// The bus with characters on the field: who listens from when to when, a record changed by
// listeners and read by a step queued on it, and the work done after a spell is announced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/timerClass.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

// Only the two leaders are on the field at the start, which is the base of 2 in the listener
// counts.
class EventsOnTheField : public battletest::battleFieldTest {};

TEST_F(EventsOnTheField, EveryCharacterSubscribesToAllEventsAndLeavesWithItsObject) {
    for (int32_t e = 0; e < battleEventCount; ++e)
        EXPECT_EQ(broadcastEvent::handlerCount(static_cast<battleEvent>(e)), 2u) << e;
    monsterIconUI* m = addMinion("狼", 5, 1, true);
    EXPECT_EQ(broadcastEvent::handlerCount(battleEvent::sacrificeMonster), 3u);
    engine::GameObject::destroy(m->gameObject());
    // The count is taken after a frame has passed, by which time the destroyed minion's
    // subscriptions have gone with it.
    frames(1);
    for (int32_t e = 0; e < battleEventCount; ++e)
        EXPECT_EQ(broadcastEvent::handlerCount(static_cast<battleEvent>(e)), 2u) << e;
}

TEST_F(EventsOnTheField, MinionSummonedDuringADeliveryHearsOnlyLaterEvents) {
    monsterIconUI* summoned = nullptr;
    auto& heard = listenEvents();
    // Copies the recorder that listenEvents installed. The observer is a single slot, so the one
    // set below has to call the old one itself or heardOf would find nothing.
    auto record = passiveControl::eventObserver;
    passiveControl::eventObserver = [&, record](passiveControl& l, battleEvent e, int32_t i) {
        record(l, e, i);
        // Summons while the hero, the first to hear, is being served: the delivery is still going
        // on, yet the newcomer is not added to it. The `!summoned` test keeps the second broadcast
        // from summoning again.
        if (e == battleEvent::turnStart && !summoned && l.monster.get() == hero) summoned = addMinion("召唤物", 3, 1, true);
    };
    broadcastEvent::turnStartBroadcast(hero);
    EXPECT_EQ(heardOf("turnStart"), (std::vector<std::string>{"勇者", "魔王"}));
    heard.clear();
    broadcastEvent::turnStartBroadcast(hero);
    EXPECT_EQ(heardOf("turnStart"), (std::vector<std::string>{"勇者", "魔王", "召唤物"}));
}

TEST_F(EventsOnTheField, QueuedStepReadsTheHitAsTheListenersLeftIt) {
    monsterIconUI* m = addMinion("狼", 20, 1, false);
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        // Halved by one listener only; without the filter each character on the field would halve
        // it again.
        if (e == battleEvent::damageValueMultiply && l.monster.get() == m) battleDataRecord::find(i)->damageValue /= 2;
    };
    actionStaticFunction::doDamage(hero, m, 10, "普通伤害", "攻击");
    // The hit is the first record of this test, hence index 0.
    const int32_t hit = 0;
    int32_t readLater = -1;
    long ranAt = -1;
    timerManage* tm = hero->timers();
    // An empty step that holds the queue for half a second, so the next step reads the record long
    // after the hit was dealt.
    tm->addTimer(tm->cardActionQueue, timerClass(0.5f, timerCallback(), nullptr, 0, "系统", 1));
    tm->addTimer(tm->cardActionQueue,
                 timerClass(
                     0.f,
                     [&](const auto&, int32_t index, const std::string&) {
                         readLater = battleDataRecord::find(index)->damageValue;
                         ranAt = engine::Time::frameCount();
                     },
                     nullptr, hit, "系统", 1));
    // Long enough to pass frame 32, where the queued step is expected. It reads 5, the halved 10,
    // and the wolf is at 20 - 5 = 15.
    frames(40);
    EXPECT_EQ(readLater, 5);
    EXPECT_EQ(m->character->hp.Current(), 15);
    EXPECT_EQ(ranAt, 1 + 31);  // 0.5 s after the pause began
}

TEST_F(EventsOnTheField, ListenerCancelsASpellThroughItsRecord) {
    battleData play;
    play.attacker = hero->handle();
    play.eventObject = hero->handle();
    int32_t spell = battleDataRecord::add(play);
    passiveControl::eventObserver = [&](passiveControl& l, battleEvent e, int32_t i) {
        auto* r = battleDataRecord::find(i);
        // Compares the event object with the listener, so the boss stops spells of others but
        // would let its own through.
        if (e == battleEvent::beforeMagicCardAction && l.monster.get() == boss && r->eventObject.get() != boss)
            r->magicActionCanDo = false;
    };
    broadcastEvent::beforeMagicCardActionBroadcast(spell);
    EXPECT_FALSE(battleDataRecord::find(spell)->magicActionCanDo);
    // The broadcast passes on the index it was given and adds no record, so the caller finds the
    // veto in its own.
    EXPECT_EQ(battleDataRecord::battleDataList.size(), 1u);
}

TEST_F(EventsOnTheField, AnnouncedSpellClearsTheSpellTargetAndItsDamageBonus) {
    monsterIconUI* m = addMinion("狼", 5, 1, false);
    rows->magicCurrentTarget = m->handle();
    auto card = std::make_shared<battleCardClass>();
    card->magic.cardDamage.setBasic(2);
    card->magic.cardDamage.setPassive(1);
    card->magic.cardDamage.setTemp(4);
    // A current value that fits none of the layers. Ending at 3 proves that it is rebuilt from
    // basic 2 + passive 1; merely subtracting the bonus would give 16.
    card->magic.cardDamage.setCurrent(20);
    std::shared_ptr<battleCardClass> seen;
    passiveControl::eventObserver = [&](passiveControl&, battleEvent e, int32_t i) {
        if (e == battleEvent::discard) seen = battleDataRecord::find(i)->bCard;
    };
    broadcastEvent::discardBroadcast(hero, card);
    EXPECT_EQ(seen, card);
    EXPECT_FALSE(rows->magicCurrentTarget);
    EXPECT_EQ(card->magic.cardDamage.Temp(), 0);
    EXPECT_EQ(card->magic.cardDamage.Current(), 3);
}

}  // namespace
