#pragma once
// Reads an Office Open XML workbook (.xlsx) from memory: sheets by their names through
// xl/workbook.xml and its relationships, cells placed by their references. A cell's text is its
// shared or inline string (rich-text runs joined), a formula's string result, a number as
// stored, or "TRUE"/"FALSE" for a boolean cell.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tableconvert {

// One sheet, sparse: rows by index, each row's cells by column (both from 0).
struct sheetData {
    std::map<uint32_t, std::map<uint32_t, std::string>> rows;

    // The text of a cell; empty text for a cell that is not there.
    const std::string& cell(uint32_t row, uint32_t column) const;
};

class workbookReader {
public:
    // Opens the workbook held in `bytes` (kept by the caller while the reader is used): reads the
    // sheet list, the relationships and the shared strings. False with `error` set when the file
    // is no workbook.
    bool open(std::string_view bytes, std::string& error);
    // The sheet names in workbook order.
    std::vector<std::string> sheetNames() const;
    // Reads the sheet named `name`. False with `error` set (naming the sheet, and the cell when
    // one is at fault) when it is missing or malformed.
    bool readSheet(std::string_view name, sheetData& out, std::string& error) const;

private:
    struct sheetEntry {
        std::string name;
        std::string part;  // its file inside the package, "" when the relationship is missing
    };
    std::string entry(const std::string& part, bool& found, std::string& error) const;

    std::string_view bytes_;
    std::vector<sheetEntry> sheets_;
    std::vector<std::string> sharedStrings_;
};

// Opens `bytes` and reads every sheet, stopping at the first fault. The fuzzing entry point:
// any input gives true or false with `error`, never a crash.
bool readWholeWorkbook(std::string_view bytes, std::vector<std::pair<std::string, sheetData>>& sheets,
                       std::string& error);

}  // namespace tableconvert
