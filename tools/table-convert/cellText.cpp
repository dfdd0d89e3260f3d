/*
 * Helpers for the text side of spreadsheet cells: names such as "AB12" to and from zero-based
 * positions, the "_xHHHH_" escapes for characters in cell text, and the checking and repair of
 * UTF-8. Both escape directions rest on escapeAt, and both UTF-8 functions on utf8Length, so each
 * pair agrees on what counts as an escape or a valid sequence. Parsers report bad input as an
 * empty optional.
 */
#include "tools/table-convert/cellText.h"

namespace tableconvert {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a character that isHex accepts; anything else would fall through to the upper-case
// branch.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Length of the "_xHHHH_" escape at `at`, 0 when there is none.
size_t escapeAt(std::string_view text, size_t at) {
    // The length test must come first, as the others read up to six places ahead.
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_') return 0;
    for (size_t i = 2; i < 6; ++i)
        if (!isHex(text[at + i])) return 0;
    return 7;
}

// Three bytes are enough, since four hex digits reach no further than 0xFFFF. 0xE9 takes the
// middle branch and becomes C3 A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the valid UTF-8 sequence at `at`, 0 when it is not one.
size_t utf8Length(std::string_view s, size_t at) {
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(at);
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
    else return 0;
    if (at + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(at + i) & 0x3F);
    }
    // The smallest code point that needs n bytes. A lower one is an overlong form: C0 80 decodes
    // to 0, below 0x80, and is refused.
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string columnName(uint32_t column) {
    std::string name;
    // Letters count from 1 with no zero digit, hence the n - 1 in each step: column 27 starts as
    // 28, gives B, leaves 1, gives A, and ends as "AB".
    uint32_t n = column + 1;
    while (n > 0) {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return name;
}

std::string cellName(uint32_t column, uint32_t row) { return columnName(column) + std::to_string(row + 1); }

std::optional<uint32_t> parseRowNumber(std::string_view text) {
    // Seven digits at most keep n far below the limit of 32 bits.
    if (text.empty() || text.size() > 7) return std::nullopt;
    uint32_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    if (n < 1 || n > maxRows) return std::nullopt;
    return n - 1;
}

std::optional<cellRef> parseCellRef(std::string_view text) {
    size_t letters = 0;
    uint32_t column = 0;
    // Stops after four letters so that column cannot overflow; a fifth letter is left for
    // parseRowNumber, which refuses it.
    while (letters < text.size() && letters < 4) {
        char c = text[letters];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<uint32_t>(c - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || column > maxColumns) return std::nullopt;
    auto row = parseRowNumber(text.substr(letters));
    if (!row) return std::nullopt;
    // "AB12" gives 1 * 26 + 2 = 28 and so column 27, with row 11.
    return cellRef{column - 1, *row};
}

std::string escapeCellText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Only the underscore is replaced, and the rest is copied by the next turns: "_x0041_"
        // becomes "_x005F_x0041_", which unescapeCellText reads back as the literal text and not
        // as "A".
        if (escapeAt(text, i)) {
            out += "_x005F_";  // the underscore of a literal "_xHHHH_", escaped itself
            continue;
        }
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            out += "_x00";
            // The character is below 0x80 here, so two digits after the zeros hold it: a carriage
            // return becomes "_x000D_".
            out += digits[c >> 4];
            out += digits[c & 15];
            out += '_';
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::string unescapeCellText(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (escapeAt(text, i)) {
            uint32_t cp = 0;
            for (size_t k = 2; k < 6; ++k) cp = cp * 16 + static_cast<uint32_t>(hexValue(text[i + k]));
            // Surrogates have no valid UTF-8 form, so U+FFFD takes their place.
            if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
            appendUtf8(out, cp);
            // Moves past the whole escape, so the decoded character cannot become part of another
            // one.
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string repairUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        if (n == 0) {
            // U+FFFD in UTF-8, one for each byte that starts no valid sequence. Stepping a single
            // byte keeps what follows: E2 82 41 gives two replacements and then "A".
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace tableconvert
