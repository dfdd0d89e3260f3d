/*
 * Checks the game's content tables and appends one readable line per slip to a vector owned by the
 * caller. There are two entry points: lintForm reads the raw text of each table resource and
 * compares its root keys with the lists the holder type visits, while lint walks the rows already
 * loaded into loadJson, so loading has to come first. lint passes one checker through a function
 * per group of tables, then hands the same vector to the other content linters. A finding does not
 * end the run, so a single pass reports slips from many tables.
 */
#include "game/data/contentLinter.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <type_traits>

#include "engine/io/Resources.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/contentPools.h"
#include "game/data/contentRanges.h"
#include "game/data/contentTutorial.h"
#include "game/data/contentRules.h"
#include "game/data/contentUsage.h"
#include "game/data/jsonTokens.h"
#include "game/data/loadJson.h"
#include "game/data/pictureColumns.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Collects the member names a record visits, in order.
struct nameCollector {
    std::vector<std::string> names;
    template <class T>
    void field(const char* name, T&) {
        names.emplace_back(name);
    }
    // A property counts as a name like a plain field; its getter and setter are taken but not
    // called.
    template <class T, class G, class S>
    void property(const char* name, G, S) {
        names.emplace_back(name);
    }
};

// The expected names come from the holder's own visit, so a list added there is demanded from the
// resource without any change here.
template <class Holder>
std::vector<std::string> listNames() {
    Holder h;
    nameCollector c;
    h.visit(c);
    return c.names;
}

// The keys of the root object of a table resource; false when it is not one object.
bool rootKeys(const std::string& text, std::set<std::string>& keys) {
    jsonTokens t;
    std::string error;
    // Unreadable text and a root that is not an object give the same false, and the parser's error
    // text is not passed on.
    if (!t.parse(text, error)) return false;
    const auto& toks = t.tokens();
    if (toks.empty() || toks[0].k != jsonTokens::kind::beginObject) return false;
    // Depth counts open objects and arrays, so a key belongs to the root exactly at depth 1. In
    // {"a":[{"b":1}]} the key a is met at depth 1 and is kept, while b is met at depth 3 and is
    // passed over.
    int depth = 0;
    for (const auto& tok : toks) {
        switch (tok.k) {
            case jsonTokens::kind::beginObject:
            case jsonTokens::kind::beginArray: ++depth; break;
            case jsonTokens::kind::endObject:
            case jsonTokens::kind::endArray: --depth; break;
            case jsonTokens::kind::key:
                if (depth == 1) keys.emplace(t.textOf(tok));
                break;
            default: break;
        }
    }
    return true;
}

// Only missing lists are reported; a root key that the holder does not know passes without a word.
template <class Holder>
void lintTableForm(const std::string& table, std::vector<std::string>& problems) {
    auto text = engine::Resources::loadText("json/" + table);
    if (!text) return;  // the loader already reported it
    std::set<std::string> keys;
    if (!rootKeys(*text, keys)) {
        problems.push_back("table \"" + table + "\": not one JSON object");
        // Stopping here keeps one broken resource from being reported again for each of its lists.
        return;
    }
    for (const auto& list : listNames<Holder>())
        if (!keys.count(list)) problems.push_back("table \"" + table + "\": list \"" + list + "\" is missing");
}

// Collects problems with a common prefix per row.
class checker {
public:
    explicit checker(std::vector<std::string>& out) : out_(out) {}

    void problem(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }

    // An empty name is looked up like any other, so callers with an optional column test for empty
    // first.
    template <class Row>
    void needRow(const std::string& where, const std::vector<Row>& list, const std::string& name, const char* table) {
        if (findRowIndex(list, name) < 0) problem(where, std::string("\"") + name + "\" has no row in " + table);
    }

