/*
 * Turns the bytes of a workbook into sparse sheets of text in two stages. `open` reads the sheet
 * list, the relationships and the shared strings and keeps them; `readSheet` then finds a sheet's
 * part by name, parses it and resolves its cells against those strings, so it has to follow a
 * successful `open`. Each sheet read opens the package again from the caller's bytes, which must
 * therefore still be alive. Elements are matched without their namespace prefix, so files that use
 * different prefixes read alike. Failures travel up as false with `error` set, and `readSheet`
 * adds the sheet's name.
 */
#include "tools/table-convert/workbookReader.h"

#include <zip.h>

#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "tools/table-convert/cellText.h"

namespace tableconvert {

namespace {

// No entry of a content workbook comes near this; a larger one is a broken or hostile file.
constexpr zip_uint64_t maxEntrySize = 64u << 20;

// Closes the archive without writing anything back, which suits a package that is just read. It
// also runs on the early returns of `open` and `entry`.
struct zipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using zipHandle = std::unique_ptr<zip_t, zipCloser>;

// The element's name without its namespace prefix ("x:row" is "row").
std::string_view localName(const pugi::xml_node& n) {
    std::string_view name = n.name();
    size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool is(const pugi::xml_node& n, std::string_view local) {
    return n.type() == pugi::node_element && localName(n) == local;
}

// Gives the first match, or a null node when there is none. A null node has no children, so calls
// can be nested without checks, as in `child(child(doc, "worksheet"), "sheetData")`.
pugi::xml_node child(const pugi::xml_node& n, std::string_view local) {
    for (auto c : n.children())
        if (is(c, local)) return c;
    return {};
}

// An attribute by its name without prefix ("r:id" is "id"; "id" itself too).
pugi::xml_attribute attribute(const pugi::xml_node& n, std::string_view local) {
    for (auto a : n.attributes()) {
        std::string_view name = a.name();
        size_t colon = name.rfind(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) == local) return a;
    }
    return {};
}

// All character data directly inside `n`.
std::string textOf(const pugi::xml_node& n) {
    std::string out;
    // Comments or CDATA sections can split the text into several nodes, so the pieces are joined.
    for (auto c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

// A shared or inline string: its plain text, or its rich-text runs joined (phonetic runs left out).
std::string stringItem(const pugi::xml_node& item) {
    std::string out;
    // Only direct `t` children and the `t` inside `r` runs count. Going through the children in
    // order keeps the runs in reading order.
    for (auto c : item.children()) {
        if (is(c, "t")) {
            out += textOf(c);
        } else if (is(c, "r")) {
            for (auto t : c.children())
                if (is(t, "t")) out += textOf(t);
        }
    }
    return unescapeCellText(out);
}

bool parseXml(pugi::xml_document& doc, const std::string& text, const std::string& part, std::string& error) {
    // `parse_ws_pcdata` keeps text that consists of spaces alone; the default flags would drop it,
    // and a run holding just the space between two words would vanish. The text is copied by
    // `load_buffer`, so the caller may reuse its string while the document lives.
    auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (result) return true;
    error = part + ": broken XML at byte " + std::to_string(result.offset) + " (" + result.description() + ")";
    return false;
}

// "worksheets/sheet1.xml" relative to "xl/", or "/xl/..." from the package root, with "." and
// ".." resolved; nothing when it climbs out of the package.
std::optional<std::string> resolvePart(std::string_view base, std::string_view target) {
    // A leading slash means the path starts at the package root, so `base` is left out.
    std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1)) : std::string(base) + std::string(target);
    std::vector<std::string> parts;
    size_t start = 0;
    // The `<=` lets the last piece through; `start` then becomes size + 1 and ends the loop. From
    // "xl/" the target "../a.xml" gives "a.xml", while "../../a.xml" finds `parts` empty at the
    // second ".." and gives nothing.
    while (start <= joined.size()) {
        size_t slash = joined.find('/', start);
        if (slash == std::string::npos) slash = joined.size();
        std::string piece = joined.substr(start, slash - start);
        if (piece == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Accepts plain digits without sign or spaces. At nine digits the largest value is 999999999,
// which fits in 32 bits, so the sum below can't overflow.
std::optional<uint32_t> parseIndex(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    uint32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    return n;
}

// Opens the package in `bytes`; nothing with `error` set when it is no zip file.
zipHandle openZip(std::string_view bytes, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer: the source merely points into `bytes`, which must
    // outlive the returned handle.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    if (!src) {
        error = std::string("not a zip file (") + zip_error_strerror(&ze) + ")";
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &ze);
    if (!z) {
        error = std::string("not a zip file (") + zip_error_strerror(&ze) + ")";
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive and is released with it.
        zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    return zipHandle(z);
}

// Reads a whole entry of the package; `found` false when there is none.
bool readEntry(zip_t* z, const std::string& part, bool& found, std::string& out, std::string& error) {
    // A missing entry is no failure: the result is true with `found` false, and `out` keeps its
    // old content. Callers have to check both the result and `found`.
    found = false;
    zip_int64_t index = zip_name_locate(z, part.c_str(), 0);
    if (index < 0) return true;
    found = true;
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size allows an early refusal before anything is unpacked.
    if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > maxEntrySize) {
        error = part + ": too large";
        return false;
    }
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        error = part + ": cannot be read (" + zip_strerror(z) + ")";
        return false;
    }
    out.clear();
    char buf[65536];
    while (true) {
        zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            error = part + ": cannot be read (" + zip_file_strerror(f) + ")";
            zip_fclose(f);
            return false;
        }
        if (n == 0) break;
        // The limit is checked again on the bytes actually unpacked, since the declared size may
        // be absent or wrong. The test comes before the append, so `out` doesn't grow past the
        // limit.
        if (out.size() + static_cast<size_t>(n) > maxEntrySize) {
            error = part + ": too large";
            zip_fclose(f);
            return false;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    zip_fclose(f);
    return true;
}

}  // namespace

// The shared empty string lets a missing cell be returned by reference. A reference to a cell that
// is there holds until that cell is changed or removed.
const std::string& sheetData::cell(uint32_t row, uint32_t column) const {
    static const std::string none;
    auto r = rows.find(row);
    if (r == rows.end()) return none;
    auto c = r->second.find(column);
    return c == r->second.end() ? none : c->second;
}

// A missing part gives `found` false and leaves `error` alone; a failure also gives `found` false
// but sets `error`. The caller tells the two apart by passing in an empty `error`.
std::string workbookReader::entry(const std::string& part, bool& found, std::string& error) const {
    std::string out;
    std::string why;
    auto z = openZip(bytes_, why);
    if (!z) {
        found = false;
        error = why;
        return {};
    }
    if (!readEntry(z.get(), part, found, out, error)) found = false;
    return out;
}

bool workbookReader::open(std::string_view bytes, std::string& error) {
    // Just the view is stored, not a copy; `entry` opens the package from it again for each sheet.
    // Clearing both lists lets one reader open several workbooks in turn.
    bytes_ = bytes;
    sheets_.clear();
    sharedStrings_.clear();
    auto z = openZip(bytes, error);
    if (!z) return false;

    bool found = false;
    std::string text;
    if (!readEntry(z.get(), "xl/workbook.xml", found, text, error)) return false;
    if (!found) {
        error = "no xl/workbook.xml: not a workbook";
        return false;
    }
    pugi::xml_document book;
    if (!parseXml(book, text, "xl/workbook.xml", error)) return false;

    // Relationship id -> part, and the shared strings part.
    std::map<std::string, std::string> targets;
    std::string sharedPart;
    if (!readEntry(z.get(), "xl/_rels/workbook.xml.rels", found, text, error)) return false;
    if (found) {
        pugi::xml_document rels;
        if (!parseXml(rels, text, "xl/_rels/workbook.xml.rels", error)) return false;
        for (auto r : child(rels, "Relationships").children()) {
            if (!is(r, "Relationship")) continue;
            // An external target lies outside the package and can't name a part of it.
            if (std::string_view(attribute(r, "TargetMode").value()) == "External") continue;
            auto part = resolvePart("xl/", attribute(r, "Target").value());
            // A skipped relationship doesn't fail `open`. Its sheet gets an empty part and is
            // reported if somebody reads it.
            if (!part) continue;
            targets[attribute(r, "Id").value()] = *part;
            // The test looks at the end of the type, so the namespace in front of it doesn't
            // matter.
            if (endsWith(attribute(r, "Type").value(), "/sharedStrings")) sharedPart = *part;
        }
    }
    // Falls back to the usual place when no relationship names the strings. If that part is
    // missing too, the list stays empty, which is fine for a workbook that uses no shared strings.
    if (sharedPart.empty()) sharedPart = "xl/sharedStrings.xml";

    for (auto s : child(child(book, "workbook"), "sheets").children()) {
        if (!is(s, "sheet")) continue;
        // The `id` found here is the sheet's `r:id`, matched without its prefix; `sheetId` is a
        // different name and doesn't match.
        auto target = targets.find(attribute(s, "id").value());
        sheets_.push_back({s.attribute("name").value(), target == targets.end() ? "" : target->second});
    }

    if (!readEntry(z.get(), sharedPart, found, text, error)) return false;
    if (found) {
        pugi::xml_document sst;
        if (!parseXml(sst, text, sharedPart, error)) return false;
        // Every `si` adds one entry, even an empty one, because cells refer to strings by
        // position.
        for (auto si : child(sst, "sst").children())
            if (is(si, "si")) sharedStrings_.push_back(repairUtf8(stringItem(si)));
    }
    return true;
}

std::vector<std::string> workbookReader::sheetNames() const {
    std::vector<std::string> names;
    for (const auto& s : sheets_) names.push_back(s.name);
    return names;
}

bool workbookReader::readSheet(std::string_view name, sheetData& out, std::string& error) const {
    out.rows.clear();
    const std::string where = "sheet \"" + std::string(name) + "\"";
    const sheetEntry* sheet = nullptr;
    // With duplicate names the first sheet wins.
    for (const auto& s : sheets_)
        if (s.name == name) {
            sheet = &s;
            break;
        }
    if (!sheet) {
        error = where + ": missing";
        return false;
    }
    if (sheet->part.empty()) {
        error = where + ": its relationship names no part";
        return false;
    }
    bool found = false;
    std::string why;
    std::string text = entry(sheet->part, found, why);
    // `why` was empty before the call, so any text in it means that reading failed, as opposed to
    // the part being absent.
    if (!why.empty()) {
        error = where + ": " + why;
        return false;
    }
    if (!found) {
        error = where + ": " + sheet->part + " is missing";
        return false;
    }
    pugi::xml_document doc;
    if (!parseXml(doc, text, sheet->part, why)) {
        error = where + ": " + why;
        return false;
    }

    // Rows and cells without a reference follow the one before them.
    int64_t lastRow = -1;
    for (auto row : child(child(doc, "worksheet"), "sheetData").children()) {
        if (!is(row, "row")) continue;
        // Indexes count from 0, and starting at -1 makes a first row without a number row 0. After
        // a row with index 4, an unnumbered one gets index 5.
        uint32_t rowIndex = static_cast<uint32_t>(lastRow + 1);
        if (auto r = attribute(row, "r")) {
            auto parsed = parseRowNumber(r.value());
            if (!parsed) {
                error = where + " row \"" + r.value() + "\": bad row number";
                return false;
            }
            rowIndex = *parsed;
        }
        // Tested after both ways of getting the index, so that counting on from the last permitted
        // row is caught as well.
        if (rowIndex >= maxRows) {
            error = where + ": more rows than a sheet holds";
            return false;
        }
        lastRow = rowIndex;
        int64_t lastColumn = -1;
        for (auto c : row.children()) {
            if (!is(c, "c")) continue;
            cellRef ref{static_cast<uint32_t>(lastColumn + 1), rowIndex};
            if (auto r = attribute(c, "r")) {
                auto parsed = parseCellRef(r.value());
                if (!parsed) {
                    error = where + " cell \"" + r.value() + "\": bad cell reference";
                    return false;
                }
                // An explicit reference replaces the counted position entirely, its row included;
                // the text is stored under `ref.row`, not `rowIndex`.
                ref = *parsed;
            }
            if (ref.column >= maxColumns) {
                error = where + " row " + std::to_string(rowIndex + 1) + ": more columns than a sheet holds";
                return false;
            }
            // Cells without a reference continue from here: after column 3 the next one lands in
            // column 4.
            lastColumn = ref.column;
            std::string_view type = attribute(c, "t").value();
            std::string value = textOf(child(c, "v"));
            std::string cellText;
            if (type == "s") {
                // For this type the value is an index into the shared strings, not text. An empty
                // or missing value has no index and is an error too.
                auto index = parseIndex(value);
                if (!index || *index >= sharedStrings_.size()) {
                    error = where + " cell " + cellName(ref.column, ref.row) + ": shared string \"" + value +
                            "\" out of range (" + std::to_string(sharedStrings_.size()) + " strings)";
                    return false;
                }
                cellText = sharedStrings_[*index];
            } else if (type == "inlineStr") {
                cellText = repairUtf8(stringItem(child(c, "is")));
            } else if (type == "b") {
                // Values other than 0 and 1 are passed on as they stand.
                cellText = value == "1" ? "TRUE" : value == "0" ? "FALSE" : value;
            } else if (type == "str") {
                cellText = repairUtf8(unescapeCellText(value));
            } else {
                cellText = repairUtf8(value);  // numbers as stored, dates and errors as their text
            }
            // Empty text isn't stored, which keeps the sheet sparse. If a reference occurs twice,
            // the later cell wins, so an empty one has to erase the text stored before it.
            if (!cellText.empty()) out.rows[ref.row][ref.column] = std::move(cellText);
            else if (auto r = out.rows.find(ref.row); r != out.rows.end()) r->second.erase(ref.column);
        }
    }
    return true;
}

// Sheets read before a fault remain in `sheets`, so the result is complete only when this returns
// true.
bool readWholeWorkbook(std::string_view bytes, std::vector<std::pair<std::string, sheetData>>& sheets,
                       std::string& error) {
    sheets.clear();
    workbookReader reader;
    if (!reader.open(bytes, error)) return false;
    for (const auto& name : reader.sheetNames()) {
        sheetData data;
        if (!reader.readSheet(name, data, error)) return false;
        sheets.emplace_back(name, std::move(data));
    }
    return true;
}

}  // namespace tableconvert
