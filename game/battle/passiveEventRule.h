#pragma once
// What one battle event does to a listener's passives: the event type those passives are
// written for and the buckets the event fires, in order, each with the key it collects and the
// test of the event's characters against the listener that lets it fire. Two events fire all
// their passives whatever the key, under one keyword. The chained passives of doPassive have
// their own rule in passiveControl.
#include <span>
#include <string_view>

#include "game/battle/broadcastEvent.h"

namespace game {

class monsterIconUI;

class passiveEventRule {
public:
    // The characters of the event's record, read once when the event reaches a listener.
    struct view {
        monsterIconUI* E = nullptr;  // eventObject
        monsterIconUI* A = nullptr;  // attacker
        monsterIconUI* D = nullptr;  // defender
        bool overTime = false;       // the hit is "碾压", "中毒" or "流血"
        bool monsterDie = true;
    };
    using subjectTest = bool (*)(const view& v, const monsterIconUI& L);
    struct bucket {
        std::string_view key;
        subjectTest test = nullptr;
    };

    std::string_view eventType;         // the passives' event type ("失去生命时" ...)
    std::string_view firedAs;           // set: every passive of the type fires under this keyword
    std::span<const bucket> buckets;    // otherwise: the buckets in firing order

    // The rule of an event; null for doPassive.
    static const passiveEventRule* of(battleEvent e);
};

}  // namespace game