    // Every non-empty name of a "，"-list needs a row.
    template <class Row>
    void needRows(const std::string& where, const std::vector<Row>& list, const optText& names, const char* table) {
        // An empty cell is accepted as "no names". A caller for which the list is mandatory must
        // test that itself, as the boss deck and the level's boss column do.
        if (names.empty()) return;
        for (const auto& n : textHelper::splitList(names)) {
            if (n.empty()) problem(where, std::string("empty name in the list \"") + names.str() + "\"");
            else needRow(where, list, n, table);
        }
    }

    // Reports a wrong length but does not stop the caller, so code after it must go by the real
    // size and not index up to the expected one.
    template <class T>
    void needLength(const std::string& where, const std::vector<T>& array, size_t length, const char* field) {
        if (array.size() != length)
            problem(where, std::string(field) + " holds " + std::to_string(array.size()) + " entries, not " +
                               std::to_string(length));
    }

private:
    // A reference to the caller's vector, which has to outlive the checker.
    std::vector<std::string>& out_;
};

// Builds the row prefix of a message with a zero-based index, such as card.allCard[3] "name".
std::string at(const char* list, size_t i, const optText& name) {
    return std::string(list) + "[" + std::to_string(i) + "] \"" + name.str() + "\"";
}

bool oneOf(const optText& word, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return word == w; });
}

// A card row is only the front of another row: its type decides whether the row of the same name
// must exist among the monsters or among the spells. An unknown type is reported instead, since
// there is no table to look in.
void lintCards(checker& c) {
    const auto& cards = loadJson::cardAll.allCard;
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto& row = cards[i];
        std::string where = at("card.allCard", i, row.name);
        if (row.type == "随从") c.needRow(where, loadJson::monsterAll.allMonster, row.name, "monster.allMonster");
        else if (row.type == "法术") c.needRow(where, loadJson::cardAll.allMagic, row.name, "card.allMagic");
        else c.problem(where, "type \"" + row.type.str() + "\" is neither \"随从\" nor \"法术\"");
        if (!oneOf(row.quality, {"普通", "稀有", "传说"}))
            c.problem(where, "quality \"" + row.quality.str() + "\" is not \"普通\", \"稀有\" or \"传说\"");
        // Zero and negative energy pass: -3 is accepted, 2 is reported.
        if (row.energy > 0) c.problem(where, "energy " + std::to_string(row.energy) + " is above 0");
        c.needRows(where, loadJson::passiveAll.allPassive, row.passive, "passive.allPassive");
    }
    const auto& magics = loadJson::cardAll.allMagic;
    for (size_t i = 0; i < magics.size(); ++i) {
        std::string where = at("card.allMagic", i, magics[i].name);
        if (magics[i].actionList.empty()) continue;
        // The walk of needRows is written out here because needRows would report 首领特供 as a name
        // without a row.
        for (const auto& n : textHelper::splitList(magics[i].actionList)) {
            if (n == "首领特供") continue;  // the boss special, not an action row
            if (n.empty()) c.problem(where, "empty name in the list \"" + magics[i].actionList.str() + "\"");
            else c.needRow(where, loadJson::actionAll.allAction, n, "action.allAction");
        }
    }
}

// Each table checks only its own outgoing names. A card names passives and a passive names
// actions, so the whole chain is covered without following it from the card.
void lintPassivesAndBuffs(checker& c) {
    const auto& passives = loadJson::passiveAll.allPassive;
    for (size_t i = 0; i < passives.size(); ++i)
        c.needRows(at("passive.allPassive", i, passives[i].name), loadJson::actionAll.allAction,
                   passives[i].actionList, "action.allAction");
    const auto& buffs = loadJson::buffAll.allBuff;
    for (size_t i = 0; i < buffs.size(); ++i)
        if (!buffs[i].passive.empty())
            c.needRow(at("buff.allBuff", i, buffs[i].name), passives, buffs[i].passive, "passive.allPassive");
}

