/*
 * Builds a complete workbook package in memory from rows of cells. Each part is first made as XML
 * text, then all of them are added to a zip archive whose target is a memory buffer, and the
 * finished bytes are read back from that buffer. The parts refer to each other by relationship
 * ids, part names and string indexes, so the functions that produce them must agree on numbering.
 * Text cells go through one string table shared by all sheets, which is why its part is made after
 * theirs. With fixed entry times and a fixed order, equal input gives the same entries in the same
 * order.
 */
#include "tools/table-convert/workbookWriter.h"

#include <zip.h>

#include <deque>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "tools/table-convert/cellText.h"

namespace tableconvert {

namespace {

constexpr const char* mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* packageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
// Entries carry a fixed time so that the same tables give the same bytes: 2020-01-01.
constexpr time_t entryTime = 1577836800;

// Raw format adds no indentation or line breaks, so no whitespace gets into the parts that wasn't
// put there.
std::string toText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

// The declaration is appended first because XML allows nothing before it. The default namespace
// set on the root covers the child elements, which therefore need no prefix.
pugi::xml_node root(pugi::xml_document& doc, const char* name, const char* ns) {
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    auto r = doc.append_child(name);
    r.append_attribute("xmlns") = ns;
    return r;
}

std::string contentTypes(size_t sheetCount) {
    pugi::xml_document doc;
    auto types = root(doc, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    auto def = [&](const char* ext, const char* type) {
        auto d = types.append_child("Default");
        d.append_attribute("Extension") = ext;
        d.append_attribute("ContentType") = type;
    };
    // Part names start with a slash here, while the zip entries in `writeWorkbook` are named
    // without one. A part added there needs its line here if its type isn't the plain one given
    // for "xml".
    auto over = [&](const std::string& part, const char* type) {
        auto o = types.append_child("Override");
        o.append_attribute("PartName") = part.c_str();
        o.append_attribute("ContentType") = type;
    };
    def("rels", "application/vnd.openxmlformats-package.relationships+xml");
    def("xml", "application/xml");
    over("/xl/workbook.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
    for (size_t i = 1; i <= sheetCount; ++i)
        over("/xl/worksheets/sheet" + std::to_string(i) + ".xml",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
    over("/xl/sharedStrings.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml");
    over("/xl/styles.xml", "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
    return toText(doc);
}

void relationship(pugi::xml_node rels, const std::string& id, const std::string& type, const std::string& target) {
    auto r = rels.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = type.c_str();
    r.append_attribute("Target") = target.c_str();
}

std::string packageRels() {
    pugi::xml_document doc;
    auto rels = root(doc, "Relationships", packageRelNs);
    relationship(rels, "rId1", std::string(relNs) + "/officeDocument", "xl/workbook.xml");
    return toText(doc);
}

std::string workbookXml(const std::vector<sheetOut>& sheets) {
    pugi::xml_document doc;
    auto book = root(doc, "workbook", mainNs);
    // Declares the prefix that the `r:id` attributes below depend on.
    book.append_attribute("xmlns:r") = relNs;
    auto list = book.append_child("sheets");
    for (size_t i = 0; i < sheets.size(); ++i) {
        auto s = list.append_child("sheet");
        s.append_attribute("name") = sheets[i].name.c_str();
        s.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
        // Sheet i, counted from 0, gets the id "rId" plus i + 1, which must match the numbering in
        // `workbookRels`. Ids that don't agree would attach a name to the wrong sheet or to none.
        s.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
    }
    return toText(doc);
}

// The sheets take the first ids, and strings and styles follow: with three sheets these are rId4
// and rId5. Targets are relative to xl/, where the workbook part lies.
std::string workbookRels(size_t sheetCount) {
    pugi::xml_document doc;
    auto rels = root(doc, "Relationships", packageRelNs);
    for (size_t i = 1; i <= sheetCount; ++i)
        relationship(rels, "rId" + std::to_string(i), std::string(relNs) + "/worksheet",
                     "worksheets/sheet" + std::to_string(i) + ".xml");
    relationship(rels, "rId" + std::to_string(sheetCount + 1), std::string(relNs) + "/sharedStrings",
                 "sharedStrings.xml");
    relationship(rels, "rId" + std::to_string(sheetCount + 2), std::string(relNs) + "/styles", "styles.xml");
    return toText(doc);
}

// The one plain style every cell uses; some applications refuse a workbook without it.
std::string stylesXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<styleSheet xmlns=\"" + std::string(mainNs) + "\">"
           "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
           "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
           "</styleSheet>";
}

// Collects the distinct texts of all sheets and gives each an index in order of first use. The map
// finds a text again and the vector keeps the order for writing, so both must grow together.
class sharedStrings {
public:
    size_t indexOf(const std::string& text) {
        ++uses_;
        // `emplace` changes nothing when the text is already known, and the old index is returned.
        // For "a", "b", "a" the results are 0, 1, 0, with three uses and two distinct texts.
        auto [it, added] = index_.emplace(text, order_.size());
        if (added) order_.push_back(text);
        return it->second;
    }
    std::string xml() const {
        pugi::xml_document doc;
        auto sst = root(doc, "sst", mainNs);
        sst.append_attribute("count") = static_cast<unsigned long long>(uses_);
        sst.append_attribute("uniqueCount") = static_cast<unsigned long long>(order_.size());
        for (const auto& s : order_) {
            auto t = sst.append_child("si").append_child("t");
            // Without this attribute, applications may drop spaces at the start or end of the
            // text.
            t.append_attribute("xml:space") = "preserve";
            t.text().set(escapeCellText(s).c_str());
        }
        return toText(doc);
    }

private:
    std::map<std::string, size_t> index_;
    std::vector<std::string> order_;
    size_t uses_ = 0;
};

std::string sheetXml(const sheetOut& sheet, sharedStrings& strings) {
    pugi::xml_document doc;
    auto ws = root(doc, "worksheet", mainNs);
    auto data = ws.append_child("sheetData");
    // Empty rows are written as well, without cells, so row numbers run without gaps.
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        auto row = data.append_child("row");
        row.append_attribute("r") = static_cast<unsigned>(r + 1);
        for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const cellOut& cell = sheet.rows[r][c];
            // Empty cells are left out. The explicit reference keeps the following ones in place:
            // texts in the first and third column become A1 and C1.
            if (cell.text.empty()) continue;
            auto x = row.append_child("c");
            x.append_attribute("r") = cellName(static_cast<uint32_t>(c), static_cast<uint32_t>(r)).c_str();
            // A number's text is stored as it stands and isn't checked here, so the caller must
            // set `number` just for text that is a valid number.
            if (cell.number) {
                x.append_child("v").text().set(cell.text.c_str());
            } else {
                x.append_attribute("t") = "s";
                x.append_child("v").text().set(static_cast<unsigned long long>(strings.indexOf(cell.text)));
            }
        }
    }
    return toText(doc);
}

}  // namespace

bool writeWorkbook(const std::vector<sheetOut>& sheets, std::string& bytes, std::string& error) {
    // Entry texts must live until the archive is closed.
    std::deque<std::pair<std::string, std::string>> entries;
    entries.emplace_back("[Content_Types].xml", contentTypes(sheets.size()));
    entries.emplace_back("_rels/.rels", packageRels());
    entries.emplace_back("xl/workbook.xml", workbookXml(sheets));
    entries.emplace_back("xl/_rels/workbook.xml.rels", workbookRels(sheets.size()));
    sharedStrings strings;
    // Making the sheets fills `strings`, so its XML can't be produced before this loop is done;
    // indexes given out later would be missing from it.
    for (size_t i = 0; i < sheets.size(); ++i)
        entries.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheetXml(sheets[i], strings));
    entries.emplace_back("xl/sharedStrings.xml", strings.xml());
    entries.emplace_back("xl/styles.xml", stylesXml());

    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!out) {
        error = std::string("cannot make the package: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    // Closing or discarding the archive releases its hold on the buffer. The extra reference keeps
    // the buffer alive so that the bytes can be read after `zip_close`.
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
    if (!z) {
        error = std::string("cannot make the package: ") + zip_error_strerror(&ze);
        zip_source_free(out);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    bool ok = true;
    for (const auto& [name, text] : entries) {
        // The source points at `text` without copying it, and libzip reads it during `zip_close`.
        zip_source_t* src = zip_source_buffer(z, text.data(), text.size(), 0);
        zip_int64_t index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source that was added belongs to the archive; one that was refused is still ours
            // to free.
            if (src) zip_source_free(src);
            ok = false;
            break;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), entryTime, 0);
    }
    // The package is put together in `zip_close`, so problems with an entry's data may show up
    // only here. A failed close leaves the archive open, hence the discard, and the message is
    // taken before that ends `z`.
    if (!ok || zip_close(z) != 0) {
        error = std::string("cannot make the package: ") + zip_strerror(z);
        zip_discard(z);
        zip_source_free(out);
        return false;
    }
    // The buffer now holds the finished package and is read like a file: open, ask for the size,
    // read it all in one go.
    bool read = zip_source_open(out) == 0;
    if (read) {
        zip_stat_t st;
        zip_stat_init(&st);
        read = zip_source_stat(out, &st) == 0 && (st.valid & ZIP_STAT_SIZE);
        if (read) {
            bytes.resize(static_cast<size_t>(st.size));
            // A short read counts as a failure. `bytes` has been resized by then, so its content
            // is meaningful only when the function returns true.
            read = zip_source_read(out, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size);
        }
        zip_source_close(out);
    }
    // Drops the reference taken with `zip_source_keep`, which frees the buffer.
    zip_source_free(out);
    if (!read) error = "cannot read the package back from memory";
    return read;
}

}  // namespace tableconvert
