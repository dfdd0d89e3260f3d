/*
 * Converts between UTF-8 and code points. decode, toUtf16 and clean loop over next, which consumes
 * at least one byte per call, so the loops end on malformed input too. Malformed input shows up as
 * the replacement character, not as a failure.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {

// The caller must ensure i < s.size(), since the first byte is read unchecked.
char32_t next(std::string_view s, size_t& i, bool* bad) {
    auto fail = [&] {
        if (bad) *bad = true;
        return kReplacement;
    };
    auto b = static_cast<unsigned char>(s[i]);
    ++i;
    if (b < 0x80) return b;
    int len = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 could start only overlong forms of ASCII, so they fall through to fail, as do
    // stray continuation bytes.
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        cp = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;  // no overlong forms
        if (b == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        cp = b & 0x07;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return fail();
    }
    for (int k = 1; k < len; ++k) {
        if (i >= s.size()) return fail();
        auto c = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed: E2 82 41 gives one U+FFFD for the first two bytes,
        // then 'A'.
        if (c < lo || c > hi) return fail();
        // The narrowed range applies to the second byte alone; later ones may be anything from 80
        // to BF.
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (c & 0x3F);
        ++i;
    }
    return cp;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp = next(s, i);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 becomes F600 after the subtraction; its top ten bits 3D give D83D and its
            // low ten bits 200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string clean(std::string_view s) {
    std::string out;
    // A first guess at the size, as the result can grow: one stray byte turns into the three bytes
    // of U+FFFD.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) append(out, next(s, i));
    return out;
}

}  // namespace engine::utf8
