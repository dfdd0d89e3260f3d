#pragma once
// The achievement table ("json/achievement").
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// An achievement.
struct achievementInformation {
    optText name;  // key for merging saved progress
    optText des;
    optText type;  // the event kind that counts
    std::vector<optText> paramList = std::vector<optText>(3);  // its three conditions
    int32_t count = 0;  // the target
    optText clearType;  // the event that resets an unfinished count
    optText image;

    achievementInformation() = default;
    // Copies every field; the fixed arrays into new arrays of their fixed length.
    achievementInformation(const achievementInformation& o)
        : name(o.name),
          des(o.des),
          type(o.type),
          paramList(copyFixed(o.paramList, 3)),
          count(o.count),
          clearType(o.clearType),
          image(o.image) {}
    achievementInformation(achievementInformation&&) = default;
    achievementInformation& operator=(const achievementInformation& o) {
        if (this != &o) *this = achievementInformation(o);
        return *this;
    }
    achievementInformation& operator=(achievementInformation&&) = default;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(des);
        GAME_FIELD(type);
        GAME_FIELD(paramList);
        GAME_FIELD(count);
        GAME_FIELD(clearType);
        GAME_FIELD(image);
    }
};

// Holder of the achievement table.
class achievementExcel : public excelHolder {
public:
    std::vector<achievementInformation> allAchievement;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allAchievement);
    }
};

}  // namespace game
