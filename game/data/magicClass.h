#pragma once
// A spell card's data: damage bonus, return-to-hand chance, where it goes after play, its
// actions, the hand flags and whether the player must pick a target.
#include <cstdint>

#include "game/data/attrClass.h"
#include "game/data/cardExcel.h"
#include "game/data/dieState.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

class magicClass {
public:
    game::cardDamage cardDamage;       // the spell's extra damage
    int32_t returnToHand = 0;          // percent chance a played spell goes straight back to the hand
    game::afterDiscard afterDiscard;   // where the played spell goes
    optText actionList;                // "，"-list of action names
    bool startInHand = false;          // always in the opening hand ("固有")
    bool notDrop = false;              // kept in hand at turn end ("保留")
    bool needTarget = false;           // the player picks a target when playing it
    optText targetType = "";           // target keyword of its first action, or of the one needing a target

    // Fills the spell from a spell row.
    void initialize(const magicInformation& mInfo);
    // Works out `needTarget` and `targetType` from the action list.
    void getMagicType();

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(cardDamage);
        GAME_FIELD(returnToHand);
        GAME_FIELD(afterDiscard);
        GAME_FIELD(actionList);
        GAME_FIELD(startInHand);
        GAME_FIELD(notDrop);
        GAME_FIELD(needTarget);
        GAME_FIELD(targetType);
    }
};

}  // namespace game
