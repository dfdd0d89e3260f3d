#pragma once
// The profile's usage entries: one per card, treasure, hero and profession of the tables, with
// what the player has unlocked, found and mastered, and a profession's levels and partners.
#include <cstdint>
#include <vector>

#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

struct cardUsage {
    optText name;
    optText profession;   // the card row's profession
    bool found = false;   // shown in a card view at least once
    bool unlock = false;  // may be offered in runs
    bool master = false;  // mastered: drawn in the mastered frame

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(profession);
        GAME_FIELD(found);
        GAME_FIELD(unlock);
        GAME_FIELD(master);
    }
};

struct treasureUsage {
    optText name;
    optText profession;
    bool found = false;
    bool unlock = false;
    bool master = false;  // carried with the entry; no rule sets it

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(profession);
        GAME_FIELD(found);
        GAME_FIELD(unlock);
        GAME_FIELD(master);
    }
};

struct heroUsage {
    optText name;
    bool unlock = false;  // may be chosen
    bool master = false;  // carried with the entry; no rule sets it

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(unlock);
        GAME_FIELD(master);
    }
};

// A partner profession of a profession entry.
struct cooperationProfession {
    optText name;
    int32_t difficulty = -1;  // highest difficulty cleared with it as the second profession; -1: never

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(difficulty);
    }
};

struct professionUsage {
    optText name;
    bool unlock = false;
    int32_t experience = 0;    // toward the next level
    int32_t level = 1;         // the profession level
    int32_t succeedTimes = 0;  // runs cleared with it
    std::vector<cooperationProfession> cooperationList;
    int32_t difficulty = 0;    // highest difficulty position opened for it

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(unlock);
        GAME_FIELD(experience);
        GAME_FIELD(level);
        GAME_FIELD(succeedTimes);
        GAME_FIELD(cooperationList);
        GAME_FIELD(difficulty);
    }
};

}  // namespace game
