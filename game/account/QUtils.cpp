/*
 * Tests whether text is blank and copies nested tables out of JSON objects, treating missing or
 * mistyped input as an ordinary answer, not an error.
 */
#include "game/account/QUtils.h"

#include "engine/core/Utf8.h"

namespace game {

namespace {

bool isWhiteSpace(char32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    switch (c) {
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

bool QUtils::IsNullOrWhiteSpace(std::optional<std::string_view> str) {
    if (!str) return true;
    // Tests code points, not bytes, because blanks such as 0x3000 take several bytes in UTF-8.
    for (char32_t c : engine::utf8::decode(*str))
        if (!isWhiteSpace(c)) return false;
    return true;
}

std::optional<QTable> QUtils::GetTable(const QTable& table, const std::string& key) {
    if (!table.is_object()) return std::nullopt;
    auto it = table.find(key);
    if (it == table.end() || !it->is_object()) return std::nullopt;
    return *it;
}

}  // namespace game
