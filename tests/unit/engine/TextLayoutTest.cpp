// Text layout from font metrics: wrapping rules, alignment, sprites, spacing, auto height and
// when the layout is computed again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/Text.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

class TextLayoutTest : public testsupport::HeadlessTest {
protected:
    Text* make(const std::string& s, float w, float h, int size = 20) {
        GameObject* o = GameObject::create("t");
        o->transform().setSize(w, h);
        Text* t = o->addComponent<Text>();
        t->setFontSize(size);
        t->setAlignment(TextAlign::upperLeft);
        t->setText(s);
        return t;
    }
    // Lines as the visible characters they hold, read from the glyph boxes' rows.
    static std::vector<std::string> rows(Text* t) {
        std::vector<std::string> out;
        float lastY = 1e9f;
        std::string vis = t->visibleText();
        for (const Text::Glyph& g : t->glyphs()) {
            if (g.box.y != lastY) {
                out.emplace_back();
                lastY = g.box.y;
            }
            if (g.charIndex >= 0) {
                size_t len = 1;
                unsigned char c = static_cast<unsigned char>(vis[static_cast<size_t>(g.byteIndex)]);
                if (c >= 0xF0) len = 4;
                else if (c >= 0xE0) len = 3;
                else if (c >= 0xC0) len = 2;
                out.back() += vis.substr(static_cast<size_t>(g.byteIndex), len);
            }
        }
        return out;
    }
};

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyTwoCharacters) {
    int adv = FontManager::advance(false, 20, 0x4E00);
    Text* t = make("一二三四五六七八", static_cast<float>(adv * 3 + adv / 2), 300);
    EXPECT_EQ(rows(t), (std::vector<std::string>{"一二三", "四五六", "七八"}));
    EXPECT_EQ(t->lineCount(), 3);
}

TEST_F(TextLayoutTest, LatinWordsBreakAtSpacesAndLongWordsAreCut) {
    float wide = 0;
    for (char c : std::string("hello world ag")) wide += static_cast<float>(FontManager::advance(false, 20, static_cast<uint32_t>(c)));
    Text* t = make("hello world again", wide, 300);
    // Spaces stay at the end of the line they follow.
    EXPECT_EQ(rows(t), (std::vector<std::string>{"hello world ", "again"}));

    float narrow = static_cast<float>(FontManager::advance(false, 20, 'a') * 4);
    Text* cut = make("abcdefghij", narrow, 300);
    auto r = rows(cut);
    ASSERT_GE(r.size(), 3u);
    std::string joined;
    for (auto& line : r) joined += line;
    EXPECT_EQ(joined, "abcdefghij");
    for (const Text::Glyph& g : cut->glyphs()) EXPECT_LE(g.box.x + g.box.w, -narrow / 2 + narrow + 0.01f);

    Text* mixed = make("攻击 attack 敌人", static_cast<float>(FontManager::advance(false, 20, 0x4E00) * 4), 300);
    for (auto& line : rows(mixed)) EXPECT_EQ(line.find("att") != std::string::npos, line.find("ack") != std::string::npos) << line;
}

// Width of `s` in the test's font, so a case can make a line end exactly where it wants.
float widthOf(const std::string& s) {
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        uint32_t cp = len == 1 ? c : (c & (0xFF >> (len + 1)));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        w += static_cast<float>(FontManager::advance(false, 20, cp));
        i += len;
    }
    return w;
}

TEST_F(TextLayoutTest, PunctuationKeepsToItsNeighbour) {
    struct Case {
        const char* text;
        const char* firstLineRoom;  // what would fit on the first line without the rule
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // A closing mark pulls the character before it down with it.
        {"获得八点护甲，抽一张牌。【保留】", "获得八点护甲，抽一张牌", {"获得八点护甲，抽一张", "牌。【保留】"}},
        {"造成六点伤害，抽一张牌", "造成六点伤害", {"造成六点伤", "害，抽一张牌"}},
        // An opening mark goes down with what it opens.
        {"护甲翻倍【消耗】", "护甲翻倍【", {"护甲翻倍", "【消耗】"}},
    };
    for (const Case& c : cases) {
        Text* t = make(c.text, widthOf(c.firstLineRoom) + 1.f, 300);
        EXPECT_EQ(rows(t), c.rows) << c.text;
    }
}

