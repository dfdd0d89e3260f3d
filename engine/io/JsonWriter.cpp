/*
 * Serialises a parsed nlohmann value by walking it depth first and appending to one output string.
 * Keys and text values both pass through appendJsonString, which decodes UTF-8 and escapes one
 * code point at a time. The walk recurses once per nesting level, so the depth of the value
 * decides how much stack it needs.
 */
#include "engine/io/JsonWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

void appendUnit(std::string& out, unsigned unit) {
    static const char* hex = "0123456789ABCDEF";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

void appendCodePoint(std::string& out, char32_t cp) {
    switch (cp) {
        case '"': out += "\\\""; return;
        case '\\': out += "\\\\"; return;
        case '\b': out += "\\b"; return;
        case '\t': out += "\\t"; return;
        case '\n': out += "\\n"; return;
        case '\f': out += "\\f"; return;
        case '\r': out += "\\r"; return;
        default: break;
    }
    // DEL (127) lies outside this range and is escaped like the other control characters.
    if (cp >= 32 && cp <= 126) {
        out += static_cast<char>(cp);
    } else if (cp < 0x10000) {
        appendUnit(out, static_cast<unsigned>(cp));
    } else {
        unsigned v = static_cast<unsigned>(cp) - 0x10000;
        appendUnit(out, 0xD800 + (v >> 10));
        appendUnit(out, 0xDC00 + (v & 0x3FF));
    }
}

// One template serves both json and ordered_json, which share the value_t enumeration; the order
// of keys is whatever the object's iterator yields.
template <class Json>
void appendValue(std::string& out, const Json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                appendJsonString(out, it.key());
                out += ':';
                appendValue(out, it.value());
            }
            out += '}';
            return;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& e : v) {
                if (!first) out += ',';
                first = false;
                appendValue(out, e);
            }
            out += ']';
            return;
        }
        case nlohmann::json::value_t::string:
            // Takes a reference, so long texts are not copied before escaping.
            appendJsonString(out, v.template get_ref<const typename Json::string_t&>());
            return;
        case nlohmann::json::value_t::binary:
            out += "null";  // never produced by our parsers; JSON has no binary form
            return;
        default:
            // Scalars: nlohmann's own printing (integers plain, floats shortest round-trip,
            // non-finite floats as null).
            out += v.dump();
            return;
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // One flag covers the whole text, so the warning waits until the closing quote is written.
    bool bad = false;
    size_t i = 0;
    while (i < text.size()) appendCodePoint(out, utf8::next(text, i, &bad));
    out += '"';
    if (bad) Log::warnOnce("json.invalid-utf8", "JSON writer: text with invalid UTF-8, replaced with U+FFFD");
}

std::string toCompactJson(const nlohmann::ordered_json& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

std::string toCompactJson(const nlohmann::json& value) {
    std::string out;
    appendValue(out, value);
    return out;
}

}  // namespace engine
