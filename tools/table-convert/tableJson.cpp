/*
 * Escapes text for JSON byte by byte, so multi-byte UTF-8 sequences pass through unchanged.
 */
#include "tools/table-convert/tableJson.h"

namespace tableconvert {

void appendJsonText(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Without the unsigned type, UTF-8 bytes from 0x80 up could be negative and pass the `<
        // 0x20` test below.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char digits[] = "0123456789abcdef";
                    out += "\\u00";
                    out += digits[c >> 4];
                    out += digits[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace tableconvert
