#pragma once
// The path columns of the content tables and the folder each carries. The table-conversion tool
// puts the folder before a workbook cell and takes it off again on export, and the content
// linter checks every row against this list, so a table always converts both ways unchanged.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/optText.h"

namespace game {

struct pictureColumn {
    std::string_view table;   // "card"
    std::string_view list;    // "allCard"
    std::string_view field;   // "image"
    std::string_view folder;  // "card/"
    // The folder of a minion card ("随从"): only the card table's picture has one.
    std::string_view minionFolder = {};
    // True: an empty cell still gives the bare folder. False: an empty cell leaves the row's
    // default (nothing, or empty text where the row says so).
    bool always = true;

    // The folder for a row of this `type` (only the card picture depends on it).
    std::string_view folderFor(std::string_view type) const {
        return !minionFolder.empty() && type == "随从" ? minionFolder : folder;
    }
};

// Every path column of the fifteen tables, in table order.
const std::vector<pictureColumn>& pictureColumns();
// The column of `list`.`field`, or nothing.
const pictureColumn* findPictureColumn(std::string_view list, std::string_view field);

// Why `value` would not come back from a workbook cell, given the row's default for the field
// and its folder; empty when it would.
std::string pictureProblem(const pictureColumn& column, std::string_view folder, const optText& value,
                           const optText& rowDefault);

}  // namespace game
