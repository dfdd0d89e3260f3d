#pragma once
// How each workbook column becomes a row field: the workbook and sheet of every table holder,
// and the columns that are not plain text (integers with their empty-cell values, booleans,
// arrays spread over numbered columns). Path columns take their folders from the game's list of
// picture columns, which the content linter checks.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tableconvert {

enum class columnKind {
    text,             // the cell text, empty text for an empty cell
    integer,          // a decimal integer; an empty cell gives `emptyValue` or keeps the row's own
    boolean,          // true exactly when the cell is "true"
    picture,          // folder + cell text (see pictureColumn)
    textUnlessEmpty,  // the cell text; an empty cell keeps the row's own default
};

struct columnRule {
    std::string_view field;
    columnKind kind = columnKind::text;
    int32_t emptyValue = 0;
    bool keepOnEmpty = false;  // (left n): an empty cell leaves the row's default in place
    // The workbook key when it is not the field's name; for an array field, the stem of its
    // numbered keys ("card" gives "card1" ... "card5").
    std::string_view key = {};
    int firstNumber = 1;  // the number of an array's first key ("exp2")
};

struct sheetRules {
    std::string_view sheet;
    std::vector<columnRule> columns;  // fields not named here: by type (text, integer 0, boolean)
};

struct workbookRules {
    std::string_view table;     // "card"
    std::string_view workbook;  // "卡牌.xlsx"
    std::vector<sheetRules> sheets;  // one per list of the holder, in its order
};

// The rules of table `table` ("card" ... "achievement").
const workbookRules& rulesFor(std::string_view table);

}  // namespace tableconvert
