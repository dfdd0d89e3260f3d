#pragma once
// The compact, pure-ASCII JSON form used by save files and requests: no spaces; quotation mark
// and backslash escaped; \b \t \n \f \r; characters 32..126 as themselves; every other UTF-16
// code unit as \uXXXX with upper-case hex (so a character beyond the BMP is a surrogate pair).
// Numbers are printed exactly as nlohmann prints them; object keys keep their order.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Appends `utf8` as a quoted, escaped JSON string. Invalid UTF-8 becomes U+FFFD (logged once).
void appendJsonString(std::string& out, std::string_view utf8);
// Serialises a value in the compact ASCII form, keeping object key order.
std::string toCompactJson(const nlohmann::ordered_json& value);
// Same for a plain json value (its keys come out sorted, as nlohmann stores them).
std::string toCompactJson(const nlohmann::json& value);

}  // namespace engine
