#pragma once
// The lookup rule of the tables: walk a list in order and take the first row whose `name`
// equals the wanted text. Finders hand out copies, so nothing keeps a reference into a table.
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// Position of the first row named `name`; -1 when there is none.
template <class Row>
int findRowIndex(const std::vector<Row>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// A copy of the first row named `name`; nothing when there is none.
template <class Row>
std::optional<Row> findRow(const std::vector<Row>& list, std::string_view name) {
    int i = findRowIndex(list, name);
    if (i < 0) return std::nullopt;
    return Row(list[static_cast<size_t>(i)]);
}

}  // namespace game
