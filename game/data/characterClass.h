#pragma once
// Every combatant: the hero, the enemy boss and every minion. Built from a monster row, copied
// deeply where an independent body is needed, and folded back to its run values by the
// battle-end resets. The hero is `isBoss` and `playerTeam`; the enemy boss `isBoss` only.
#include <cstdint>
#include <vector>

#include "game/data/attrClass.h"
#include "game/data/bossClass.h"
#include "game/data/dieState.h"
#include "game/data/featureClass.h"
#include "game/data/fieldVisit.h"
#include "game/data/monsterExcel.h"
#include "game/data/optText.h"
#include "game/data/passiveExcel.h"

namespace game {

class characterClass {
public:
    optText name = "";                                // the monster row's name
    optText image;                                    // picture of the body
    optText head;                                     // a boss's head picture, a minion's card picture
    optText birthVoice = "monster/上场-人类战士";     // played when it enters
    optText dieVoice = "monster/死亡-人类战士";       // played when it dies
    game::hp hp;
    game::atk atk;
    game::thorny thorny;
    game::turnHP turnHP;
    game::shield shield;
    game::atkTimes atkTimes;
    bool playerTeam = false;  // on the player's side
    bool isBoss = false;      // a leader: the hero or the enemy boss
    int32_t sortOrder = 0;    // a minion enters before the first one whose sortOrder is greater
    bossClass boss;           // the leader's own attributes
    game::taunt taunt;
    game::immune immune;
    game::huntBoss huntBoss;
    game::charge charge;
    game::dieState dieState;
    game::crush crush;
    game::swipe swipe;
    std::vector<passiveInformation> passiveList;      // passives held for the run
    std::vector<passiveInformation> tempPassiveList;  // passives gained in the current battle

    characterClass() = default;
    // A deep copy: every attribute, feature and passive row is the copy's own.
    characterClass(const characterClass&) = default;
    characterClass& operator=(const characterClass&) = default;

    // Fills the character from a monster row, on the player's side when `pTeam`.
    void initialize(const monsterInformation& mInfo, bool pTeam);
    // Battle end: every temporary bonus back to 0 (current drops with it).
    void clearTempAttr();
    // Battle end: every passive bonus back to 0.
    void clearPassiveAttr();
    // Battle end: running values back to full; after a won battle the hero keeps its wounds.
    void freshCurrentAttr(bool succeed);
    // Battle end: every feature and the death state back to its run value.
    void freshFeatureInBattle();

    // The hero: a leader on the player's side.
    bool isHero() const { return isBoss && playerTeam; }

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(image);
        GAME_FIELD(head);
        GAME_FIELD(birthVoice);
        GAME_FIELD(dieVoice);
        GAME_FIELD(hp);
        GAME_FIELD(atk);
        GAME_FIELD(thorny);
        GAME_FIELD(turnHP);
        GAME_FIELD(shield);
        GAME_FIELD(atkTimes);
        GAME_FIELD(playerTeam);
        GAME_FIELD(isBoss);
        GAME_FIELD(sortOrder);
        GAME_FIELD(boss);
        GAME_FIELD(taunt);
        GAME_FIELD(immune);
        GAME_FIELD(huntBoss);
        GAME_FIELD(charge);
        GAME_FIELD(dieState);
        GAME_FIELD(crush);
        GAME_FIELD(swipe);
        GAME_FIELD(passiveList);
        GAME_FIELD(tempPassiveList);
    }
};

}  // namespace game