void lintMonsters(checker& c) {
    const auto& monsters = loadJson::monsterAll.allMonster;
    const auto& bosses = loadJson::monsterAll.allBoss;
    // The empty test guards the accesses to row 0 below.
    if (monsters.empty()) {
        c.problem("monster.allMonster", "empty: row 0 is the hero's body");
    } else {
        if (!monsters[0].isBOSS) c.problem(at("monster.allMonster", 0, monsters[0].name), "the hero's body is not marked isBOSS");
        // Row 0 needs its leader row even when isBOSS is not set on it. The loop further down
        // starts this check at index 1, so a missing leader row for the hero is reported once.
        c.needRow(at("monster.allMonster", 0, monsters[0].name), bosses, monsters[0].name, "monster.allBoss");
    }
    for (size_t i = 0; i < monsters.size(); ++i) {
        std::string where = at("monster.allMonster", i, monsters[i].name);
        c.needRows(where, loadJson::passiveAll.allPassive, monsters[i].passiveList, "passive.allPassive");
        if (i > 0 && monsters[i].isBOSS) c.needRow(where, bosses, monsters[i].name, "monster.allBoss");
    }
    for (size_t i = 0; i < bosses.size(); ++i) {
        const auto& b = bosses[i];
        std::string where = at("monster.allBoss", i, b.name);
        // The link is checked from this side too: a boss row needs a monster row of the same name,
        // and that row must be marked isBOSS. The index is tested for being negative before it is
        // used.
        int body = findRowIndex(monsters, b.name);
        if (body < 0) c.problem(where, "has no monster row of the same name");
        else if (!monsters[static_cast<size_t>(body)].isBOSS) c.problem(where, "its monster row is not marked isBOSS");
        c.needLength(where, b.card, 5, "card");
        // The hero's row is recognised by name, not by position in allBoss. Its length check has
        // already run; the deck and summon checks below do not apply to it.
        if (!monsters.empty() && b.name == monsters[0].name.str()) continue;  // the hero's leader values only
        c.needRows(where, monsters, b.initialMonsterList, "monster.allMonster");
        // Tested separately because needRows takes an empty cell as correct.
        if (b.magicCard.empty()) c.problem(where, "magicCard is empty: the boss has no deck");
        else c.needRows(where, loadJson::cardAll.allCard, b.magicCard, "card.allCard");
        // Goes over the groups that are there, so a row with the wrong number of them is still
        // checked. An empty group passes.
        for (const auto& group : b.card) c.needRows(where, monsters, group, "monster.allMonster");
    }
    if (bosses.size() < 2) c.problem("monster.allBoss", "fewer than 2 rows: the combat tutorial fights the second");
}

void lintRunTables(checker& c) {
    const auto& treasures = loadJson::treasureAll.allTreasure;
    for (size_t i = 0; i < treasures.size(); ++i)
        c.needRows(at("treasure.allTreasure", i, treasures[i].name), loadJson::passiveAll.allPassive,
                   treasures[i].passiveList, "passive.allPassive");

    const auto& heroes = loadJson::heroAll.allHero;
    if (heroes.empty()) c.problem("hero.allHero", "empty");
    for (size_t i = 0; i < heroes.size(); ++i)
        if (!heroes[i].specialCard.empty())
            c.needRow(at("hero.allHero", i, heroes[i].name), loadJson::cardAll.allCard, heroes[i].specialCard,
                      "card.allCard");

    const auto& professions = loadJson::professionPassiveAll.allProfession;
    if (professions.empty()) c.problem("professionPassive.allProfession", "empty");
    for (size_t i = 0; i < professions.size(); ++i) {
        const auto& p = professions[i];
        std::string where = at("professionPassive.allProfession", i, p.name);
        c.needLength(where, p.expLv, 9, "expLv");
        // Counts the spells of this profession with unlock at most 1, by quality. Three common and
        // one rare pass, two common and no rare are reported, and a legendary spell counts for
        // neither side.
        int commons = 0, rares = 0;
        for (const auto& card : loadJson::cardAll.allCard) {
            if (!(card.profession == p.name.str()) || !(card.type == "法术") || card.unlock > 1) continue;
            if (card.quality == "普通") ++commons;
            else if (card.quality == "稀有") ++rares;
        }
        if (commons < 2 || rares < 1)
            c.problem(where, "the starting deck needs 2 common and 1 rare spell at level 1; found " +
                                 std::to_string(commons) + " and " + std::to_string(rares));
    }
    const auto& builds = loadJson::professionPassiveAll.allProfessionPassive;
    for (size_t i = 0; i < builds.size(); ++i)
        c.needRow(at("professionPassive.allProfessionPassive", i, builds[i].name), professions, builds[i].profession,
                  "professionPassive.allProfession");

    const auto& enchantments = loadJson::enchantmentAll.allEnchantment;
    // The empty test comes first, so entry 0 is read only when it exists.
    if (enchantments.empty() || !(enchantments[0].name == "开槽器"))
        c.problem("enchantment.allEnchantment", "row 0 must be the slot opener \"开槽器\"");

    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    if (difficulties.empty()) c.problem("difficulty.allDifficulty", "empty");
    for (size_t i = 0; i < difficulties.size(); ++i)
        if (!difficulties[i].damage.empty())
            c.needRow(at("difficulty.allDifficulty", i, difficulties[i].name), loadJson::passiveAll.allPassive,
                      difficulties[i].damage, "passive.allPassive");
}

