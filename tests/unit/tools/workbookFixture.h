#pragma once
// Small workbooks written by the tests themselves: a package from raw parts (so a test can write
// a workbook the way one spreadsheet application or another does), and a plain one from rows.
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace tabletest {

using rows = std::vector<std::vector<std::string>>;

inline const char* mainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A zip package of `parts` (name -> content), in the order given.
inline std::string package(const std::vector<std::pair<std::string, std::string>>& parts) {
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
    zip_source_keep(out);
    zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
    for (const auto& [name, text] : parts)
        zip_file_add(z, name.c_str(), zip_source_buffer(z, text.data(), text.size(), 0), ZIP_FL_ENC_UTF_8);
    zip_close(z);
    zip_source_open(out);
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&ze);
    return bytes;
}

inline std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

inline std::string columnLetters(size_t c) {
    std::string s;
    for (size_t n = c + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

// A sheet of inline strings, every cell with its reference; empty texts leave the cell out.
inline std::string inlineSheet(const rows& grid) {
    std::string x = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + mainNs + "\"><sheetData>";
    for (size_t r = 0; r < grid.size(); ++r) {
        x += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (size_t c = 0; c < grid[r].size(); ++c) {
            if (grid[r][c].empty()) continue;
            x += "<c r=\"" + columnLetters(c) + std::to_string(r + 1) + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" +
                 xmlEscape(grid[r][c]) + "</t></is></c>";
        }
        x += "</row>";
    }
    return x + "</sheetData></worksheet>";
}

// The workbook and relationship parts for sheets named `names`, stored as worksheets/sheetN.xml.
inline std::vector<std::pair<std::string, std::string>> bookParts(const std::vector<std::string>& names) {
    std::string book = std::string("<workbook xmlns=\"") + mainNs + "\" xmlns:r=\"" + relNs + "\"><sheets>";
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < names.size(); ++i) {
        std::string id = "rId" + std::to_string(i + 1);
        book += "<sheet name=\"" + xmlEscape(names[i]) + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Type=\"" + relNs + "/worksheet\" Target=\"worksheets/sheet" +
                std::to_string(i + 1) + ".xml\"/>";
    }
    return {{"xl/workbook.xml", book + "</sheets></workbook>"}, {"xl/_rels/workbook.xml.rels", rels + "</Relationships>"}};
}

// A plain workbook of inline-string sheets.
inline std::string workbook(const std::vector<std::pair<std::string, rows>>& sheets) {
    std::vector<std::string> names;
    for (const auto& s : sheets) names.push_back(s.first);
    auto parts = bookParts(names);
    for (size_t i = 0; i < sheets.size(); ++i)
        parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", inlineSheet(sheets[i].second));
    return package(parts);
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tabletest
