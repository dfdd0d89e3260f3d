#pragma once
// UTF-8 decoding and encoding for the account code (blank tests, signature ordering, cleaning
// typed text). A broken sequence decodes as U+FFFD and skips one byte.
#include <string>
#include <string_view>

namespace game::utf8 {

// The code points of `s`.
std::u32string decode(std::string_view s);
// Appends `cp` as UTF-8.
void append(char32_t cp, std::string& out);
// `s` as UTF-16 code units.
std::u16string toUtf16(std::string_view s);

}  // namespace game::utf8