// Two options of one cell that pre-roll into the same list of the step would both show the
// later roll.
void lintSharedLists(checker& c, const std::string& where, const optText& cell) {
    // The set lives for one cell, so two different cells may fill the same list. With three
    // options filling one list, the first is recorded and the other two are each reported.
    std::set<std::string> filled;
    for (const auto& name : textHelper::splitList(cell)) {
        auto award = findRow(loadJson::levelAll.allAward, name);
        // A name without a row is skipped because lintLevels has just reported it through
        // needRows.
        if (!award) continue;
        std::string list = awardAfterBattleClass::filledList(*award);
        // An award that fills no list gives an empty text. Without this skip, two such awards
        // would look like a clash.
        if (list.empty()) continue;
        if (!filled.insert(list).second)
            c.problem(where, "cell \"" + cell.str() + "\": its options both fill " + list + ", so one offer is lost");
    }
}

void lintLevels(checker& c) {
    const auto& levels = loadJson::levelAll.allLevel;
    // A wrong row count is reported and the rows that exist are checked all the same.
    if (levels.size() != 11)
        c.problem("level.allLevel", "holds " + std::to_string(levels.size()) + " rows, not 11 (row 0 and ten boss rows)");
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& row = levels[i];
        std::string where = "level.allLevel[" + std::to_string(i) + "]";
        c.needLength(where, row.awardList, 5, "awardList");
        for (const auto& cell : row.awardList) {
            c.needRows(where, loadJson::levelAll.allAward, cell, "level.allAward");
            lintSharedLists(c, where, cell);
        }
        // Row 0 has its award cells checked like the others but needs no boss.
        if (i == 0) continue;
        if (row.monster.empty()) c.problem(where, "names no boss");
        else c.needRows(where, loadJson::monsterAll.allBoss, row.monster, "monster.allBoss");
    }
}

