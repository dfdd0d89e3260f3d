#pragma once
// The text rules every part of the game shares: list cells split on "，", "；" or "+" keeping
// empty pieces, the lenient integer parse of numbers held as text, the percentage rule and the
// contained-word test.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class textHelper {
public:
    static constexpr std::string_view comma = "\xEF\xBC\x8C";      // "，" between list items
    static constexpr std::string_view semicolon = "\xEF\xBC\x9B";  // "；" between parameter groups
    static constexpr std::string_view plus = "+";                  // between fused names

    // Splits on `sep`, keeping empty pieces ("" gives one empty piece).
    static std::vector<std::string> split(std::string_view text, std::string_view sep);
    // Splits a "，"-list.
    static std::vector<std::string> splitList(std::string_view text) { return split(text, comma); }
    // Optional sign and surrounding blanks, then decimal digits; anything else (or out of the
    // 32-bit range) gives `fallback`.
    static int32_t toInt(std::string_view text, int32_t fallback = 0);
    // True when `text` is a whole decimal integer in the lenient form above.
    static bool isInt(std::string_view text);
    // value x percent / 100 in single precision, cut toward zero.
    static int32_t percent(int32_t value, int32_t percent);
    // Whether `text` contains `word`.
    static bool contains(std::string_view text, std::string_view word) {
        return text.find(word) != std::string_view::npos;
    }
};

}  // namespace game
