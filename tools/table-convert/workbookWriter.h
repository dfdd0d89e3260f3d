#pragma once
// Writes a workbook (.xlsx) into memory: each sheet a grid of cells, texts as shared strings,
// numbers as numbers. The package is the least a spreadsheet application needs to open it, and
// the same tables always give the same bytes.
#include <string>
#include <vector>

namespace tableconvert {

struct cellOut {
    std::string text;     // empty for no cell
    bool number = false;  // written as a number (a whole decimal integer)
};

struct sheetOut {
    std::string name;
    std::vector<std::vector<cellOut>> rows;
};

// The workbook's bytes; false with `error` set when the package cannot be made.
bool writeWorkbook(const std::vector<sheetOut>& sheets, std::string& bytes, std::string& error);

}  // namespace tableconvert