void lintParams(checker& c) {
    // The array size has to match the number of names. With a size too large, the rest would be
    // empty names that are looked up as parameters too.
    static const std::array<std::string_view, 16> numbers = {
        "初始金钱",   "回血奖励",   "金钱奖励",   "删牌价格增长", "商品刷新价格", "开槽器价格",
        "普通附魔价格", "稀有附魔价格", "普通属性价格", "稀有属性价格", "稀有卡牌价格", "传说卡牌价格",
        "宝物价格",   "金怪奖励",   "首领留牌数",   "跳过奖励"};
    for (auto name : numbers) {
        auto value = loadJson::paramText(name);
        std::string where = "param \"" + std::string(name) + "\"";
        if (!value) c.problem(where, "is missing");
        else if (!textHelper::isInt(*value)) c.problem(where, "value \"" + *value + "\" is not a whole number");
    }
    if (auto weights = loadJson::paramText("卡牌品质概率")) {
        auto parts = textHelper::splitList(*weights);
        // The count is tested before the parts: "70，25，5" passes, while "70，30" fails by count and
        // "70，x，5" by its second part.
        if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), textHelper::isInt))
            c.problem("param \"卡牌品质概率\"", "value \"" + *weights + "\" is not three whole numbers");
    } else {
        c.problem("param \"卡牌品质概率\"", "is missing");
    }
    if (auto deck = loadJson::paramText("玩家战斗教学牌组")) {
        // A parameter that is there but empty gets its own message, since needRows would accept
        // the empty list.
        if (deck->empty()) c.problem("param \"玩家战斗教学牌组\"", "names no card");
        else c.needRows("param \"玩家战斗教学牌组\"", loadJson::cardAll.allCard, optText(*deck), "card.allCard");
    } else {
        c.problem("param \"玩家战斗教学牌组\"", "is missing");
    }
}

void lintAchievements(checker& c) {
    const auto& rows = loadJson::achievementAll.allAchievement;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        std::string where = at("achievement.allAchievement", i, row.name);
        c.needLength(where, row.paramList, 3, "paramList");
        // These words repeat the event names that are counted elsewhere, so a newly counted type
        // has to be added here or its rows are reported.
        if (!oneOf(row.type, {"玩家造成伤害", "通关", "击败首领", "出牌", "删牌", "精通卡牌", "加buff", "随机事件",
                              "勇者护甲", "加能量", "玩家回复生命", "勇者属性"}))
            c.problem(where, "type \"" + row.type.str() + "\" is counted by no event");
        // An empty clearType is allowed; a filled one must be one of the three words.
        if (!row.clearType.empty() && !oneOf(row.clearType, {"战斗开始", "勇者回合结束", "造成伤害后"}))
            c.problem(where, "clearType \"" + row.clearType.str() + "\" is raised by nothing");
    }
}

