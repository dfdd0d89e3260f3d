#pragma once
// The tutorial table ("json/tutorial"): combat tutorial steps, picture pages and advice lines.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A step of the combat tutorial.
// What the battle screen's tutorial layer holds, which the steps index.
struct tutorialLayerSize {
    static constexpr int textPanels = 2;
    static constexpr int masks = 5;  // besides the last, which stays at full size
    static constexpr int pointers = 5;
};

struct combatT {
    int32_t index = 0;
    int32_t delay = 0;  // wait before it shows, in tenths of a second
    int32_t contentIndex = 0;  // which text panel shows it
    optText content;  // "【" and "】" mark highlighted words
    int32_t contentDuration = 0;  // tenths of a second
    optText image;
    optText afterClick;  // "下一步", "等待触发" or "自由操作"
    optText action;  // the input the step waits for
    optText param = "";  // its parameter, "任意" for any
    int32_t roundIndex = -1;  // highlight mask, -1 for none
    int32_t tipsIndex = -1;  // pointer, -1 for none

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(index);
        GAME_FIELD(delay);
        GAME_FIELD(contentIndex);
        GAME_FIELD(content);
        GAME_FIELD(contentDuration);
        GAME_FIELD(image);
        GAME_FIELD(afterClick);
        GAME_FIELD(action);
        GAME_FIELD(param);
        GAME_FIELD(roundIndex);
        GAME_FIELD(tipsIndex);
    }
};

// A page of the picture tutorial.
struct imageT {
    int32_t index = 0;
    optText content;
    optText image;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(index);
        GAME_FIELD(content);
        GAME_FIELD(image);
    }
};

// An advice line shown in a difficulty range.
struct suggestInformation {
    optText profession;
    int32_t difficulty1 = 0;
    int32_t difficulty2 = 0;
    optText content;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(profession);
        GAME_FIELD(difficulty1);
        GAME_FIELD(difficulty2);
        GAME_FIELD(content);
    }
};

// Holder of the tutorial table.
class tutorialExcel : public excelHolder {
public:
    std::vector<combatT> allCombatT;
    std::vector<imageT> allImageT;
    std::vector<suggestInformation> allSuggestInfo;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allCombatT);
        GAME_FIELD(allImageT);
        GAME_FIELD(allSuggestInfo);
    }
};

}  // namespace game
