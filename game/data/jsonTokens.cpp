/*
 * Turns a JSON text into a flat list of tokens plus one buffer with all decoded strings. parse
 * sizes the buffer and starts the scanner, whose value method picks a method by the first
 * character; objects and arrays call value again for their members. Tokens are appended in reading
 * order, so {"a":[1]} gives beginObject, key, beginArray, integer, endArray, endObject. Text and
 * key tokens hold an offset and a length into the buffer. The first error stops the scan, and
 * parse then leaves both lists empty.
 */
#include "game/data/jsonTokens.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace game {

namespace {

// Bytes that stand for themselves inside a JSON text: printable ASCII except '"' and '\\'.
struct plainTable {
    bool v[256] = {};
    constexpr plainTable() {
        // Control characters and bytes from 0x80 up stay false, which makes string() stop at them
        // and check them separately.
        for (int c = 0x20; c < 0x80; ++c) v[c] = c != '"' && c != '\\';
    }
};
constexpr plainTable plainBytes;
constexpr const bool* plainByte = plainBytes.v;

// Value of a hexadecimal digit, -1 for any other byte.
struct hexTable {
    signed char v[256] = {};
    constexpr hexTable() {
        // Every byte is set to -1 first, because the default 0 would pass for a valid digit.
        for (int c = 0; c < 256; ++c) v[c] = -1;
        for (int c = '0'; c <= '9'; ++c) v[c] = static_cast<signed char>(c - '0');
        for (int c = 'a'; c <= 'f'; ++c) v[c] = static_cast<signed char>(c - 'a' + 10);
        for (int c = 'A'; c <= 'F'; ++c) v[c] = static_cast<signed char>(c - 'A' + 10);
    }
};
constexpr hexTable hexDigits;

}  // namespace

// Strict recursive-descent scanner that appends tokens as it goes.
class jsonScanner {
public:
    // The buffer's address is taken once here, so the buffer must have its full size before the
    // scanner is built and must not be resized during the scan.
    jsonScanner(std::string_view text, jsonTokens& out) : s_(text), t_(out), out_(out.strings_.data()) {}

    bool run(std::string& error) {
        // A UTF-8 byte order mark is allowed at the very start only; elsewhere outside a string it
        // is an unexpected character.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipBlanks();
        if (!value(0)) {
            error = error_;
            return false;
        }
        skipBlanks();
        // Exactly one value is accepted, so "1 2" fails at the 2.
        if (pos_ != s_.size()) {
            fail("text after the end of the value");
            error = error_;
            return false;
        }
        return true;
    }

private:
    // Limits the recursion of value, object and array, and so the stack used. The outermost
    // container has depth 1; the 257th nested one is refused.
    static constexpr int maxDepth = 256;

