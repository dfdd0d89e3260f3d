/*
 * Turns a tagged string into styled elements in one pass from left to right. Parser::run tries
 * each '<' as the start of a tag and otherwise decodes one codepoint; applyTag changes the style
 * stack or adds a sprite, and an element takes the style that is on top at that moment. The full
 * styles and the tag kinds sit in two stacks that must grow and shrink together, which lets a
 * closing tag remove its own opener even when tags overlap.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Utf8.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

namespace {

std::optional<int> parseCount(std::string_view digits, int maxValue) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The whole view must be consumed, so "12px" is refused, as are "-1" and anything above
    // maxValue.
    if (ec != std::errc{} || end != digits.data() + digits.size() || v < 0 || v > maxValue) return std::nullopt;
    return v;
}

std::optional<uint32_t> parseHexColor(std::string_view v) {
    // The length check also makes the fixed end pointer below valid. "#FF8000" gives 0xFF8000,
    // while the short "#F80" is refused.
    if (v.size() != 7 || v[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    auto [end, ec] = std::from_chars(v.data() + 1, v.data() + 7, rgb, 16);
    if (ec != std::errc{} || end != v.data() + 7) return std::nullopt;
    return rgb;
}

class Parser {
public:
    Parser(const std::string& s, const RichStyle& base) : s_(s) {
        out_.styles.push_back(base);
        stack_.push_back(base);
    }

    RichText run() {
        size_t i = 0;
        while (i < s_.size()) {
            if (s_[i] == '<') {
                size_t close = s_.find('>', i + 1);
                // A refused tag gives up only its '<', and scanning resumes right after it. In "<i
                // <b>x" the first try reads "i <b" and fails, yet the later <b> still applies.
                if (close != std::string::npos && applyTag(std::string_view(s_).substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            uint32_t cp = utf8::next(s_, i);
            // Dropped before it is counted, so "\r\n" yields one line break and the indexes match
            // the visible text.
            if (cp == '\r') continue;
            addChar(cp);
        }
        return std::move(out_);
    }

private:
    enum class Kind { bold, color, size };

    // True when the tag was understood and applied; false leaves it as plain text.
    bool applyTag(std::string_view tag) {
        if (tag == "b") return push(Kind::bold, [](RichStyle& st) { st.bold = true; });
        if (tag == "/b") return pop(Kind::bold);
        if (tag == "/color") return pop(Kind::color);
        if (tag == "/size") return pop(Kind::size);
        if (tag.starts_with("color=")) {
            auto rgb = parseHexColor(tag.substr(6));
            if (!rgb) return false;
            return push(Kind::color, [&](RichStyle& st) {
                st.tinted = true;
                st.rgb = *rgb;
            });
        }
        if (tag.starts_with("size=")) {
            auto px = parseCount(tag.substr(5), 512);
            if (!px || *px == 0) return false;
            return push(Kind::size, [&](RichStyle& st) { st.size = *px; });
        }
        if (tag.starts_with("sprite=")) {
            auto n = parseCount(tag.substr(7), 9999);
            if (!n) return false;
            // Codepoint 0 and both indexes of -1 stay at their defaults, and chars_ does not
            // advance: the text after a sprite is numbered as if it were not there.
            RichElement e;
            e.spriteIndex = *n;
            e.style = styleIndex(stack_.back());
            out_.elements.push_back(e);
            return true;
        }
        return false;
    }

    template <class F>
    bool push(Kind k, F change) {
        RichStyle st = stack_.back();
        change(st);
        stack_.push_back(st);
        kinds_.push_back(k);
        return true;
    }

    // Closes the innermost open tag of this kind; styles opened after it keep their own change.
    bool pop(Kind k) {
        for (size_t n = kinds_.size(); n-- > 0;) {
            if (kinds_[n] != k) continue;
            kinds_.erase(kinds_.begin() + static_cast<long>(n));
            // kinds_[n] opened stack_[n + 1], hence the offset. For <b><color=#FF0000></b> entry 1
            // goes, the colour entry slides down into its place, and rebuilding from there leaves
            // it red with the base's weight.
            stack_.erase(stack_.begin() + static_cast<long>(n) + 1);
            rebuildFrom(n + 1);
            return true;
        }
        return false;
    }

    // Re-derives the styles above a removed entry from the ones below it.
    void rebuildFrom(size_t level) {
        for (size_t n = level; n < stack_.size(); ++n) {
            RichStyle st = stack_[n - 1];
            // Still the old entry, read for its own colour or size before the assignment below
            // overwrites it.
            const RichStyle& had = stack_[n];
            switch (kinds_[n - 1]) {
                case Kind::bold: st.bold = true; break;
                case Kind::color:
                    st.tinted = true;
                    st.rgb = had.rgb;
                    break;
                case Kind::size: st.size = had.size; break;
            }
            stack_[n] = st;
        }
    }

    int styleIndex(const RichStyle& st) {
        // Equal styles share one index, and the base, added first, is index 0.
        for (size_t n = 0; n < out_.styles.size(); ++n)
            if (out_.styles[n] == st) return static_cast<int>(n);
        out_.styles.push_back(st);
        return static_cast<int>(out_.styles.size() - 1);
    }

    void addChar(uint32_t cp) {
        RichElement e;
        e.codepoint = cp;
        e.charIndex = chars_++;
        // Taken before the append, so it is the offset of the character's first byte.
        e.byteIndex = static_cast<int>(out_.visible.size());
        e.style = styleIndex(stack_.back());
        utf8::append(out_.visible, cp);
        out_.elements.push_back(e);
    }

    const std::string& s_;
    RichText out_;
    std::vector<RichStyle> stack_;  // stack_[0] is the base; stack_[n + 1] is opened by kinds_[n]
    std::vector<Kind> kinds_;
    int chars_ = 0;
};

}  // namespace

RichText RichText::parse(const std::string& utf8, const RichStyle& base) { return Parser(utf8, base).run(); }

}  // namespace engine
