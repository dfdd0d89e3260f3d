/*
 * Lists the table fields that hold resource paths and checks single values against them.
 * `pictureProblem` takes the folder as an argument because a card row's folder depends on its
 * type, and its message leaves naming the column to the caller.
 */
#include "game/data/pictureColumns.h"

namespace game {

const std::vector<pictureColumn>& pictureColumns() {
    // The folder is a plain text prefix and may end inside the file name, as "monster/上场-" does.
    // The list is built once and lives as long as the program, so pointers from
    // `findPictureColumn` stay valid.
    static const std::vector<pictureColumn> columns = {
        {"card", "allCard", "image", "card/", "card/monster/"},
        {"action", "allAction", "particle", "particle/", {}, false},
        {"passive", "allPassive", "image", "passive/", {}, false},
        {"monster", "allMonster", "image", "monster/"},
        {"monster", "allMonster", "birthVoice", "monster/上场-"},
        {"monster", "allMonster", "dieVoice", "monster/死亡-"},
        {"monster", "allBoss", "head", "monster/bossHead/"},
        {"treasure", "allTreasure", "image", "treasure/"},
        {"professionPassive", "allProfessionPassive", "image", "professionPassive/"},
        {"professionPassive", "allProfession", "image", "profession/"},
        {"level", "allAward", "image", "level/"},
        {"level", "allRandomEvent", "image", "level/"},
        {"hero", "allHero", "head", "hero/"},
        {"hero", "allHero", "image", "hero/"},
        {"enchantment", "allEnchantment", "image", "enchantment/"},
        {"buff", "allBuff", "image", "buff/", {}, false},
        {"attrShop", "allAttrShop", "image", "attr/"},
        {"difficulty", "allDifficulty", "image", "difficulty/"},
        {"tutorial", "allCombatT", "image", "tutorial/", {}, false},
        {"tutorial", "allImageT", "image", "tutorial/", {}, false},
        {"achievement", "allAchievement", "image", "achievement/", {}, false},
    };
    return columns;
}

// The table name is not needed because no two tables here share a list name; if they did, the
// first matching entry would win.
const pictureColumn* findPictureColumn(std::string_view list, std::string_view field) {
    for (const auto& c : pictureColumns())
        if (c.list == list && c.field == field) return &c;
    return nullptr;
}

std::string pictureProblem(const pictureColumn& column, std::string_view folder, const optText& value,
                           const optText& rowDefault) {
    const std::string& text = value.str();
    bool hasFolder = !value.isNull() && text.compare(0, folder.size(), folder) == 0;
    if (column.always) {
        // The bare folder passes here, as it is what an empty cell gives in such a column.
        if (hasFolder) return {};
        if (value.isNull()) return "is null, not a path under \"" + std::string(folder) + "\"";
        return "\"" + text + "\" lacks its folder \"" + std::string(folder) + "\"";
    }
    // An empty cell gives the row's default; anything else must be the folder and a name.
    if (value == rowDefault) return {};
    // The bare folder fails here: in a column that is not `always`, an empty cell gives the
    // default, so "buff/" could not have come from one.
    if (hasFolder && text.size() > folder.size()) return {};
    std::string none = rowDefault.isNull() ? "null" : "\"" + rowDefault.str() + "\"";
    // Null and empty text are different values: with a null default, an empty text gets here and
    // is reported as `is "": a row without a picture holds null`.
    if (value.isNull() || text.empty() || text == folder)
        return "is " + (value.isNull() ? std::string("null") : "\"" + text + "\"") + ": a row without a picture holds " + none;
    return "\"" + text + "\" lacks its folder \"" + std::string(folder) + "\"";
}

}  // namespace game
