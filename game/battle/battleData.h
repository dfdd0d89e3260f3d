#pragma once
// One record of the battle event log: what happened (a hit, a heal, an energy change, a card
// played, a minion leaving ...), who took part and the values that listeners may change before
// the raiser reads them back. Characters are weak handles: one whose object is gone reads as
// empty.
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/optText.h"

namespace game {

class battleCardClass;
class monsterIconUI;

class battleData {
public:
    engine::Ref<monsterIconUI> eventObject;  // the character the event is about
    engine::Ref<monsterIconUI> attacker;     // the acting or damaging character
    engine::Ref<monsterIconUI> defender;     // the attacked or damaged character
    int32_t damageValue = 0;  // a hit's damage; for shieldOffset the damage the shield cancelled
    int32_t hpBefore = 0;
    int32_t hpAfter = 0;
    optText keyword;                         // the passive keyword of a doPassive event
    std::shared_ptr<battleCardClass> bCard;  // the card being played or just played
    int32_t mpBefore = 0;
    int32_t mpAfter = 0;
    optText actionType;  // action keyword or attack kind of a hit ("攻击", "反伤", "横扫" ...)
    optText damageType;  // damage kind of a hit ("武器伤害", "元素伤害", "普通伤害", "真实伤害")
    bool magicActionCanDo = true;  // a spell's actions are queued only while this stays true
    bool monsterDie = true;        // quitBattlefield: died (true) or went back to the hand (false)
};

}  // namespace game