TEST_F(TextLayoutTest, BracketsAndLoneCharactersKeepCompany) {
    struct Case {
        const char* text;
        const char* firstLineRoom;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // A bracketed keyword or title goes down whole rather than split.
        {"护甲翻倍【消耗】", "护甲翻倍【消", {"护甲翻倍", "【消耗】"}},
        {"阅读并同意《隐私政策》", "阅读并同意《隐私政", {"阅读并同意", "《隐私政策》"}},
        {"打出【强化】后抽牌", "打出【强", {"打出", "【强化】", "后抽牌"}},
        // A run longer than a line still breaks inside, as any text would.
        {"【一二三四五六】", "【一二三", {"【一二三", "四五六】"}},
        // An unclosed bracket protects nothing.
        {"【一二三四五六", "【一二三", {"【一二三", "四五六"}},
        // A last line of one character takes one more from the line before.
        {"造成六点伤害", "造成六点伤", {"造成六点", "伤害"}},
        {"造成六点伤害。", "造成六点伤", {"造成六点", "伤害。"}},
        {"生命+2", "生命+", {"生命", "+2"}},
        // ... but never leaves that line with a single character of its own.
        {"生命2", "生命", {"生命", "2"}},
    };
    for (const Case& c : cases) {
        Text* t = make(c.text, widthOf(c.firstLineRoom) + 1.f, 300);
        EXPECT_EQ(rows(t), c.rows) << c.text;
    }
}

TEST_F(TextLayoutTest, NumbersKeepTheirMeasureWordAndKeyword) {
    struct Case {
        const char* text;
        const char* firstLineRoom;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // The number goes down with its measure word and a short noun; the verb stays whole.
        {"造成4点伤害", "造成4点", {"造成", "4点伤害"}},
        {"获得4点护甲，造成4点伤害", "获得4点护甲，造成4", {"获得4点护甲，造成", "4点伤害"}},
        {"获得8点护甲，抽1张牌。【保留】", "获得8点护甲，抽1张", {"获得8点护甲，抽", "1张牌。【保留】"}},
        {"勇者获得12层护甲", "勇者获得12", {"勇者获得", "12层护甲"}},
        // A keyword's value stays with the keyword.
        {"获得【反伤】4，抽牌", "获得【反伤】", {"获得", "【反伤】4，", "抽牌"}},
        // A line too narrow for the noun still keeps the measure word.
        {"造成12点伤害", "造成12", {"造成", "12点", "伤害"}},
    };
    for (const Case& c : cases) {
        Text* t = make(c.text, widthOf(c.firstLineRoom) + 1.f, 300);
        EXPECT_EQ(rows(t), c.rows) << c.text;
    }
}

TEST_F(TextLayoutTest, NoWrapRunsOverAndHardBreaksStillCount) {
    Text* t = make("一二三四五六七\n\n八", 30, 300);
    t->setWrap(false);
    EXPECT_EQ(rows(t), (std::vector<std::string>{"一二三四五六七", "八"}));
    EXPECT_EQ(t->lineCount(), 3);  // the empty line in between
    EXPECT_FLOAT_EQ(t->preferredWidth(), static_cast<float>(7 * FontManager::advance(false, 20, 0x4E00)));
}

TEST_F(TextLayoutTest, NineAlignmentsPlaceTheBlock) {
    const int size = 30;
    FontMetrics m = FontManager::metrics(false, size);
    float adv = static_cast<float>(FontManager::advance(false, size, 0x4E2D));
    float h = static_cast<float>(m.height);
    struct Case {
        TextAlign align;
        float x, y;
    } cases[] = {
        {TextAlign::upperLeft, -200, 100 - h},
        {TextAlign::upperCenter, std::round(-adv / 2), 100 - h},
        {TextAlign::upperRight, 200 - adv, 100 - h},
        {TextAlign::middleLeft, -200, std::round(100 - (200 - h) / 2) - h},
        {TextAlign::middleCenter, std::round(-adv / 2), std::round(100 - (200 - h) / 2) - h},
        {TextAlign::middleRight, 200 - adv, std::round(100 - (200 - h) / 2) - h},
        {TextAlign::lowerLeft, -200, -100},
        {TextAlign::lowerCenter, std::round(-adv / 2), -100},
        {TextAlign::lowerRight, 200 - adv, -100},
    };
    Text* t = make("中", 400, 200, size);
    for (const Case& c : cases) {
        t->setAlignment(c.align);
        ASSERT_EQ(t->glyphs().size(), 1u);
        const Rect& box = t->glyphs()[0].box;
        EXPECT_FLOAT_EQ(box.x, c.x) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(box.y, c.y) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(box.w, adv);
    }
}

