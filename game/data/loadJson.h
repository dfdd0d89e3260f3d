#pragma once
// The fifteen content tables of the running game, each in a static holder that every part reads
// directly. `loadjson` replaces all of them from the "json/" resources; it runs whenever the
// main menu opens, so never keep a reference into a holder across that.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/achievementExcel.h"
#include "game/data/actionExcel.h"
#include "game/data/attrShopExcel.h"
#include "game/data/buffExcel.h"
#include "game/data/cardExcel.h"
#include "game/data/difficultyExcel.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/heroExcel.h"
#include "game/data/levelExcel.h"
#include "game/data/monsterExcel.h"
#include "game/data/paramExcel.h"
#include "game/data/passiveExcel.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"
#include "game/data/tutorialExcel.h"

namespace game {

class loadJson {
public:
    static inline cardExcel cardAll;
    static inline actionExcel actionAll;
    static inline passiveExcel passiveAll;
    static inline monsterExcel monsterAll;
    static inline treasureExcel treasureAll;
    static inline professionPassiveExcel professionPassiveAll;
    static inline levelExcel levelAll;
    static inline heroExcel heroAll;
    static inline enchantmentExcel enchantmentAll;
    static inline buffExcel buffAll;
    static inline attrShopExcel attrShopAll;
    static inline difficultyExcel difficultyAll;
    static inline paramExcel paramAll;
    static inline tutorialExcel tutorialAll;
    static inline achievementExcel achievementAll;

    // The fifteen table names in load order ("card", "action", ... "achievement").
    static const std::vector<std::string>& tableNames();

    // Loads all fifteen tables from "json/" + name, replacing every holder. A table that is
    // missing or not valid JSON is left empty; a value of the wrong type keeps its default. Each
    // such problem is logged, or appended to `problems` when given; with `lint`, keys that name
    // no member are reported too.
    static void loadjson(std::vector<std::string>* problems = nullptr, bool lint = false);
    // Empties every holder.
    static void clear();

    // The tables of the last loadjson that were missing or not valid JSON, by name ("monster").
    static inline std::vector<std::string> unreadTables;
    // The table files a run cannot be played without that did not load or hold none of the rows
    // a run needs ("monster.json"), in load order; empty when a run can be played.
    static std::vector<std::string> unusableTables();

    // The value text of the first parameter row named `name`; nothing without such a row.
    static std::optional<std::string> paramText(std::string_view name);
    // That value read as a decimal integer (0 when it does not parse); nothing without a row.
    static std::optional<int32_t> paramInt(std::string_view name);
};

}  // namespace game