// The text member `name` of a row, or nothing.
struct textFinder {
    std::string_view want;
    // Points into the visited row, so it is valid only while that row stays in place.
    const optText* found = nullptr;
    template <class T>
    void field(const char* name, T& member) {
        // The type test has to be constexpr: for a member of another type the assignment to found
        // would not compile.
        if constexpr (std::is_same_v<T, optText>)
            if (want == name) found = &member;
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

// Gives null when the row type has no text member of that name; a member of another type or a
// property counts as absent. The row is not const because it is passed to visit.
template <class Row>
const optText* textOf(Row& row, std::string_view name) {
    textFinder f{name};
    row.visit(f);
    return f.found;
}

// Visits a holder's lists and checks each path column against its folder.
struct pictureLinter {
    std::string_view table;
    checker& c;

    template <class T>
    void field(const char* listName, T& member) {
        // visit hands over each member of the holder, so anything that is not a container is
        // filtered out at compile time, and after it containers whose elements have no fields to
        // visit.
        if constexpr (requires { member.begin(); typename T::value_type; }) {
            using Row = typename T::value_type;
            if constexpr (visitable<Row>) {
                for (const auto& column : pictureColumns())
                    if (column.table == table && column.list == listName) check(column, listName, member);
            }
        }
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}

    template <class Row>
    void check(const pictureColumn& column, const char* listName, std::vector<Row>& rows) {
        // A default-constructed row supplies the column's default text, which pictureProblem needs
        // beside the actual value.
        Row fresh{};
        const optText* rowDefault = textOf(fresh, column.field);
        // A column whose field this row type lacks is left out. Past this point the same field
        // exists in each row of the list, which is why value is dereferenced without a test.
        if (!rowDefault) return;
        for (size_t i = 0; i < rows.size(); ++i) {
            const optText* value = textOf(rows[i], column.field);
            // The folder can depend on the row's type column; a row type without one asks for the
            // folder of an empty type.
            const optText* type = textOf(rows[i], "type");
            const optText* name = textOf(rows[i], "name");
            std::string why = pictureProblem(column, column.folderFor(type ? type->str() : ""), *value, *rowDefault);
            if (why.empty()) continue;
            std::string where = std::string(table) + "." + listName + "[" + std::to_string(i) + "]";
            if (name) where += " \"" + name->str() + "\"";
            c.problem(where, std::string(column.field) + " " + why);
        }
    }
};

// The table text has to equal the one used in pictureColumns. With a name that matches no column,
// the holder is visited but nothing is compared.
template <class Holder>
void lintPicturesOf(checker& c, std::string_view table, Holder& holder) {
    pictureLinter l{table, c};
    holder.visit(l);
}

// Every path column carries its folder, so the table converts to a workbook and back unchanged.
void lintPictures(checker& c) {
    lintPicturesOf(c, "card", loadJson::cardAll);
    lintPicturesOf(c, "action", loadJson::actionAll);
    lintPicturesOf(c, "passive", loadJson::passiveAll);
    lintPicturesOf(c, "monster", loadJson::monsterAll);
    lintPicturesOf(c, "treasure", loadJson::treasureAll);
    lintPicturesOf(c, "professionPassive", loadJson::professionPassiveAll);
    lintPicturesOf(c, "level", loadJson::levelAll);
    lintPicturesOf(c, "hero", loadJson::heroAll);
    lintPicturesOf(c, "enchantment", loadJson::enchantmentAll);
    lintPicturesOf(c, "buff", loadJson::buffAll);
    lintPicturesOf(c, "attrShop", loadJson::attrShopAll);
    lintPicturesOf(c, "difficulty", loadJson::difficultyAll);
    lintPicturesOf(c, "param", loadJson::paramAll);
    lintPicturesOf(c, "tutorial", loadJson::tutorialAll);
    lintPicturesOf(c, "achievement", loadJson::achievementAll);
}

}  // namespace

// The type argument supplies the expected lists and the text names the resource under json/, so
// the two must belong together. A new table needs a line here and one in lintPictures.
void contentLinter::lintForm(std::vector<std::string>& problems) {
    lintTableForm<cardExcel>("card", problems);
    lintTableForm<actionExcel>("action", problems);
    lintTableForm<passiveExcel>("passive", problems);
    lintTableForm<monsterExcel>("monster", problems);
    lintTableForm<treasureExcel>("treasure", problems);
    lintTableForm<professionPassiveExcel>("professionPassive", problems);
    lintTableForm<levelExcel>("level", problems);
    lintTableForm<heroExcel>("hero", problems);
    lintTableForm<enchantmentExcel>("enchantment", problems);
    lintTableForm<buffExcel>("buff", problems);
    lintTableForm<attrShopExcel>("attrShop", problems);
    lintTableForm<difficultyExcel>("difficulty", problems);
    lintTableForm<paramExcel>("param", problems);
    lintTableForm<tutorialExcel>("tutorial", problems);
    lintTableForm<achievementExcel>("achievement", problems);
}

// problems is appended to and not cleared, so it can already hold the lines of lintForm. The calls
// may come in another order without changing what is found, only the order of the lines. report is
// passed on to contentUsage alone, null included.
void contentLinter::lint(std::vector<std::string>& problems, std::vector<std::string>* report) {
    checker c(problems);
    lintCards(c);
    lintPassivesAndBuffs(c);
    lintMonsters(c);
    lintRunTables(c);
    lintLevels(c);
    lintParams(c);
    lintAchievements(c);
    lintPictures(c);
    contentRules::lint(problems);
    contentPools::lint(problems);
    contentRanges::lint(problems);
    contentTutorial::lint(problems);
    contentUsage::lint(problems, report);
}

}  // namespace game
