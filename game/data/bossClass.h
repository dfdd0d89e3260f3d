#pragma once
// What only a leader (the hero or the enemy boss) has: energy, hand sizes and spell power.
// Every character carries one; a minion's stays at its defaults.
#include "game/data/attrClass.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

class bossClass {
public:
    optText des = "";              // the boss row's description
    game::mp mp;                   // energy at battle start / now ("初始能量")
    game::turnMP turnMP;           // energy regained each turn ("回能")
    game::startCard startCard;     // opening hand size ("初始手牌")
    game::drawCard drawCard;       // cards drawn each turn ("抽牌")
    game::turnEndHandCard turnEndHandCard;  // cards kept at turn end ("留牌")
    game::magicATK magicATK;       // spell power ("法强")

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(des);
        GAME_FIELD(mp);
        GAME_FIELD(turnMP);
        GAME_FIELD(startCard);
        GAME_FIELD(drawCard);
        GAME_FIELD(turnEndHandCard);
        GAME_FIELD(magicATK);
    }
};

}  // namespace game
