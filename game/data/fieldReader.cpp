/*
 * Reads single JSON values into members and builds the problem lines. A reader either consumes its
 * value or lets mismatch skip it, so the position ends just past the value in both cases.
 */
#include "game/data/fieldReader.h"

namespace game {

bool fieldReader::readValue(int32_t& v) {
    const auto& t = peek();
    if (t.k != jsonTokens::kind::integer) return mismatch("an integer");
    // The range is tested before the cast, which would otherwise change the number: 2147483648 is
    // refused, not wrapped to a negative.
    if (t.flag || t.integer < std::numeric_limits<int32_t>::min() || t.integer > std::numeric_limits<int32_t>::max())
        return mismatch("a 32-bit integer");
    v = static_cast<int32_t>(t.integer);
    ++pos_;
    return true;
}

bool fieldReader::readValue(bool& v) {
    const auto& t = peek();
    if (t.k != jsonTokens::kind::boolean) return mismatch("true or false");
    v = t.flag;
    ++pos_;
    return true;
}

bool fieldReader::readValue(optText& v) {
    const auto& t = peek();
    if (t.k == jsonTokens::kind::null) {
        v.reset();
    } else if (t.k == jsonTokens::kind::text) {
        v = optText(t_.textOf(t));
    } else {
        return mismatch("a text");
    }
    ++pos_;
    return true;
}

// A plain value takes one pass; for [1,[2]] the depth runs 1, 1, 2, 2, 1, 0, so six tokens are
// passed.
void fieldReader::skipValue() {
    int depth = 0;
    do {
        switch (toks_[pos_].k) {
            case jsonTokens::kind::beginObject:
            case jsonTokens::kind::beginArray: ++depth; break;
            case jsonTokens::kind::endObject:
            case jsonTokens::kind::endArray: --depth; break;
            default: break;
        }
        ++pos_;
    } while (depth > 0 && pos_ < toks_.size());
}

bool fieldReader::mismatch(const char* expected) {
    problem(std::string("expected ") + expected);
    skipValue();
    return false;
}

void fieldReader::problem(const std::string& what) {
    std::string where = pathText();
    problems.push_back(where.empty() ? what : where + ": " + what);
}

std::string fieldReader::pathText() const {
    std::string s;
    // depth_ keeps counting beyond maxPath while path_ does not grow, hence both bounds. A result
    // looks like allDifficulty[2].gold.
    for (size_t i = 0; i < depth_ && i < maxPath; ++i) {
        const auto& p = path_[i];
        if (p.name) {
            if (!s.empty()) s += '.';
            s += p.name;
        } else {
            s += '[' + std::to_string(p.index) + ']';
        }
    }
    return s;
}

}  // namespace game