    bool fail(const char* what) {
        // The first message is kept, together with the position at that moment. The result is
        // always false so that callers can return it directly.
        if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
        return false;
    }
    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return s_[pos_]; }

    void skipBlanks() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }

    // The returned reference is valid only until the next add, which may move the vector's
    // storage.
    jsonTokens::token& add(jsonTokens::kind k) {
        t_.tokens_.emplace_back();
        t_.tokens_.back().k = k;
        return t_.tokens_.back();
    }

    // Callers skip blanks beforehand. A character that starts no other value goes to number(),
    // which reports it as unexpected.
    bool value(int depth) {
        if (atEnd()) return fail("unexpected end of text");
        switch (peek()) {
            case '{': return object(depth + 1);
            case '[': return array(depth + 1);
            case '"': return string(jsonTokens::kind::text);
            case 't': return literal("true", jsonTokens::kind::boolean, true);
            case 'f': return literal("false", jsonTokens::kind::boolean, false);
            case 'n': return literal("null", jsonTokens::kind::null, false);
            default: return number();
        }
    }

    bool object(int depth) {
        if (depth > maxDepth) return fail("nested too deeply");
        ++pos_;
        add(jsonTokens::kind::beginObject);
        skipBlanks();
        // The empty object is handled before the loop, because the loop insists on a key. This is
        // also why a trailing comma, as in {"a":1,}, fails with "expected a key".
        if (!atEnd() && peek() == '}') {
            ++pos_;
            add(jsonTokens::kind::endObject);
            return true;
        }
        while (true) {
            skipBlanks();
            if (atEnd() || peek() != '"') return fail("expected a key");
            if (!string(jsonTokens::kind::key)) return false;
            skipBlanks();
            if (atEnd() || peek() != ':') return fail("expected ':'");
            ++pos_;
            skipBlanks();
            if (!value(depth)) return false;
            switch (afterMember('}', jsonTokens::kind::endObject)) {
                case next::more: continue;
                case next::closed: return true;
                case next::failed: return false;
            }
        }
    }

    bool array(int depth) {
        if (depth > maxDepth) return fail("nested too deeply");
        ++pos_;
        add(jsonTokens::kind::beginArray);
        skipBlanks();
        // As with objects, "[]" ends here, while in "[1,]" the bracket after the comma is read as
        // a value and refused.
        if (!atEnd() && peek() == ']') {
            ++pos_;
            add(jsonTokens::kind::endArray);
            return true;
        }
        while (true) {
            skipBlanks();
            if (!value(depth)) return false;
            switch (afterMember(']', jsonTokens::kind::endArray)) {
                case next::more: continue;
                case next::closed: return true;
                case next::failed: return false;
            }
        }
    }

    // Three outcomes are needed, since a plain bool could not tell a closed container from an
    // error.
    enum class next { more, closed, failed };

    // After a member of an object or array: a ',' asks for another, `close` ends the container.
    next afterMember(char close, jsonTokens::kind endKind) {
        skipBlanks();
        if (atEnd()) {
            fail("unexpected end of text");
            return next::failed;
        }
        if (peek() == ',') {
            ++pos_;
            return next::more;
        }
        if (peek() == close) {
            ++pos_;
            add(endKind);
            return next::closed;
        }
        fail(close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
        return next::failed;
    }

    bool literal(const char* word, jsonTokens::kind k, bool flag) {
        size_t n = std::strlen(word);
        // Near the end of the text substr returns fewer characters, which compare unequal. Only
        // the word itself is matched: in "truex" the x is refused by whoever reads on after the
        // value.
        if (s_.substr(pos_, n) != word) return fail("unknown word");
        pos_ += n;
        add(k).flag = flag;
        return true;
    }

    bool number() {
        size_t start = pos_;
        if (!atEnd() && peek() == '-') ++pos_;
        if (atEnd() || peek() < '0' || peek() > '9') return fail("unexpected character");
        // A leading zero stands alone, so "012" is read as 0 and the scan then fails at the 1.
        if (peek() == '0') ++pos_;
        else
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        bool integral = true;
        if (!atEnd() && peek() == '.') {
            integral = false;
            ++pos_;
            if (atEnd() || peek() < '0' || peek() > '9') return fail("expected a digit");
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            integral = false;
            ++pos_;
            if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
            if (atEnd() || peek() < '0' || peek() > '9') return fail("expected a digit");
            while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        }
        const char* b = s_.data() + start;
        const char* e = s_.data() + pos_;
        if (integral) {
            auto& tok = add(jsonTokens::kind::integer);
            // On overflow from_chars leaves its target unchanged, so the flag is what marks the
            // number as unusable.
            auto r = std::from_chars(b, e, tok.integer);
            if (r.ec != std::errc()) tok.flag = true;  // beyond 64 bits: read as a number that fits nothing
            return true;
        }
        add(jsonTokens::kind::floating);  // no member holds a fraction; its value is never read
        return true;
    }

    bool hex4(unsigned& unit) {
        // The length is checked first because all four bytes are then read at once.
        if (pos_ + 4 > s_.size()) return fail("short \\u escape");
        const auto* p = reinterpret_cast<const unsigned char*>(s_.data() + pos_);
        int a = hexDigits.v[p[0]], b = hexDigits.v[p[1]], c = hexDigits.v[p[2]], d = hexDigits.v[p[3]];
        // A single -1 makes the combined value negative, so one test covers all four digits.
        if ((a | b | c | d) < 0) return fail("bad \\u escape");
        // The digits 4, e, 2, d give 0x4000 + 0xE00 + 0x20 + 0xD = 0x4E2D.
        unit = unsigned(a << 12 | b << 8 | c << 4 | d);
        pos_ += 4;
        return true;
    }

    // Decoded text goes straight into the buffer, which parse() sized to the whole input: no
    // escape makes text longer than its source.
    void put(char c) { out_[used_++] = c; }
    void put(const char* p, size_t n) {
        std::memcpy(out_ + used_, p, n);
        used_ += n;
    }

    void putUtf8(char32_t cp) {
        char b[4];
        size_t n = 0;
        if (cp < 0x80) {
            b[n++] = char(cp);
        } else if (cp < 0x800) {
            b[n++] = char(0xC0 | (cp >> 6));
            b[n++] = char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            b[n++] = char(0xE0 | (cp >> 12));
            b[n++] = char(0x80 | ((cp >> 6) & 0x3F));
            b[n++] = char(0x80 | (cp & 0x3F));
        } else {
            b[n++] = char(0xF0 | (cp >> 18));
            b[n++] = char(0x80 | ((cp >> 12) & 0x3F));
            b[n++] = char(0x80 | ((cp >> 6) & 0x3F));
            b[n++] = char(0x80 | (cp & 0x3F));
        }
        put(b, n);
    }

    // Expects the position just after the backslash.
    bool escape() {
        if (atEnd()) return fail("unexpected end of text");
        char c = s_[pos_++];
        switch (c) {
            case '"': put('"'); return true;
            case '\\': put('\\'); return true;
            case '/': put('/'); return true;
            case 'b': put('\b'); return true;
            case 'f': put('\f'); return true;
            case 'n': put('\n'); return true;
            case 'r': put('\r'); return true;
            case 't': put('\t'); return true;
            case 'u': break;
            // Steps back so that the error names the offending character and not the one after it.
            default: --pos_; return fail("bad escape");
        }
        unsigned unit = 0;
        if (!hex4(unit)) return false;
        char32_t cp = unit;
        // A high surrogate is only half a character and must be followed directly by an escaped
        // low one. D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (s_.substr(pos_, 2) != "\\u") return fail("lone surrogate");
            pos_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
            cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return fail("lone surrogate");
        }
        putUtf8(cp);
        return true;
    }

    // Length of the valid UTF-8 sequence starting at `pos_` (a byte of 0x80 or more); 0 if invalid.
    size_t utf8Length() const {
        auto at = [&](size_t i) { return static_cast<unsigned char>(s_[i]); };
        unsigned char b = at(pos_);
        size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only begin overlong forms of ASCII, so they are refused along with stray
        // continuation bytes.
        if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            // These limits narrow the second byte only. After E0 and F0 they exclude overlong
            // forms, after ED the surrogates, and after F4 anything above U+10FFFF.
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        if (pos_ + len > s_.size()) return 0;
        for (size_t k = 1; k < len; ++k) {
            unsigned char c = at(pos_ + k);
            if (c < lo || c > hi) return 0;
            // From the third byte on, the full continuation range applies again.
            lo = 0x80;
            hi = 0xBF;
        }
        return len;
    }

    // A BMP character written as \uXXXX (the save writer's form of all non-ASCII text), decoded
    // without the general escape path; false when the escape is anything else.
    bool quickUnicode(size_t at, char32_t& cp) const {
        if (at + 6 > s_.size() || s_[at + 1] != 'u') return false;
        const auto* p = reinterpret_cast<const unsigned char*>(s_.data() + at + 2);
        int a = hexDigits.v[p[0]], b = hexDigits.v[p[1]], c = hexDigits.v[p[2]], d = hexDigits.v[p[3]];
        if ((a | b | c | d) < 0) return false;
        cp = char32_t(a << 12 | b << 8 | c << 4 | d);
        // Surrogates are left to escape(), which pairs them or reports them. The position is not
        // moved here, so the caller can start over at the backslash.
        return cp < 0xD800 || cp > 0xDFFF;
    }

    bool string(jsonTokens::kind k) {
        ++pos_;  // opening quote
        // The offset is remembered before any byte is written; the text then grows from there
        // piece by piece.
        const size_t offset = used_;
        const char* const base = s_.data();
        const size_t size = s_.size();
        while (true) {
            size_t p = pos_;
            while (p < size && plainByte[static_cast<unsigned char>(base[p])]) ++p;
            // The whole run of plain bytes is copied in one go.
            put(base + pos_, p - pos_);
            pos_ = p;
            if (p >= size) return fail("unterminated text");
            auto c = static_cast<unsigned char>(base[p]);
            if (c == '"') {
                ++pos_;
                break;
            }
            if (c == '\\') {
                char32_t cp = 0;
                if (quickUnicode(p, cp)) {
                    pos_ = p + 6;
                    putUtf8(cp);
                    continue;
                }
                ++pos_;
                if (!escape()) return false;
            } else if (c < 0x20) {
                return fail("control character in text");
            } else {
                // Only bytes of 0x80 or more get here, as utf8Length requires.
                size_t len = utf8Length();
                if (len == 0) return fail("invalid UTF-8");
                put(base + pos_, len);
                pos_ += len;
            }
        }
        // The token is added once the closing quote is found, so an unfinished string leaves none.
        auto& tok = add(k);
        // Offsets stay valid when the buffer is resized after the scan, which a pointer might not.
        // They fit 32 bits because parse refuses longer texts.
        tok.offset = static_cast<uint32_t>(offset);
        tok.length = static_cast<uint32_t>(used_ - offset);
        return true;
    }

    std::string_view s_;
    jsonTokens& t_;
    char* out_;  // the text buffer, sized by parse() before scanning
    size_t pos_ = 0;
    std::string error_;

public:
    size_t used_ = 0;  // bytes of the text buffer in use
};

bool jsonTokens::parse(std::string_view text, std::string& error) {
    // Earlier results are discarded even if the new text fails.
    tokens_.clear();
    strings_.clear();
    if (text.size() >= std::numeric_limits<uint32_t>::max()) {
        error = "text too long";
        return false;
    }
    // A guess of one token per six bytes, for example 116 for 600 bytes; with more tokens the
    // vector simply grows.
    tokens_.reserve(text.size() / 6 + 16);
    // Must come before the scanner is built, which takes the buffer's address.
    strings_.resize(text.size());
    jsonScanner scanner(text, *this);
    bool ok = scanner.run(error);
    // Cuts the buffer down to the decoded bytes.
    strings_.resize(scanner.used_);
    if (ok) return true;
    tokens_.clear();
    strings_.clear();
    return false;
}

}  // namespace game
