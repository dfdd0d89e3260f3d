#pragma once
// The generic half of the readers: a row type's columns planned from its fields in declaration
// order and the sheet's rules; a sheet read into a list of rows (keys in row 0, row 1 left for
// the authors' captions, records from row 2); and the way back, a list of rows as sheet cells.
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/fieldVisit.h"
#include "game/data/optText.h"
#include "game/data/pictureColumns.h"
#include "game/data/textHelper.h"
#include "tools/table-convert/cellText.h"
#include "tools/table-convert/tableRules.h"
#include "tools/table-convert/workbookReader.h"
#include "tools/table-convert/workbookWriter.h"

namespace tableconvert {

// Errors stop a conversion (nothing is written); warnings are reported and the conversion goes on.
struct conversionReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// One workbook column of a row type.
struct plannedColumn {
    std::string key;
    size_t member = 0;  // position of its field in the row's visit
    int element = -1;   // entry of an array field, -1 for a plain field
    std::string_view field;
    columnKind kind = columnKind::text;
    int32_t emptyValue = 0;
    bool keepOnEmpty = false;
    const game::pictureColumn* picture = nullptr;
};

// Where a cell lies, for warning lines.
struct cellPlace {
    std::string_view workbook;
    std::string_view sheet;
    std::string cell;
    std::string line(const std::string& what) const {
        return std::string(workbook) + ": sheet \"" + std::string(sheet) + "\" cell " + cell + ": " + what;
    }
};

namespace detail {

const columnRule* findRule(const sheetRules& rules, std::string_view field);

// Reaches the field at one position of a row's visit.
template <class Fn>
struct memberAt {
    size_t index;
    Fn fn;
    size_t at = 0;
    template <class T>
    void field(const char* name, T& member) {
        if (at++ == index) fn(name, member);
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

template <class Row, class Fn>
void withMember(Row& row, size_t index, Fn fn) {
    memberAt<Fn> m{index, fn};
    row.visit(m);
}

struct typeFinder {
    std::string& out;
    template <class T>
    void field(const char* name, T& member) {
        if constexpr (std::is_same_v<T, game::optText>)
            if (std::string_view(name) == "type") out = member.str();
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

// The text member "type" of a row (the card picture depends on it); empty without one.
template <class Row>
std::string typeOf(Row& row) {
    std::string type;
    typeFinder f{type};
    row.visit(f);
    return type;
}

struct integerCell {
    bool ok;
    int32_t value;
};
inline integerCell parseInteger(std::string_view cell) {
    if (!game::textHelper::isInt(cell)) return {false, 0};
    return {true, game::textHelper::toInt(cell)};
}

struct columnPlanner {
    std::vector<plannedColumn>& plan;
    std::string_view list;
    const sheetRules& rules;
    size_t member = 0;
    template <class T>
    void field(const char* name, T& value) {
        plannedColumn c;
        c.field = name;
        c.member = member++;
        const columnRule* rule = findRule(rules, name);
        if (rule) {
            c.kind = rule->kind;
            c.emptyValue = rule->emptyValue;
            c.keepOnEmpty = rule->keepOnEmpty;
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, std::vector<int32_t>>) {
            c.kind = columnKind::integer;
        } else if constexpr (std::is_same_v<T, bool>) {
            c.kind = columnKind::boolean;
        }
        if ((c.picture = game::findPictureColumn(list, name))) c.kind = columnKind::picture;
        std::string_view key = rule && !rule->key.empty() ? rule->key : std::string_view(name);
        if constexpr (requires { value.size(); typename T::value_type; } && !std::is_same_v<T, game::optText>) {
            for (size_t e = 0; e < value.size(); ++e) {
                c.element = static_cast<int>(e);
                c.key = std::string(key) + std::to_string((rule ? rule->firstNumber : 1) + static_cast<int>(e));
                plan.push_back(c);
            }
        } else {
            c.key = std::string(key);
            plan.push_back(c);
        }
    }
    template <class T, class G, class S>
    void property(const char*, G, S) {}
};

}  // namespace detail

// The columns of `Row` in declaration order: one per field, an array field one per entry.
template <class Row>
std::vector<plannedColumn> planColumns(std::string_view list, const sheetRules& rules) {
    std::vector<plannedColumn> plan;
    Row sample{};
    detail::columnPlanner p{plan, list, rules};
    sample.visit(p);
    return plan;
}

// Sets one field of `row` from a cell by the column's rule.
template <class Row>
void applyCell(Row& row, const plannedColumn& c, const std::string& cell, const cellPlace& place,
               conversionReport& report) {
    auto setText = [&](game::optText& m) {
        switch (c.kind) {
            case columnKind::picture:
                if (!cell.empty()) m = std::string(c.picture->folderFor(detail::typeOf(row))) + cell;
                else if (c.picture->always) m = std::string(c.picture->folderFor(detail::typeOf(row)));
                break;
            case columnKind::textUnlessEmpty:
                if (!cell.empty()) m = cell;
                break;
            default: m = cell;
        }
    };
    auto setInt = [&](int32_t& m) {
        if (cell.empty()) {
            if (!c.keepOnEmpty) m = c.emptyValue;
            return;
        }
        auto parsed = detail::parseInteger(cell);
        if (!parsed.ok) report.warnings.push_back(place.line("\"" + cell + "\" is not an integer (0)"));
        m = parsed.value;
    };
    auto setBool = [&](bool& m) {
        if (!cell.empty() && cell != "true" && cell != "false")
            report.warnings.push_back(place.line("\"" + cell + "\" is not \"true\" or \"false\" (false)"));
        m = cell == "true";
    };
    detail::withMember(row, c.member, [&](const char*, auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, game::optText>) setText(m);
        else if constexpr (std::is_same_v<T, int32_t>) setInt(m);
        else if constexpr (std::is_same_v<T, bool>) setBool(m);
        else if constexpr (std::is_same_v<T, std::vector<game::optText>>) {
            if (c.element >= 0 && static_cast<size_t>(c.element) < m.size()) setText(m[static_cast<size_t>(c.element)]);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            if (c.element >= 0 && static_cast<size_t>(c.element) < m.size()) setInt(m[static_cast<size_t>(c.element)]);
        }
    });
}

// Appends one row per record row of `sheet` to `list`.
template <class Row>
void readSheetRows(const sheetData& sheet, std::vector<Row>& list, const std::vector<plannedColumn>& plan,
                   std::string_view workbook, std::string_view sheetName, conversionReport& report) {
    // Key columns in column order; a key twice: the later column wins.
    std::vector<std::pair<uint32_t, const plannedColumn*>> columns;
    std::map<std::string, uint32_t> seen;
    auto keys = sheet.rows.find(0);
    if (keys != sheet.rows.end()) {
        for (const auto& [column, key] : keys->second) {
            cellPlace place{workbook, sheetName, cellName(column, 0)};
            const plannedColumn* match = nullptr;
            for (const auto& c : plan)
                if (c.key == key) match = &c;
            if (!match) {
                report.warnings.push_back(place.line("key \"" + key + "\" names no field (ignored)"));
                continue;
            }
            if (auto before = seen.find(key); before != seen.end())
                report.warnings.push_back(place.line("key \"" + key + "\" also stands in column " +
                                                     columnName(before->second) + " (this later column wins)"));
            seen[key] = column;
            columns.emplace_back(column, match);
        }
    }
    for (const auto& [rowIndex, cells] : sheet.rows) {
        if (rowIndex < 2 || cells.empty()) continue;  // keys, captions, rows with every cell empty
        Row row{};
        for (const auto& [column, c] : columns)
            applyCell(row, *c, sheet.cell(rowIndex, column), cellPlace{workbook, sheetName, cellName(column, rowIndex)},
                      report);
        list.push_back(std::move(row));
    }
}

// The caption of row 1 for a column: what kind of value it takes.
std::string kindCaption(const plannedColumn& c);

// The cell of one field on export: pictures without their folder, integers as numbers.
template <class Row>
cellOut cellOf(Row& row, const plannedColumn& c) {
    cellOut out;
    auto text = [&](const game::optText& m) {
        if (c.kind != columnKind::picture) return m.str();
        std::string_view folder = c.picture->folderFor(detail::typeOf(row));
        const std::string& s = m.str();
        return s.compare(0, folder.size(), folder) == 0 ? s.substr(folder.size()) : s;
    };
    auto integer = [&](int32_t v) {
        out.text = std::to_string(v);
        out.number = true;
    };
    detail::withMember(row, c.member, [&](const char*, auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, game::optText>) out.text = text(m);
        else if constexpr (std::is_same_v<T, int32_t>) integer(m);
        else if constexpr (std::is_same_v<T, bool>) out.text = m ? "true" : "false";
        else if constexpr (std::is_same_v<T, std::vector<game::optText>>) {
            if (static_cast<size_t>(c.element) < m.size()) out.text = text(m[static_cast<size_t>(c.element)]);
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            if (static_cast<size_t>(c.element) < m.size()) integer(m[static_cast<size_t>(c.element)]);
        }
    });
    return out;
}

}  // namespace tableconvert
