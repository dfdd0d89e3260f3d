/*
 * Holds the loaded content tables against a list of allowed ranges and reports rows that a lookup
 * by name would never reach. lint passes the table holders to checkTable, whose listWalker picks
 * out the lists and hands them to a rangeWalker. That one descends through each row's visit,
 * growing a dotted column name until it meets a number, which check looks up in ranges(). Repeated
 * names and numeric parameters read as text have loops of their own. The passes share one problems
 * vector, so their order decides only the order of the lines, but the loadJson tables must be
 * filled first.
 */
#include "game/data/contentRanges.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "game/data/fieldVisit.h"
#include "game/data/loadJson.h"
#include "game/data/optText.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Walks every numeric member of a table, row by row, checking it against its column's range.
class rangeWalker {
public:
    rangeWalker(std::vector<std::string>& problems, std::string column)
        : problems_(problems), column_(std::move(column)) {}

    template <class T>
    void field(const char* name, T& member) {
        enter(name, member);
    }
    // A member behind accessors is read into a local and checked like a plain field; the setter
    // goes unused because nothing is written back.
    template <class T, class G, class S>
    void property(const char* name, G get, S) {
        T value = get();
        enter(name, value);
    }

    // A list of rows: each row is checked under the list's column name, its place in the text.
    template <class Row>
    void rows(const char* list, std::vector<Row>& rowsOf) {
        for (size_t i = 0; i < rowsOf.size(); ++i) {
            rangeWalker inner(problems_, column_ + "." + list);
            inner.where_ = column_ + "." + list + "[" + std::to_string(i) + "]" + rowName(rowsOf[i]);
            rowsOf[i].visit(inner);
        }
    }

private:
    // Gives the quoted name with a leading space, ready to follow the row's index, or nothing for
    // row types without a name member. The test is settled at compile time, so both kinds of row
    // compile.
    template <class Row>
    static std::string rowName(const Row& row) {
        if constexpr (requires { row.name; }) return " \"" + std::string(std::string_view(row.name)) + "\"";
        return {};
    }

    // Descends one level. The longer column name goes to a fresh walker, so the sibling visited
    // next still starts from the parent's name. The type of the member then picks the value()
    // overload.
    template <class T>
    void enter(const char* name, T& member) {
        rangeWalker inner(problems_, column_ + "." + name);
        inner.where_ = where_;
        inner.value(member);
    }

    void value(int32_t v) { check(v); }
    // The elements share the list's one range; a message names the row and column but not the
    // position in the list.
    void value(std::vector<int32_t>& list) {
        for (int32_t v : list) check(v);
    }
    // Nested rows are visited under the column of their list, without an index: field f of a list
    // g in level.allLevel is looked up as level.allLevel.g.f. Elements that cannot be visited are
    // passed over.
    template <class T>
    void value(std::vector<T>& list) {
        if constexpr (visitable<T>)
            for (auto& row : list) row.visit(*this);
    }
    // An empty optional has no number to check; a filled one goes through value() again so that
    // its content picks its own overload. The shared_ptr overload below treats null the same way.
    template <class T>
    void value(std::optional<T>& v) {
        if (v) value(*v);
    }
    template <class T>
    void value(std::shared_ptr<T>& v) {
        if (v) value(*v);
    }
    // Takes whatever the other overloads do not: nested structures are descended into, the rest is
    // ignored. A bool or a float also lands here, since an exact template match beats a conversion
    // to int32_t, so only int32_t values are ever range-checked.
    template <class T>
    void value(T& v) {
        if constexpr (visitable<T>) v.visit(*this);
    }

    // Both limits are inclusive. With card.allCard.energy at -10..0, an energy of 3 in row 4 gives
    // the row's place followed by "energy 3 is outside -10..0"; only the last part of the column
    // name is printed.
    void check(int32_t v) {
        for (const auto& r : contentRanges::ranges()) {
            if (column_ != r.column) continue;
            if (v < r.min || v > r.max)
                problems_.push_back(where_ + ": " + column_.substr(column_.rfind('.') + 1) + " " + std::to_string(v) +
                                    " is outside " + std::to_string(r.min) + ".." + std::to_string(r.max));
            return;
        }
        // Reached when no range names the column, so a new int32_t field needs an entry in
        // ranges(). The line is repeated for each value met, and a table without rows brings none.
        problems_.push_back(where_ + ": the numeric column " + column_ + " has no stated range");
    }

    std::vector<std::string>& problems_;
    // Path without row numbers, such as card.allCard.energy; it must match a range's column text
    // exactly.
    std::string column_;
    // The place printed in messages, set once per row in rows() and copied downwards, so nested
    // fields report the outer row.
    std::string where_;
};

