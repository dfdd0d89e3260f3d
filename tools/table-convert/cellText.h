#pragma once
// Small text rules of workbook cells shared by the reader and the writer: cell names ("B7"),
// the "_xHHHH_" escape spreadsheet files use for characters XML cannot hold, and UTF-8 repair.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tableconvert {

// Largest sheet a workbook may describe (the format's own limits).
constexpr uint32_t maxColumns = 16384;
constexpr uint32_t maxRows = 1048576;

// "A" for column 0, "AA" for 26.
std::string columnName(uint32_t column);
// "B7" for column 1, row 6 (both counted from 0).
std::string cellName(uint32_t column, uint32_t row);

struct cellRef {
    uint32_t column = 0;  // from 0
    uint32_t row = 0;     // from 0
};
// Parses "B7" (letters then digits, within the format's limits); nothing when malformed.
std::optional<cellRef> parseCellRef(std::string_view text);
// Parses a row number ("7", from 1) into a row index; nothing when malformed.
std::optional<uint32_t> parseRowNumber(std::string_view text);

// Text as stored in a workbook: control characters other than tab and line feed, and any
// literal "_xHHHH_", written as "_xHHHH_" escapes.
std::string escapeCellText(std::string_view text);
// Undoes those escapes.
std::string unescapeCellText(std::string_view text);

// True when `text` is valid UTF-8.
bool validUtf8(std::string_view text);
// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view text);

}  // namespace tableconvert
