// Fuzzes the table-conversion tool's workbook reader: any bytes open as a workbook or are
// refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/table-convert/workbookReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::pair<std::string, tableconvert::sheetData>> sheets;
    std::string error;
    if (!tableconvert::readWholeWorkbook(std::string_view(reinterpret_cast<const char*>(data), size), sheets, error) &&
        error.empty())
        std::abort();
    return 0;
}