// Collects the lists of a holder with their names.
struct listWalker {
    std::vector<std::string>& problems;
    const char* table;
    template <class T>
    void field(const char* name, std::vector<T>& list) {
        rangeWalker(problems, table).rows(name, list);
    }
    // Overload resolution prefers the vector version above, so this one receives only the holder's
    // members that are not lists, and skips them.
    template <class T>
    void field(const char*, T&) {}
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

// The table text becomes the first part of the column names, so it has to agree with the prefix
// used in ranges(); otherwise the numbers of that table are reported as having no stated range.
template <class Holder>
void checkTable(const char* table, Holder& holder, std::vector<std::string>& problems) {
    listWalker w{problems, table};
    holder.visit(w);
}

// The names later rows share with an earlier one; lookups take the first, so the later rows are
// never found.
template <class Row>
void checkNames(const char* list, const std::vector<Row>& rows, std::vector<std::string>& problems) {
    // The keys are views into the rows' names, not copies, so the rows must stay unchanged while
    // the map lives.
    std::map<std::string_view, size_t> first;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string_view name(rows[i].name);
        // emplace leaves an existing entry alone, so each repeat is measured against the first
        // row: with one name in rows 2, 5 and 7, rows 5 and 7 are reported and both point to row
        // 2.
        auto [it, fresh] = first.emplace(name, i);
        if (!fresh)
            problems.push_back(std::string(list) + "[" + std::to_string(i) + "] \"" + std::string(name) +
                               "\": the name of row " + std::to_string(it->second) +
                               " again; lookups take the first, so this row is never used");
    }
}

// The four parameters run set-up reads with the last row of a name counting: earlier rows of
// them are the ones never used.
void checkLastWinsParams(std::vector<std::string>& problems) {
    const auto& rows = loadJson::paramAll.allParam;
    for (std::string_view name : {"回血奖励", "金钱奖励", "删牌价格增长", "商品刷新价格"}) {
        int last = -1;
        // Walks backwards so that the first match is the row that counts. With a name in rows 3, 9
        // and 12, last becomes 12, then 9 and 3 are reported. checkNames would blame the later
        // rows instead.
        for (size_t i = rows.size(); i-- > 0;)
            if (rows[i].name == name) {
                if (last < 0) last = static_cast<int>(i);
                else
                    problems.push_back("param.allParam[" + std::to_string(i) + "] \"" + std::string(name) +
                                       "\": row " + std::to_string(last) +
                                       " of the same name overrides it, so this row is never used");
            }
    }
}

// Parameters are read as text, so they are converted here and held to limits of their own instead
// of entries in ranges().
void checkNumericParams(std::vector<std::string>& problems) {
    struct param {
        const char* name;
        int32_t min, max;
    };
    static const param params[] = {
        {"初始金钱", 0, 1000000},      {"回血奖励", 0, 100000},       {"金钱奖励", 0, 1000000},
        {"删牌价格增长", 0, 1000000},  {"商品刷新价格", 0, 1000000},  {"开槽器价格", 0, 1000000},
        {"普通附魔价格", 0, 1000000},  {"稀有附魔价格", 0, 1000000},  {"普通属性价格", 0, 1000000},
        {"稀有属性价格", 0, 1000000},  {"稀有卡牌价格", 0, 1000000},  {"传说卡牌价格", 0, 1000000},
        {"宝物价格", 0, 1000000},      {"金怪奖励", 0, 1000000},      {"首领留牌数", 0, 100},
        {"跳过奖励", 0, 1000000}};
    for (const auto& p : params) {
        auto text = loadJson::paramText(p.name);
        // A missing parameter or one that is not an integer is skipped before toInt runs.
        if (!text || !textHelper::isInt(*text)) continue;  // the linter's own rule reports those
        int32_t v = textHelper::toInt(*text);
        if (v < p.min || v > p.max)
            problems.push_back("param \"" + std::string(p.name) + "\": value " + std::to_string(v) + " is outside " +
                               std::to_string(p.min) + ".." + std::to_string(p.max));
    }
}

}  // namespace

