#pragma once
// A JSON text scanned into one flat list of tokens, so records can be read member by member in
// file order without building a document tree. Texts live in one shared buffer; a token refers
// to its text by offset. The scanner is strict JSON (RFC 8259, UTF-8); it is our own because
// reading the run files must stay within a few milliseconds, which a general parser's
// per-character lexing does not allow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class jsonTokens {
public:
    enum class kind : uint8_t { beginObject, endObject, beginArray, endArray, key, text, integer, floating, boolean, null };

    struct token {
        kind k = kind::null;
        bool flag = false;         // boolean value; for integers: the value did not fit 64 signed bits
        uint32_t offset = 0;       // key or text: where its UTF-8 bytes start in the buffer
        uint32_t length = 0;
        int64_t integer = 0;       // integers only; a fraction or exponent makes a `floating` token
    };

    // Parses `text` (UTF-8, a byte-order mark accepted). False with `error` set when it is not
    // one whole JSON value.
    bool parse(std::string_view text, std::string& error);

    const std::vector<token>& tokens() const { return tokens_; }
    std::string_view textOf(const token& t) const { return std::string_view(strings_).substr(t.offset, t.length); }

private:
    friend class jsonScanner;
    std::vector<token> tokens_;
    std::string strings_;
};

}  // namespace game
