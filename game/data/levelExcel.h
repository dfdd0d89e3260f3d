#pragma once
// The level table ("json/level"): the map rows, the award steps and the random events.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One map row; row r of the list is map row r.
struct levelInformation {
    int32_t index = 0;  // the row number as authored
    optText monster;  // "，"-list of boss names; row 0 has no boss
    int32_t gold = 0;  // gold won with the row's boss
    int32_t goldMonsterNum = 0;  // enemy minions that carry extra gold
    std::vector<optText> awardList = std::vector<optText>(5);  // award-step names of map columns 1 to 5
    int32_t exp = 0;  // run experience won with the row's boss

    levelInformation() = default;
    // Copies every field; the fixed arrays into new arrays of their fixed length.
    levelInformation(const levelInformation& o)
        : index(o.index),
          monster(o.monster),
          gold(o.gold),
          goldMonsterNum(o.goldMonsterNum),
          awardList(copyFixed(o.awardList, 5)),
          exp(o.exp) {}
    levelInformation(levelInformation&&) = default;
    levelInformation& operator=(const levelInformation& o) {
        if (this != &o) *this = levelInformation(o);
        return *this;
    }
    levelInformation& operator=(levelInformation&&) = default;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(index);
        GAME_FIELD(monster);
        GAME_FIELD(gold);
        GAME_FIELD(goldMonsterNum);
        GAME_FIELD(awardList);
        GAME_FIELD(exp);
    }
};

// An award step.
struct awardInformation {
    optText name;
    optText des;
    optText awardType;  // the kind of step
    optText param1;
    optText param2;
    optText param3;
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(awardType);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(param3);
        GAME_FIELD(image);
    }
};

// A random event.
struct randomEventInformation {
    optText name;
    optText des;
    optText option1;  // caption of its option
    optText image;
    optText type;  // what the event gives
    optText param1;
    optText param2;
    optText param3;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(option1);
        GAME_FIELD(image);
        GAME_FIELD(type);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(param3);
    }
};

// Holder of the level table.
class levelExcel : public excelHolder {
public:
    std::vector<levelInformation> allLevel;
    std::vector<awardInformation> allAward;
    std::vector<randomEventInformation> allRandomEvent;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allLevel);
        GAME_FIELD(allAward);
        GAME_FIELD(allRandomEvent);
    }
};

}  // namespace game