// Built once on first use and handed out by reference. The order carries no meaning, because check
// compares whole column names. The -1 allowed for action.allAction.duration leaves room for the
// negative duration that contentRules demands of record-editing actions.
const std::vector<contentRanges::range>& contentRanges::ranges() {
    static const std::vector<range> list = {
        {"achievement.allAchievement.count", 1, 1000000},
        {"action.allAction.duration", -1, 600},
        {"attrShop.allAttrShop.value", -1000, 1000},
        {"buff.allBuff.attrValue", -1000, 1000},
        {"buff.allBuff.endValue", 0, 1000},
        {"buff.allBuff.priority", -1000, 1000},
        {"card.allCard.energy", -10, 0},
        {"card.allCard.unlock", -1, 100},
        {"card.allCard.initialDeck", 0, 10},
        {"card.allCard.priority", -1000, 1000},
        {"card.allMagic.returnToHand", 0, 100},
        {"difficulty.allDifficulty.index", 0, 100},
        {"difficulty.allDifficulty.gold", 0, 100000},
        {"difficulty.allDifficulty.exp", 0, 1000},
        {"difficulty.allDifficulty.bossHP", -100, 1000},
        {"difficulty.allDifficulty.bossATK", -100, 1000},
        {"difficulty.allDifficulty.monsterHP", -100, 1000},
        {"difficulty.allDifficulty.monsterATK", -100, 1000},
        {"difficulty.allDifficulty.drawCard", -10, 10},
        {"difficulty.allDifficulty.turnMP", -10, 10},
        {"hero.allHero.unlockParam", 0, 1000},
        {"level.allLevel.index", 0, 100},
        {"level.allLevel.gold", 0, 100000},
        {"level.allLevel.goldMonsterNum", 0, 100},
        {"level.allLevel.exp", 0, 100000},
        {"monster.allMonster.hp", 0, 100000},
        {"monster.allMonster.atk", 0, 10000},
        {"monster.allMonster.thorny", 0, 10000},
        {"monster.allMonster.turnHP", 0, 10000},
        {"monster.allMonster.shield", 0, 10000},
        {"monster.allMonster.atkTimes", 0, 10},
        {"monster.allMonster.sortOrder", -100, 100},
        {"monster.allBoss.mp", 0, 100},
        {"monster.allBoss.turnMP", 0, 100},
        {"monster.allBoss.startCard", 0, 20},
        {"monster.allBoss.drawCard", 0, 20},
        {"monster.allBoss.magicATK", 0, 10000},
        {"monster.allBoss.difficulty1", -1, 100},
        {"monster.allBoss.difficulty2", -1, 100},
        {"monster.allBoss.awakeTurn", 0, 1000},
        {"passive.allPassive.priority", -1000, 1000},
        {"professionPassive.allProfessionPassive.level", 1, 10},
        {"professionPassive.allProfessionPassive.unlockLevel", 0, 100},
        {"professionPassive.allProfession.unlockParam", 0, 1000},
        {"professionPassive.allProfession.expLv", 1, 1000000},
        {"treasure.allTreasure.unlock", -1, 100},
        {"tutorial.allCombatT.index", 0, 1000},
        {"tutorial.allCombatT.delay", 0, 10000},
        {"tutorial.allCombatT.contentIndex", 0, 1000},
        {"tutorial.allCombatT.contentDuration", 0, 10000},
        {"tutorial.allCombatT.roundIndex", -1, 1000},
        {"tutorial.allCombatT.tipsIndex", -1, 1000},
        {"tutorial.allImageT.index", 0, 1000},
        {"tutorial.allSuggestInfo.difficulty1", 0, 100},
        {"tutorial.allSuggestInfo.difficulty2", 0, 100},
    };
    return list;
}

void contentRanges::lint(std::vector<std::string>& problems) {
    checkTable("card", loadJson::cardAll, problems);
    checkTable("action", loadJson::actionAll, problems);
    checkTable("passive", loadJson::passiveAll, problems);
    checkTable("monster", loadJson::monsterAll, problems);
    checkTable("treasure", loadJson::treasureAll, problems);
    checkTable("professionPassive", loadJson::professionPassiveAll, problems);
    checkTable("level", loadJson::levelAll, problems);
    checkTable("hero", loadJson::heroAll, problems);
    checkTable("enchantment", loadJson::enchantmentAll, problems);
    checkTable("buff", loadJson::buffAll, problems);
    checkTable("attrShop", loadJson::attrShopAll, problems);
    checkTable("difficulty", loadJson::difficultyAll, problems);
    checkTable("param", loadJson::paramAll, problems);
    checkTable("tutorial", loadJson::tutorialAll, problems);
    checkTable("achievement", loadJson::achievementAll, problems);
    checkNumericParams(problems);

    // Every list looked up by name; the attribute goods are drawn by quality, never by name.
    checkNames("card.allCard", loadJson::cardAll.allCard, problems);
    checkNames("card.allMagic", loadJson::cardAll.allMagic, problems);
    checkNames("action.allAction", loadJson::actionAll.allAction, problems);
    checkNames("passive.allPassive", loadJson::passiveAll.allPassive, problems);
    checkNames("monster.allMonster", loadJson::monsterAll.allMonster, problems);
    checkNames("monster.allBoss", loadJson::monsterAll.allBoss, problems);
    checkNames("treasure.allTreasure", loadJson::treasureAll.allTreasure, problems);
    checkNames("professionPassive.allProfession", loadJson::professionPassiveAll.allProfession, problems);
    checkNames("hero.allHero", loadJson::heroAll.allHero, problems);
    checkNames("enchantment.allEnchantment", loadJson::enchantmentAll.allEnchantment, problems);
    checkNames("buff.allBuff", loadJson::buffAll.allBuff, problems);
    checkNames("difficulty.allDifficulty", loadJson::difficultyAll.allDifficulty, problems);
    checkNames("level.allAward", loadJson::levelAll.allAward, problems);
    checkNames("level.allRandomEvent", loadJson::levelAll.allRandomEvent, problems);
    checkNames("achievement.allAchievement", loadJson::achievementAll.allAchievement, problems);
    checkLastWinsParams(problems);
}

}  // namespace game
