#pragma once
// UTF-8 decoding and encoding shared by text layout, the JSON writer and the account code.
// A malformed sequence reads as one U+FFFD covering its longest valid prefix, so the byte that
// broke it is read again on its own.
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `i` and advances past it; sets `bad` (when given) on a malformed one.
char32_t next(std::string_view s, size_t& i, bool* bad = nullptr);
// Appends `cp` as UTF-8.
void append(std::string& out, char32_t cp);
// Every code point of `s`.
std::u32string decode(std::string_view s);
// `s` as UTF-16 code units (surrogate pairs beyond the BMP).
std::u16string toUtf16(std::string_view s);
// `s` with each malformed sequence replaced by U+FFFD.
std::string clean(std::string_view s);

}  // namespace engine::utf8
