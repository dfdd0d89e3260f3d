#pragma once
// The compact, pure-ASCII JSON form used by save files and requests: no spaces; quotation mark
// and backslash escaped; \b \t \n \f \r; characters 32..126 as themselves; every other UTF-16
// code unit as \uXXXX with upper-case hex (so a character beyond the BMP is a surrogate pair).
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Appends `utf8` as a quoted, escaped JSON string.
void appendJsonString(std::string& out, std::string_view utf8);
// Serialises a value in the compact ASCII form, keeping object key order.
std::string toCompactJson(const nlohmann::ordered_json& value);
std::string toCompactJson(const nlohmann::json& value);

}  // namespace engine
