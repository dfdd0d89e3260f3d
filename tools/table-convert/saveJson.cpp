/*
 * Converts game tables in both directions, with one set of templates serving all the holders.
 * Import reads each workbook into its holder sheet by sheet and renders the holder as JSON text;
 * export loads JSON into a holder, builds workbook bytes, reads them back and compares field by
 * field. Lists and sheets are paired purely by position, so the order of a holder's visit must
 * match the order of the sheets in its rules. Both directions share the static holders, empty them
 * first, and keep finished output in memory until the report is free of errors.
 */
#include "tools/table-convert/saveJson.h"

#include <algorithm>

#include "engine/io/DataFolder.h"
#include "game/data/fieldReader.h"
#include "game/data/jsonTokens.h"
#include "tools/table-convert/tableJson.h"

namespace tableconvert {

namespace detail {

// The result points into `rules.columns`, so it lives only as long as the rules do. Null is a
// normal answer: the column planner then takes the kind from the field's C++ type, the key from
// its name, and numbers array entries from 1.
const columnRule* findRule(const sheetRules& rules, std::string_view field) {
    for (const auto& r : rules.columns)
        if (r.field == field) return &r;
    return nullptr;
}

}  // namespace detail

// These captions go into row 1, which the sheet reader skips, so their wording has no effect on
// conversion. They must still agree with what applyCell does with an empty cell.
std::string kindCaption(const plannedColumn& c) {
    switch (c.kind) {
        case columnKind::integer:
            // Tested first because emptyValue is not applied when the field keeps its value.
            // Without it, an emptyValue of -1 gives "integer (empty: -1)".
            if (c.keepOnEmpty) return "integer (empty: unchanged)";
            return "integer (empty: " + std::to_string(c.emptyValue) + ")";
        case columnKind::boolean: return "true or false";
        case columnKind::textUnlessEmpty: return "text (empty: unchanged)";
        // Dereferences `c.picture`, which the planner fills in when it finds a picture column for
        // the field.
        case columnKind::picture: {
            std::string caption = "path under " + std::string(c.picture->folder);
            if (!c.picture->minionFolder.empty())
                caption += " (minion cards: " + std::string(c.picture->minionFolder) + ")";
            // With `always` set, an empty cell still yields the bare folder, so "none" would be a
            // wrong promise there.
            if (!c.picture->always) caption += ", empty for none";
            return caption;
        }
        default: return "text";
    }
}

namespace {

// Calls `fn(table, holder)` for the fifteen holders of saveJson in conversion order.
template <class Fn>
void forEachTable(Fn&& fn) {
    // The name picks both the workbook rules and the JSON file name, so it must match them
    // exactly. `fn` has to be generic, since each holder has its own type. This order is also the
    // order of report lines and file writes.
    fn("card", saveJson::cardAll);
    fn("action", saveJson::actionAll);
    fn("passive", saveJson::passiveAll);
    fn("monster", saveJson::monsterAll);
    fn("treasure", saveJson::treasureAll);
    fn("professionPassive", saveJson::professionPassiveAll);
    fn("level", saveJson::levelAll);
    fn("hero", saveJson::heroAll);
    fn("enchantment", saveJson::enchantmentAll);
    fn("buff", saveJson::buffAll);
    fn("attrShop", saveJson::attrShopAll);
    fn("difficulty", saveJson::difficultyAll);
    fn("param", saveJson::paramAll);
    fn("tutorial", saveJson::tutorialAll);
    fn("achievement", saveJson::achievementAll);
}

// Visits a holder's lists with their position, which pairs each with its sheet.
template <class Fn>
struct listVisitor {
    Fn fn;
    // Advances on lists only; properties do not count, which keeps the position equal to the index
    // in `rules.sheets`.
    size_t index = 0;
    template <class T>
    void field(const char* name, T& list) {
        fn(index++, name, list);
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};
template <class Holder, class Fn>
void forEachList(Holder& holder, Fn fn) {
    // The callback is copied into the visitor, so callers return results through variables
    // captured by reference.
    listVisitor<Fn> v{fn};
    holder.visit(v);
}

// Appends to the holder's lists without emptying them. After a false return, the lists read before
// the failing sheet stay filled, so the holder must not be used as a complete table.
template <class Holder>
bool readWorkbookInto(Holder& holder, const workbookRules& rules, std::string_view bytes, conversionReport& report) {
    const std::string name(rules.workbook);
    workbookReader reader;
    std::string error;
    if (!reader.open(bytes, error)) {
        report.errors.push_back(name + ": " + error);
        return false;
    }
    bool ok = true;
    forEachList(holder, [&](size_t i, const char* listName, auto& list) {
        using Row = typename std::decay_t<decltype(list)>::value_type;
        // A visit cannot be broken off, so after a failure the remaining lists are passed over
        // here. A list beyond the last sheet rule is left as it was.
        if (!ok || i >= rules.sheets.size()) return;
        const sheetRules& sheetRule = rules.sheets[i];
        sheetData sheet;
        if (!reader.readSheet(sheetRule.sheet, sheet, error)) {
            report.errors.push_back(name + ": " + error);
            ok = false;
            return;
        }
        // The plan depends on the row type as well as the sheet rule, so it is made separately for
        // each list. Bad cells only add warnings and leave `ok` true.
        readSheetRows(sheet, list, planColumns<Row>(listName, sheetRule), rules.workbook, sheetRule.sheet, report);
    });
    return ok;
}

template <class Holder>
bool readExcelFile(Holder& holder, std::string_view table, const fs::path& excelDir, conversionReport& report) {
    const workbookRules& rules = rulesFor(table);
    fs::path path = excelDir / fs::path(std::string(rules.workbook));
    // Stored before the read, so the holder carries the path even when the workbook is missing.
    holder.setFilePath(path.string());
    auto bytes = engine::readFile(path);
    if (!bytes) {
        report.errors.push_back(std::string(rules.workbook) + ": missing (" + path.string() + ")");
        return false;
    }
    return readWorkbookInto(holder, rules, *bytes, report);
}

// Each field of a row as JSON text, with what a refusal line needs to explain a difference.
struct fieldView {
    std::string name;
    std::string json;
    // Points into the visited row, so a view must not outlive that row or a change to the list
    // holding it.
    const game::optText* text = nullptr;  // text fields
    size_t entries = 0;                   // array fields
    bool array = false;
};
struct fieldCollector {
    std::vector<fieldView>& out;
    template <class T>
    void field(const char* name, T& value) {
        fieldView f{name, {}};
        // As JSON text, fields of different types can be compared with one string comparison.
        tableValueWriter(f.json).write(value);
        if constexpr (std::is_same_v<T, game::optText>) f.text = &value;
        // optText is excluded by name so that it counts as text even if it offers string-like
        // members; other types with a size and a value_type count as arrays.
        if constexpr (requires { value.size(); typename T::value_type; } && !std::is_same_v<T, game::optText>) {
            f.array = true;
            f.entries = value.size();
        }
        out.push_back(std::move(f));
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

// Entries follow the visit order, so two views of the same row type line up index by index;
// workbookOf relies on that.
template <class Row>
std::vector<fieldView> viewOf(Row& row) {
    std::vector<fieldView> out;
    fieldCollector c{out};
    row.visit(c);
    return out;
}

// The leading space lets the result be appended straight after "]"; a row without a text field
// "name" adds nothing.
template <class Row>
std::string rowName(Row& row) {
    for (const auto& f : viewOf(row))
        if (f.name == "name" && f.text) return " \"" + f.text->str() + "\"";
    return {};
}

// Why field `was` of a row comes back from the workbook as `back`.
template <class Row>
std::string refusal(Row& row, std::string_view list, const fieldView& was, const fieldView& back) {
    // The entry count of a row read back is fixed by its default-constructed form. If that has 2
    // entries and the JSON row has 3, the line says it holds 3 and the workbook row holds 2.
    if (was.array && was.entries != back.entries)
        return "holds " + std::to_string(was.entries) + " entries; its workbook row holds " +
               std::to_string(back.entries);
    if (const auto* picture = game::findPictureColumn(list, was.name)) {
        // The field's value in a default row, which is what an empty cell leaves behind unless the
        // picture is `always`. It is returned by value because `blank` ends with the lambda.
        game::optText fresh = [&] {
            Row blank{};
            for (const auto& f : viewOf(blank))
                if (f.name == was.name && f.text) return *f.text;
            return game::optText();
        }();
        std::string why = game::pictureProblem(*picture, picture->folderFor(detail::typeOf(row)), *was.text, fresh);
        // An empty answer means the picture rules do not explain the difference, so the more
        // general reasons below are tried.
        if (!why.empty()) return why;
    }
    if (was.text && was.text->isNull()) return "is null: a workbook cell gives text";
    return was.json + " comes back from a workbook as " + back.json;
}

template <class Holder>
bool workbookOf(Holder& holder, std::string_view table, std::string& bytes, conversionReport& report) {
    const workbookRules& rules = rulesFor(table);
    // The report gathers errors from several tables, so success here means that this call added
    // none.
    size_t before = report.errors.size();
    std::vector<sheetOut> sheets;
    forEachList(holder, [&](size_t i, const char* listName, auto& list) {
        using Row = typename std::decay_t<decltype(list)>::value_type;
        // Unlike the import, this indexes without a range test, so the rules need a sheet for
        // every list of the holder.
        const sheetRules& sheetRule = rules.sheets[i];
        auto plan = planColumns<Row>(listName, sheetRule);
        sheetOut sheet{std::string(sheetRule.sheet), {}};
        std::vector<cellOut> keys, kinds;
        for (const auto& c : plan) {
            keys.push_back({c.key});
            kinds.push_back({kindCaption(c)});
        }
        // Keys become row 0 and captions row 1, so `list[r]` lands in sheet row r + 2: the first
        // record starts at cell A3.
        sheet.rows.push_back(std::move(keys));
        sheet.rows.push_back(std::move(kinds));
        for (size_t r = 0; r < list.size(); ++r) {
            std::vector<cellOut> cells;
            // Integers and booleans always give text, so a row with a plain field of either type
            // never counts as empty.
            bool any = false;
            for (const auto& c : plan) {
                cells.push_back(cellOf(list[r], c));
                any = any || !cells.back().text.empty();
            }
            if (!any)
                report.errors.push_back(std::string(table) + "." + listName + "[" + std::to_string(r) +
                                        "]: every cell would be empty, and a workbook skips such a row");
            sheet.rows.push_back(std::move(cells));
        }
        sheets.push_back(std::move(sheet));
    });
    std::string error;
    if (!writeWorkbook(sheets, bytes, error)) {
        report.errors.push_back(std::string(rules.workbook) + ": " + error);
        return false;
    }
    // Convert back in memory: every field must come back as it was.
    Holder back;
    // A separate report lets read-back errors be prefixed with the table name, and keeps read-back
    // warnings out of the caller's report.
    conversionReport inner;
    if (!readWorkbookInto(back, rules, bytes, inner)) {
        for (auto& e : inner.errors) report.errors.push_back(std::string(table) + ": the export does not read back: " + e);
        return false;
    }
    forEachList(holder, [&](size_t i, const char* listName, auto& list) {
        size_t j = 0;
        forEachList(back, [&](size_t k, const char*, auto& backList) {
            // The inner visit meets every list of `back`. The type test keeps only lists of the
            // same row type, and `k != i` then tells apart two lists that share one.
            if constexpr (std::is_same_v<std::decay_t<decltype(list)>, std::decay_t<decltype(backList)>>) {
                // Rows are paired by index, which means nothing when the counts differ. All-empty
                // rows, which shorten the list read back, have already been reported above.
                if (k != i || list.size() != backList.size()) return;
                for (j = 0; j < list.size(); ++j) {
                    auto was = viewOf(list[j]);
                    auto got = viewOf(backList[j]);
                    for (size_t f = 0; f < was.size(); ++f) {
                        if (was[f].json == got[f].json) continue;
                        report.errors.push_back(std::string(table) + "." + listName + "[" + std::to_string(j) + "]" +
                                                rowName(list[j]) + ": " + was[f].name + " " +
                                                refusal(list[j], listName, was[f], got[f]));
                    }
                }
            }
        });
    });
    return report.errors.size() == before;
}

// Loads one JSON table file into `holder`; problems (a missing file, broken JSON, a value of the
// wrong type, a key that names no field) are refusals, since the workbook would lose them.
template <class Holder>
bool loadTable(Holder& holder, std::string_view table, const fs::path& jsonDir, conversionReport& report) {
    fs::path path = jsonDir / (std::string(table) + ".json");
    auto text = engine::readFile(path);
    const std::string where = "table \"" + std::string(table) + "\"";
    if (!text) {
        report.errors.push_back(where + ": missing (" + path.string() + ")");
        return false;
    }
    game::jsonTokens tokens;
    std::string error;
    if (!tokens.parse(*text, error)) {
        report.errors.push_back(where + ": not valid JSON: " + error);
        return false;
    }
    game::fieldReader reader(tokens, true);
    reader.readRoot(holder);
    // Every problem is copied, so one run shows all that the reader found in the table.
    for (const auto& p : reader.problems) report.errors.push_back(where + ": " + p);
    return reader.problems.empty();
}

}  // namespace

// Each overload ties a holder type to its table name. The names must be those used in
// forEachTable, or a table would be read by one set of rules and exported by another.
bool readExcel(game::cardExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "card", d, r); }
bool readExcel(game::actionExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "action", d, r); }
bool readExcel(game::passiveExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "passive", d, r); }
bool readExcel(game::monsterExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "monster", d, r); }
bool readExcel(game::treasureExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "treasure", d, r); }
bool readExcel(game::professionPassiveExcel& h, const fs::path& d, conversionReport& r) {
    return readExcelFile(h, "professionPassive", d, r);
}
bool readExcel(game::levelExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "level", d, r); }
bool readExcel(game::heroExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "hero", d, r); }
bool readExcel(game::enchantmentExcel& h, const fs::path& d, conversionReport& r) {
    return readExcelFile(h, "enchantment", d, r);
}
bool readExcel(game::buffExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "buff", d, r); }
bool readExcel(game::attrShopExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "attrShop", d, r); }
bool readExcel(game::difficultyExcel& h, const fs::path& d, conversionReport& r) {
    return readExcelFile(h, "difficulty", d, r);
}
bool readExcel(game::paramExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "param", d, r); }
bool readExcel(game::tutorialExcel& h, const fs::path& d, conversionReport& r) { return readExcelFile(h, "tutorial", d, r); }
bool readExcel(game::achievementExcel& h, const fs::path& d, conversionReport& r) {
    return readExcelFile(h, "achievement", d, r);
}

