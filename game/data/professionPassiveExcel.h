#pragma once
// The profession table ("json/professionPassive"): the professions and their builds.
// A profession's position in `allProfession` pairs it with its usage entry in the profile.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A profession passive: one level of a build.
struct professionPassiveInformation {
    optText name;
    optText des;
    optText profession;
    optText build;  // the build's name
    int32_t level = 0;  // its level in the build
    int32_t unlockLevel = 0;  // profession level at which it becomes available
    optText actionType;  // out-of-battle action applied when it is chosen
    optText param1;
    optText param2;
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(profession);
        GAME_FIELD(build);
        GAME_FIELD(level);
        GAME_FIELD(unlockLevel);
        GAME_FIELD(actionType);
        GAME_FIELD(param1);
        GAME_FIELD(param2);
        GAME_FIELD(image);
    }
};

// A profession.
struct professionInformation {
    optText name = "";
    optText des;
    optText unlockType;
    int32_t unlockParam = 0;
    optText image;
    std::vector<int32_t> expLv = std::vector<int32_t>(9);  // entry L-1: experience from level L to L+1

    professionInformation() = default;
    // Copies every field; the fixed arrays into new arrays of their fixed length.
    professionInformation(const professionInformation& o)
        : name(o.name),
          des(o.des),
          unlockType(o.unlockType),
          unlockParam(o.unlockParam),
          image(o.image),
          expLv(copyFixed(o.expLv, 9)) {}
    professionInformation(professionInformation&&) = default;
    professionInformation& operator=(const professionInformation& o) {
        if (this != &o) *this = professionInformation(o);
        return *this;
    }
    professionInformation& operator=(professionInformation&&) = default;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(unlockType);
        GAME_FIELD(unlockParam);
        GAME_FIELD(image);
        GAME_FIELD(expLv);
    }
};

// Holder of the profession table.
class professionPassiveExcel : public excelHolder {
public:
    std::vector<professionPassiveInformation> allProfessionPassive;
    std::vector<professionInformation> allProfession;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allProfessionPassive);
        GAME_FIELD(allProfession);
    }
};

}  // namespace game