TEST_F(TextLayoutTest, CentredLinesAreCentredEachOnItsOwn) {
    int adv = FontManager::advance(false, 20, 0x4E00);
    Text* t = make("一二三\n四", 300, 300);
    t->setAlignment(TextAlign::upperCenter);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FLOAT_EQ(g[0].box.x, std::round(-1.5f * static_cast<float>(adv)));
    EXPECT_NEAR(g[3].box.x, -0.5f * static_cast<float>(adv), 1.f);
}

TEST_F(TextLayoutTest, SpriteTakesTheLineHeightOnTheBaseline) {
    Text* t = make("<size=40>血<sprite=0></size>量", 500, 200);
    FontMetrics big = FontManager::metrics(false, 40);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[1].spriteIndex, 0);
    EXPECT_EQ(g[1].codepoint, 0u);
    EXPECT_FLOAT_EQ(g[1].box.h, static_cast<float>(big.height));
    EXPECT_FLOAT_EQ(g[1].box.w, static_cast<float>(big.height));
    EXPECT_FLOAT_EQ(g[1].box.x, g[0].box.x + g[0].box.w);
    EXPECT_FLOAT_EQ(g[1].box.y, g[0].box.y);  // same size, same baseline
    // The small character shares the baseline: its box bottom sits higher by the descent gap.
    FontMetrics small = FontManager::metrics(false, 20);
    EXPECT_FLOAT_EQ(g[2].box.y - g[0].box.y, static_cast<float>(small.descent - big.descent));
    EXPECT_EQ(g[2].charIndex, 1);
}

TEST_F(TextLayoutTest, BoldAndSizeTagsChangeAdvances) {
    Text* t = make("W<b>W</b><size=40>W</size>", 500, 200);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FLOAT_EQ(g[0].box.w, static_cast<float>(FontManager::advance(false, 20, 'W')));
    EXPECT_FLOAT_EQ(g[1].box.w, static_cast<float>(FontManager::advance(true, 20, 'W')));
    EXPECT_FLOAT_EQ(g[2].box.w, static_cast<float>(FontManager::advance(false, 40, 'W')));
    EXPECT_NE(FontManager::boldFile(), "");
}

TEST_F(TextLayoutTest, AutoHeightAndLineSpacing) {
    FontMetrics m = FontManager::metrics(false, 20);
    Text* t = make("一\n二\n三", 300, 10);
    t->setAutoHeight(true);
    EXPECT_FLOAT_EQ(t->transform().size().y, static_cast<float>(3 * m.lineSkip));
    t->setLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(t->transform().size().y, static_cast<float>(m.lineSkip) * (1 + 2 * 1.5f));
    EXPECT_FLOAT_EQ(t->preferredHeight(), t->transform().size().y);
    t->setText("一");
    EXPECT_FLOAT_EQ(t->transform().size().y, static_cast<float>(m.lineSkip));
    // Someone else resizing it is corrected on the next frame.
    t->transform().setSize(300, 500);
    frames(2);
    EXPECT_FLOAT_EQ(t->transform().size().y, static_cast<float>(m.lineSkip));
}

TEST_F(TextLayoutTest, CharacterAtFindsTheGlyphUnderAPoint) {
    Text* t = make("ab<sprite=0>中", 400, 100);
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 4u);
    auto centre = [](const Rect& r) { return Vec2{r.x + r.w / 2, r.y + r.h / 2}; };
    EXPECT_EQ(t->characterAt(centre(g[1].box)), 1);
    EXPECT_EQ(t->characterAt(centre(g[2].box)), -1);  // the sprite
    EXPECT_EQ(t->characterAt(centre(g[3].box)), 2);
    EXPECT_EQ(t->characterAt({-199, -49}), -1);
}

TEST_F(TextLayoutTest, LayoutRunsOnlyWhenSomethingChanged) {
    Text* t = make("攻击力提升", 200, 100);
    t->glyphs();
    frames(1);
    long before = Text::layoutCount();
    for (int i = 0; i < 5; ++i) {
        t->setText("攻击力提升");
        t->transform().setSize(200, 120);  // height only: boxes move, lines stay
        t->setAlignment(TextAlign::upperLeft);
        frames(1);
        t->glyphs();
    }
    EXPECT_EQ(Text::layoutCount(), before);
    t->transform().setSize(60, 120);
    t->glyphs();
    EXPECT_EQ(Text::layoutCount(), before + 1);
    t->setBold(true);
    frames(1);
    EXPECT_EQ(Text::layoutCount(), before + 2);
}

}  // namespace
