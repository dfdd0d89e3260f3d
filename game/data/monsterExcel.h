#pragma once
// The monster table ("json/monster"): every combatant body, and the bosses.
// Its first monster row is the body every hero fights with.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One combatant body.
struct monsterInformation {
    optText name;  // minion cards and boss rows find their body by it
    bool isBOSS = false;  // a leader's body
    int32_t hp = 0;
    int32_t atk = 0;
    int32_t thorny = 0;
    int32_t turnHP = 0;
    int32_t shield = 0;
    int32_t atkTimes = 1;
    optText feature;  // "，"-list of feature words
    optText passiveList;  // "，"-list of passive names
    optText image;
    int32_t sortOrder = 0;  // place among the minions of its side
    optText birthVoice;
    optText dieVoice;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(isBOSS);
        GAME_FIELD(hp);
        GAME_FIELD(atk);
        GAME_FIELD(thorny);
        GAME_FIELD(turnHP);
        GAME_FIELD(shield);
        GAME_FIELD(atkTimes);
        GAME_FIELD(feature);
        GAME_FIELD(passiveList);
        GAME_FIELD(image);
        GAME_FIELD(sortOrder);
        GAME_FIELD(birthVoice);
        GAME_FIELD(dieVoice);
    }
};

// An enemy boss (or the hero's leader values); its body is the monster row of the same name.
struct bossInformation {
    optText name;
    optText des;
    int32_t mp = 0;
    int32_t turnMP = 0;
    int32_t startCard = 0;
    int32_t drawCard = 0;
    int32_t magicATK = 0;
    optText initialMonsterList;  // "，"-list of monster names: its starting minions
    optText magicCard;  // "，"-list of card names: its deck
    std::vector<optText> card = std::vector<optText>(5);  // summon groups in order; an empty entry repeats the previous group
    int32_t difficulty1 = 0;  // difficulty positions in which it may be drawn: from
    int32_t difficulty2 = 0;  // to
    int32_t awakeTurn = 0;  // summons before it awakens
    optText head;

    bossInformation() = default;
    // Copies every field; the fixed arrays into new arrays of their fixed length.
    bossInformation(const bossInformation& o)
        : name(o.name),
          des(o.des),
          mp(o.mp),
          turnMP(o.turnMP),
          startCard(o.startCard),
          drawCard(o.drawCard),
          magicATK(o.magicATK),
          initialMonsterList(o.initialMonsterList),
          magicCard(o.magicCard),
          card(copyFixed(o.card, 5)),
          difficulty1(o.difficulty1),
          difficulty2(o.difficulty2),
          awakeTurn(o.awakeTurn),
          head(o.head) {}
    bossInformation(bossInformation&&) = default;
    bossInformation& operator=(const bossInformation& o) {
        if (this != &o) *this = bossInformation(o);
        return *this;
    }
    bossInformation& operator=(bossInformation&&) = default;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(mp);
        GAME_FIELD(turnMP);
        GAME_FIELD(startCard);
        GAME_FIELD(drawCard);
        GAME_FIELD(magicATK);
        GAME_FIELD(initialMonsterList);
        GAME_FIELD(magicCard);
        GAME_FIELD(card);
        GAME_FIELD(difficulty1);
        GAME_FIELD(difficulty2);
        GAME_FIELD(awakeTurn);
        GAME_FIELD(head);
    }
};

// Holder of the monster table.
class monsterExcel : public excelHolder {
public:
    std::vector<monsterInformation> allMonster;
    std::vector<bossInformation> allBoss;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allMonster);
        GAME_FIELD(allBoss);
    }
};

}  // namespace game