void saveJson::clear() {
    // Needed before each run because the readers append: a second conversion would otherwise hold
    // every row twice.
    forEachTable([](std::string_view, auto& holder) { holder = std::decay_t<decltype(holder)>{}; });
}

bool saveJson::saveAsJson(const fs::path& excelDir, const fs::path& jsonDir, conversionReport& report) {
    clear();
    std::vector<std::pair<fs::path, std::string>> files;
    forEachTable([&](std::string_view table, auto& holder) {
        // A failed table does not stop the loop, so one run reports the problems of all workbooks.
        if (readExcel(holder, excelDir, report))
            files.emplace_back(jsonDir / (std::string(table) + ".json"), tableJson(holder));
    });
    // Tests the whole report, so errors the caller left in it also prevent writing.
    if (!report.errors.empty()) return false;
    std::error_code ec;
    // The error_code form does not throw; a file that cannot be written is reported in the loop
    // below.
    fs::create_directories(jsonDir, ec);
    for (const auto& [path, text] : files) {
        // Skipping identical text leaves the file's modification time alone.
        if (auto old = engine::readFile(path); old && *old == text) continue;
        std::string error;
        // Each file is replaced atomically, but not the set as a whole: after a failed write the
        // loop goes on, and files already written stay.
        if (!engine::writeFileAtomic(path, text, &error)) report.errors.push_back(path.string() + ": " + error);
    }
    return report.errors.empty();
}

bool saveJson::exportExcel(const fs::path& jsonDir, const fs::path& excelDir, conversionReport& report) {
    clear();
    std::vector<std::pair<fs::path, std::string>> files;
    forEachTable([&](std::string_view table, auto& holder) {
        // A table that fails to load is not exported, but the loop continues so that the other
        // tables are checked too.
        if (!loadTable(holder, table, jsonDir, report)) return;
        std::string bytes;
        if (workbookOf(holder, table, bytes, report))
            files.emplace_back(excelDir / fs::path(std::string(rulesFor(table).workbook)), std::move(bytes));
    });
    if (!report.errors.empty()) return false;
    std::error_code ec;
    fs::create_directories(excelDir, ec);
    // Workbooks are written without comparing them with the files already there, so a successful
    // export replaces each one.
    for (const auto& [path, bytes] : files) {
        std::string error;
        if (!engine::writeFileAtomic(path, bytes, &error)) report.errors.push_back(path.string() + ": " + error);
    }
    return report.errors.empty();
}

}  // namespace tableconvert
