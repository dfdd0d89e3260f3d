/*
 * Splits text, parses whole numbers and takes percentages without throwing on malformed numbers.
 * toInt and isInt share one parser, so they agree on what counts as a number.
 */
#include "game/data/textHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool parseInt(std::string_view text, int32_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    if (b == e) return false;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    // A lone sign has no digits and is rejected.
    if (b == e) return false;
    int64_t v = 0;
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long input. The
        // bound is one above the int32 maximum so that -2147483648 still parses; the signed range
        // check below rejects +2147483648.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

std::vector<std::string> textHelper::split(std::string_view text, std::string_view sep) {
    std::vector<std::string> parts;
    if (sep.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            // The tail is added even when empty, so "a+" split on "+" gives "a" and "".
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

int32_t textHelper::toInt(std::string_view text, int32_t fallback) {
    int32_t v = 0;
    return parseInt(text, v) ? v : fallback;
}

bool textHelper::isInt(std::string_view text) {
    int32_t v = 0;
    return parseInt(text, v);
}

int32_t textHelper::percent(int32_t value, int32_t percent) {
    // The product is an integer (kept in 64 bits so large content cannot overflow), the
    // division single precision, the result cut toward zero.
    float f = static_cast<float>(int64_t(value) * int64_t(percent)) / 100.0f;
    // 7 at 50 percent is 3.5 and gives 3; -7 gives -3.
    return static_cast<int32_t>(std::trunc(f));
}

}  // namespace game
