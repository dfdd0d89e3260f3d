#pragma once
// What every table holder (a class ending in `Excel`) shares: the workbook path that only the
// table-conversion tool sets. It is never part of a table's JSON form.
#include <string>
#include <utility>

namespace game {

class excelHolder {
public:
    // The workbook the conversion tool read this table from.
    const std::string& getFilePath() const { return filePath; }
    void setFilePath(std::string p) { filePath = std::move(p); }

private:
    std::string filePath;
};

}  // namespace game
