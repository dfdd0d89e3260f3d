#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/FontManager.h"

namespace engine {

bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

namespace {

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Closing marks never start a line: "。" under its sentence reads as a stray mark.
bool noLineStart(uint32_t cp) {
    switch (cp) {
        case 0x3002: case 0xFF0C: case 0x3001: case 0xFF1B: case 0xFF1A: case 0xFF1F: case 0xFF01:  // 。，、；：？！
        case 0xFF09: case 0x3011: case 0x300D: case 0x300F: case 0x300B: case 0x3009: case 0x3015:  // ）】」』》〉〕
        case 0x201D: case 0x2019: case 0x2026: case 0x2014: case 0xFF0E: case 0x00B7: case 0x30FB:  // ”’…—．·・
        case ',': case '.': case ';': case ':': case '?': case '!': case ')': case ']': case '}': case '%':
            return true;
        default:
            return false;
    }
}

// Opening marks never end a line: they belong with what follows.
bool noLineEnd(uint32_t cp) {
    switch (cp) {
        case 0xFF08: case 0x3010: case 0x300C: case 0x300E: case 0x300A: case 0x3008: case 0x3014:  // （【「『《〈〔
        case 0x201C: case 0x2018: case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

// Bracketed runs (a keyword, a title) stay on one line when they fit one.
uint32_t closerOf(uint32_t cp) {
    switch (cp) {
        case 0x3010: return 0x3011;  // 【】
        case 0x300A: return 0x300B;  // 《》
        default: return 0;
    }
}

bool isDigit(uint32_t cp) { return (cp >= '0' && cp <= '9') || (cp >= 0xFF10 && cp <= 0xFF19); }

// Ideographs only, not the CJK punctuation blocks.
bool isHan(uint32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool isClosingBracket(uint32_t cp) {
    return cp == 0x3011 || cp == 0x300B || cp == 0xFF09 || cp == 0x300D || cp == 0x300F || cp == ')' || cp == ']';
}

class Builder {
public:
    Builder(const RichText& rich, float wrapWidth, float lineSpacing)
        : rich_(rich), els_(rich.elements), wrap_(wrapWidth), spacing_(lineSpacing) {
        for (const RichStyle& st : rich.styles) metrics_.push_back(FontManager::metrics(st.bold, st.size));
        measure();
        markBracketRuns();
        markNumberRuns();
    }

    TextLayout run(int hAlign) {
        size_t start = 0;
        for (size_t k = 0; k <= els_.size(); ++k) {
            if (k < els_.size() && !isBreak(k)) continue;
            // An empty line takes its height from the line break's style.
            int emptyStyle = k < els_.size() ? els_[k].style : (k > 0 ? els_[k - 1].style : 0);
            hardLine(start, k, emptyStyle);
            start = k + 1;
        }
        align(hAlign);
        return std::move(out_);
    }

private:
    bool isBreak(size_t k) const { return els_[k].spriteIndex < 0 && els_[k].codepoint == '\n'; }
    bool spaceAt(size_t k) const { return els_[k].spriteIndex < 0 && isSpace(els_[k].codepoint); }

    void measure() {
        adv_.resize(els_.size());
        for (size_t k = 0; k < els_.size(); ++k) {
            const RichElement& e = els_[k];
            const RichStyle& st = rich_.styles[static_cast<size_t>(e.style)];
            if (e.spriteIndex >= 0) {
                adv_[k] = static_cast<float>(metrics_[static_cast<size_t>(e.style)].height);
            } else if (e.codepoint == '\n') {
                adv_[k] = 0;
            } else if (e.codepoint == '\t') {
                adv_[k] = 4.f * static_cast<float>(FontManager::advance(st.bold, st.size, ' '));
            } else {
                if (!isSpace(e.codepoint)) FontManager::checkGlyph(e.codepoint);
                adv_[k] = static_cast<float>(FontManager::advance(st.bold, st.size, e.codepoint));
            }
        }
    }

    bool textAt(size_t k) const { return els_[k].spriteIndex < 0; }

    // A run from an opening bracket to its closer that fits a line is never broken inside.
    void markBracketRuns() {
        inRun_.assign(els_.size(), false);
        if (wrap_ <= 0) return;
        for (size_t open = 0; open < els_.size(); ++open) {
            uint32_t closer = textAt(open) ? closerOf(els_[open].codepoint) : 0;
            if (!closer) continue;
            float w = adv_[open];
            size_t k = open + 1;
            for (; k < els_.size() && !isBreak(k); ++k) {
                w += adv_[k];
                if (textAt(k) && (els_[k].codepoint == closer || els_[k].codepoint == els_[open].codepoint)) break;
            }
            if (k >= els_.size() || !textAt(k) || els_[k].codepoint != closer) continue;  // unclosed
            if (w <= wrap_ + 0.01f)
                for (size_t i = open; i < k; ++i) inRun_[i] = true;
            open = k;
        }
    }

    bool textIs(size_t k, bool (*pred)(uint32_t)) const { return k < els_.size() && textAt(k) && pred(els_[k].codepoint); }
    float widthOf(size_t first, size_t last) const {
        float w = 0;
        for (size_t k = first; k <= last; ++k) w += adv_[k];
        return w;
    }

    // "抽1 / 张牌" reads as a bare number: digits keep their measure word and a short noun after it
    // ("1张牌", "4点伤害"), and a keyword's value keeps its keyword ("【反伤】4"). A Han character
    // before the digits is not held: that would split the verb ("造 / 成4点伤害").
    void markNumberRuns() {
        if (wrap_ <= 0) return;
        for (size_t i = 0; i < els_.size(); ++i) {
            if (!textIs(i, isDigit) || (i > 0 && textIs(i - 1, isDigit))) continue;
            size_t j = i;
            while (textIs(j + 1, isDigit)) ++j;
            size_t first = i, last = j, measure = j;
            if (j + 1 < els_.size() && textAt(j + 1) && !isBreak(j + 1) && !spaceAt(j + 1)) measure = last = j + 1;
            if (measure > j && textIs(measure, isHan))
                for (size_t k = measure + 1; k <= measure + 2 && textIs(k, isHan); ++k) last = k;
            if (i > 0 && textIs(i - 1, isClosingBracket)) first = i - 1;
            // Too wide for a line: give up the noun, then the keyword, then the measure word.
            if (widthOf(first, last) > wrap_ + 0.01f) last = measure;
            if (widthOf(first, last) > wrap_ + 0.01f) first = i;
            if (widthOf(first, last) > wrap_ + 0.01f) last = j;
            for (size_t k = first; k < last; ++k) inRun_[k] = true;
            i = j;
        }
    }

    // Whether a line may end after element k (before k + 1).
    bool canBreakAfter(size_t k) const {
        if (k + 1 >= els_.size() || spaceAt(k + 1)) return false;  // spaces hang at the line's end
        if (inRun_[k]) return false;
        if (spaceAt(k)) return true;
        const RichElement &a = els_[k], &b = els_[k + 1];
        if (b.spriteIndex < 0 && noLineStart(b.codepoint)) return false;
        if (a.spriteIndex < 0 && noLineEnd(a.codepoint)) return false;
        if (a.spriteIndex >= 0 || b.spriteIndex >= 0) return true;
        return isCjk(a.codepoint) || isCjk(b.codepoint);
    }

    void hardLine(size_t begin, size_t end, int emptyStyle) {
        float full = 0;
        for (size_t k = begin; k < end; ++k) full += adv_[k];
        out_.unwrappedWidth = std::max(out_.unwrappedWidth, full);
        if (begin == end) {
            emitLine(begin, end, emptyStyle);
            return;
        }
        std::vector<size_t> starts;  // where each wrapped line begins
        size_t pos = begin;
        while (pos < end) {
            starts.push_back(pos);
            size_t k = pos;
            float x = 0;
            size_t lastBreak = end;  // none yet
            while (k < end) {
                bool overflow = wrap_ > 0 && k > pos && x + adv_[k] > wrap_ + 0.01f && !spaceAt(k);
                if (overflow) break;
                if (canBreakAfter(k)) lastBreak = k;
                x += adv_[k];
                ++k;
            }
            if (k == end) break;
            pos = (lastBreak != end && lastBreak >= pos) ? lastBreak + 1 : k;
        }
        pullDownLoneCharacter(starts, end);
        for (size_t i = 0; i < starts.size(); ++i) emitLine(starts[i], i + 1 < starts.size() ? starts[i + 1] : end, emptyStyle);
    }

    // Spaces and closing marks ride along with a character; they do not count as one.
    bool countsAsCharacter(size_t k) const { return !spaceAt(k) && !(textAt(k) && noLineStart(els_[k].codepoint)); }
    int characters(size_t begin, size_t end) const {
        int n = 0;
        for (size_t k = begin; k < end; ++k) n += countsAsCharacter(k) ? 1 : 0;
        return n;
    }

    // A paragraph never ends on a line of one character: the line before gives it a neighbour
    // when it can spare one and keep two of its own.
    void pullDownLoneCharacter(std::vector<size_t>& starts, size_t end) const {
        if (wrap_ <= 0 || starts.size() < 2) return;
        size_t prev = starts[starts.size() - 2], last = starts.back();
        if (characters(last, end) != 1) return;
        float width = 0;
        for (size_t k = last; k < end; ++k) width += adv_[k];
        for (size_t cut = last - 1; cut > prev; --cut) {
            width += adv_[cut];
            if (width > wrap_ + 0.01f) return;
            if (!canBreakAfter(cut - 1)) continue;
            if (characters(prev, cut) >= 2) starts.back() = cut;
            return;
        }
    }

    void emitLine(size_t begin, size_t end, int emptyStyle) {
        int ascent = 0, descent = 0, skip = 0;
        auto take = [&](int style) {
            const FontMetrics& m = metrics_[static_cast<size_t>(style)];
            ascent = std::max(ascent, m.ascent);
            descent = std::min(descent, m.descent);
            skip = std::max(skip, m.lineSkip);
        };
        if (begin == end) take(emptyStyle);
        for (size_t k = begin; k < end; ++k) take(els_[k].style);

        TextLayout::Line line;
        line.top = out_.lines.empty() ? 0.f : out_.lines.back().top + out_.lines.back().height * spacing_;
        line.height = static_cast<float>(std::max(skip, ascent - descent));
        line.baseline = line.top + static_cast<float>(ascent);
        line.firstGlyph = static_cast<int>(out_.glyphs.size());
        float x = 0, width = 0;
        for (size_t k = begin; k < end; ++k) {
            const FontMetrics& m = metrics_[static_cast<size_t>(els_[k].style)];
            TextLayout::Glyph g;
            g.element = static_cast<int>(k);
            g.x = x;
            g.w = adv_[k];
            g.y = line.baseline - static_cast<float>(m.ascent);
            g.h = static_cast<float>(m.height);
            g.baseline = line.baseline;
            out_.glyphs.push_back(g);
            x += adv_[k];
            if (!spaceAt(k)) width = x;
        }
        line.glyphCount = static_cast<int>(out_.glyphs.size()) - line.firstGlyph;
        line.width = width;
        out_.lines.push_back(line);
        out_.width = std::max(out_.width, width);
        out_.height = line.top + line.height;
    }

    void align(int hAlign) {
        if (hAlign <= 0) return;
        for (const TextLayout::Line& line : out_.lines) {
            float dx = (out_.width - line.width) * (hAlign == 1 ? 0.5f : 1.f);
            dx = static_cast<float>(static_cast<int>(dx));  // whole pixels keep glyphs crisp
            for (int g = 0; g < line.glyphCount; ++g) out_.glyphs[static_cast<size_t>(line.firstGlyph + g)].x += dx;
        }
    }

    const RichText& rich_;
    const std::vector<RichElement>& els_;
    float wrap_;
    float spacing_;
    std::vector<FontMetrics> metrics_;
    std::vector<float> adv_;
    std::vector<bool> inRun_;  // no break after this element: it sits inside a bracketed run or a number
    TextLayout out_;
};

}  // namespace

TextLayout TextLayout::build(const RichText& rich, float wrapWidth, float lineSpacing, int hAlign) {
    if (rich.styles.empty() || rich.elements.empty()) return {};
    return Builder(rich, wrapWidth, lineSpacing).run(hAlign);
}

}  // namespace engine
