#pragma once
// The difficulty table ("json/difficulty"); a row's position is the difficulty index.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A difficulty.
struct difficultyInformation {
    int32_t index = 0;  // the difficulty number as authored
    optText name;
    optText des;
    int32_t gold = 0;  // extra gold after every won boss battle
    int32_t exp = 0;  // percent added to run experience per boss
    int32_t bossHP = 0;  // percent added to the enemy boss's hit points
    int32_t bossATK = 0;  // and attack
    int32_t monsterHP = 0;  // percent added to the minions of the boss's deck
    int32_t monsterATK = 0;
    int32_t drawCard = 0;  // carried with the row; no rule reads it
    int32_t turnMP = 0;  // added to the hero's energy per turn
    optText damage;  // passive every enemy boss gets, empty for none
    optText newSystem;  // systems it opens, tested by containment
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(index);
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(gold);
        GAME_FIELD(exp);
        GAME_FIELD(bossHP);
        GAME_FIELD(bossATK);
        GAME_FIELD(monsterHP);
        GAME_FIELD(monsterATK);
        GAME_FIELD(drawCard);
        GAME_FIELD(turnMP);
        GAME_FIELD(damage);
        GAME_FIELD(newSystem);
        GAME_FIELD(image);
    }
};

// Holder of the difficulty table.
class difficultyExcel : public excelHolder {
public:
    std::vector<difficultyInformation> allDifficulty;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allDifficulty);
    }
};

}  // namespace game
