#pragma once
// The table-conversion tool: fifteen table holders of its own, filled from the authoring
// workbooks and written as the game's JSON tables, and the way back (the workbooks made from the
// tables). Runs at authoring time only; the game never links it.
#include <filesystem>
#include <string>
#include <string_view>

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
#include "tools/table-convert/tableColumns.h"

namespace tableconvert {

namespace fs = std::filesystem;

// Each reads its workbook under `excelDir` (the name in its rules), appends one row per record
// row to its lists and stores the workbook's path with `setFilePath`. False with a line in
// `report.errors` when the workbook is missing or malformed; warnings go on.
bool readExcel(game::cardExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::actionExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::passiveExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::monsterExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::treasureExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::professionPassiveExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::levelExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::heroExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::enchantmentExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::buffExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::attrShopExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::difficultyExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::paramExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::tutorialExcel& holder, const fs::path& excelDir, conversionReport& report);
bool readExcel(game::achievementExcel& holder, const fs::path& excelDir, conversionReport& report);

class saveJson {
public:
    static inline game::cardExcel cardAll;
    static inline game::actionExcel actionAll;
    static inline game::passiveExcel passiveAll;
    static inline game::monsterExcel monsterAll;
    static inline game::treasureExcel treasureAll;
    static inline game::professionPassiveExcel professionPassiveAll;
    static inline game::levelExcel levelAll;
    static inline game::heroExcel heroAll;
    static inline game::enchantmentExcel enchantmentAll;
    static inline game::buffExcel buffAll;
    static inline game::attrShopExcel attrShopAll;
    static inline game::difficultyExcel difficultyAll;
    static inline game::paramExcel paramAll;
    static inline game::tutorialExcel tutorialAll;
    static inline game::achievementExcel achievementAll;

    // Converts all fifteen workbooks under `excelDir` in memory (card, action, ... achievement)
    // and, only when every one converts, writes each table to `jsonDir` + name + ".json"
    // atomically (a table whose text is unchanged is left alone). Otherwise every problem is in
    // `report.errors` and no file is changed.
    static bool saveAsJson(const fs::path& excelDir, const fs::path& jsonDir, conversionReport& report);

    // Writes the fifteen workbooks under `excelDir` from the tables under `jsonDir`. Each table is
    // converted back in memory first; a value the workbook would not give back (null text, a path
    // without its folder, an array of another length ...) is refused with its table, row and
    // field, and then no workbook is written.
    static bool exportExcel(const fs::path& jsonDir, const fs::path& excelDir, conversionReport& report);

    // Empties the fifteen holders.
    static void clear();
};

}  // namespace tableconvert
