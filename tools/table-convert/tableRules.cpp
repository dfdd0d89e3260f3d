/*
 * Keeps one list of conversion rules for the content tables and looks them up by table name. The
 * small helpers build the common kinds of column rule, so the list spells out just the fields that
 * differ from the defaults. The list is built on the first lookup and then shared by later ones.
 */
#include "tools/table-convert/tableRules.h"

#include <stdexcept>

namespace tableconvert {

namespace {

// An empty cell gives `emptyValue`, so `integer("hp", 100)` turns a blank into 100.
columnRule integer(std::string_view field, int32_t emptyValue) { return {field, columnKind::integer, emptyValue}; }
// The 0 is a placeholder: with `keepOnEmpty` set, a blank cell leaves the row's own default.
columnRule kept(std::string_view field) { return {field, columnKind::integer, 0, true}; }
// One array field gathered from numbered columns: `integers("expLv", "exp", 2)` starts at the key
// "exp2".
columnRule integers(std::string_view field, std::string_view stem, int first) {
    return {field, columnKind::integer, 0, false, stem, first};
}
// The same for text arrays, with numbering from 1: "award" starts at "award1".
columnRule texts(std::string_view field, std::string_view stem) { return {field, columnKind::text, 0, false, stem, 1}; }

// Sheets must stand in the order of the holder's lists. An empty column list means that every
// field of the sheet is read by its type. The views point at string literals, so they stay valid
// for the whole run.
const std::vector<workbookRules>& allRules() {
    static const std::vector<workbookRules> rules = {
        {"card", "卡牌.xlsx",
         {{"card", {integer("energy", 0), integer("unlock", 0), integer("priority", 0), kept("initialDeck")}},
          {"tips", {}},
          {"magic", {integer("returnToHand", 0)}}}},
        {"action", "动作.xlsx", {{"action", {integer("duration", 1)}}}},
        {"passive", "被动.xlsx", {{"passive", {integer("priority", 10)}}}},
        {"monster", "随从.xlsx",
         {{"monster",
           {{"isBOSS", columnKind::boolean, 0, false, "isBoss"}, integer("hp", 100), integer("atk", 10),
            integer("atkTimes", 1), integer("sortOrder", 3)}},
          {"boss",
           {integer("mp", 10), integer("startCard", 3), integer("drawCard", 3), integer("awakeTurn", 3),
            texts("card", "card")}}}},
        {"treasure", "宝物.xlsx", {{"treasure", {}}}},
        {"professionPassive", "职业被动.xlsx",
         {{"professionPassive", {integer("level", 1)}}, {"profession", {integers("expLv", "exp", 2)}}}},
        {"level", "关卡.xlsx",
         {{"level", {kept("index"), integer("exp", 10), texts("awardList", "award")}},
          {"award", {}},
          {"randomEvent", {}}}},
        {"hero", "勇者.xlsx", {{"hero", {}}}},
        {"enchantment", "附魔.xlsx", {{"enchantment", {}}}},
        {"buff", "buff.xlsx", {{"buff", {integer("endValue", 1), {"endType", columnKind::textUnlessEmpty}}}}},
        {"attrShop", "属性商店.xlsx", {{"attrShop", {integer("value", 10)}}}},
        {"difficulty", "难度.xlsx", {{"difficulty", {}}}},
        {"param", "参数.xlsx", {{"param", {}}}},
        {"tutorial", "教程.xlsx",
         {{"combatTutorial", {kept("index"), kept("roundIndex"), kept("tipsIndex")}},
          {"tutorial", {kept("index")}},
          {"suggest", {integer("difficulty2", 9)}}}},
        {"achievement", "成就.xlsx", {{"achievement", {integer("count", 1), texts("paramList", "param")}}}},
    };
    return rules;
}

}  // namespace

// The returned reference stays valid because the list is static and isn't changed after it is
// built. A name without rules is a programming error, hence the exception instead of an error
// text.
const workbookRules& rulesFor(std::string_view table) {
    for (const auto& r : allRules())
        if (r.table == table) return r;
    throw std::logic_error("no workbook rules for table " + std::string(table));
}

}  // namespace tableconvert
