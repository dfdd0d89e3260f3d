// Rich tag parsing: styles of runs, sprites, and tags that must stay visible as plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Starting style for every parse here. Text outside any accepted tag must compare equal to it, so
// the odd size of 20 also shows that the base is passed through.
RichStyle base() {
    RichStyle b;
    b.size = 20;
    return b;
}

// Elements hold an index into the styles table of their RichText. The returned reference points
// into t and is valid only as long as t is.
const RichStyle& styleOf(const RichText& t, size_t element) {
    return t.styles[static_cast<size_t>(t.elements[element].style)];
}

TEST(RichText, RunsTakeBoldColourAndSize) {
    // Styles nest: d carries bold, colour and size 40 together, and after the three closing tags e
    // must be back at the base style.
    RichText t = RichText::parse("a<b>b<color=#FF8000>c<size=40>d</size></color></b>e", base());
    ASSERT_EQ(t.visible, "abcde");
    ASSERT_EQ(t.elements.size(), 5u);
    EXPECT_FALSE(styleOf(t, 0).bold);
    EXPECT_TRUE(styleOf(t, 1).bold);
    EXPECT_FALSE(styleOf(t, 1).tinted);
    EXPECT_TRUE(styleOf(t, 2).bold);
    EXPECT_TRUE(styleOf(t, 2).tinted);
    EXPECT_EQ(styleOf(t, 2).rgb, 0xFF8000u);
    EXPECT_EQ(styleOf(t, 2).size, 20);
    EXPECT_EQ(styleOf(t, 3).size, 40);
    EXPECT_EQ(styleOf(t, 3).rgb, 0xFF8000u);
    EXPECT_EQ(styleOf(t, 4), base());
}

TEST(RichText, ClosingOutOfOrderKeepsTheOtherStyle) {
    // The closing b comes while colour is the innermost tag. It must end bold only, so y is still
    // green.
    RichText t = RichText::parse("<b><color=#00FF00>x</b>y</color>z", base());
    ASSERT_EQ(t.visible, "xyz");
    EXPECT_TRUE(styleOf(t, 0).bold);
    EXPECT_FALSE(styleOf(t, 1).bold);
    EXPECT_TRUE(styleOf(t, 1).tinted);
    EXPECT_EQ(styleOf(t, 1).rgb, 0x00FF00u);
    EXPECT_FALSE(styleOf(t, 2).tinted);
}

TEST(RichText, SpritesAreElementsOutsideTheVisibleText) {
    RichText t = RichText::parse("攻<sprite=2>击", base());
    EXPECT_EQ(t.visible, "攻击");
    ASSERT_EQ(t.elements.size(), 3u);
    EXPECT_EQ(t.elements[1].spriteIndex, 2);
    EXPECT_EQ(t.elements[1].charIndex, -1);
    // The sprite takes element slot 1 but no character, so the second ideograph is element 2 with
    // character index 1.
    EXPECT_EQ(t.elements[2].charIndex, 1);
    EXPECT_EQ(t.elements[2].byteIndex, 3);  // after one three-byte character
}

TEST(RichText, UnknownAndMalformedTagsStayAsText) {
    const std::vector<std::string> kept = {
        "<i>x</i>", "<color=red>x", "<color=#12345>x", "<color=#GGGGGG>x", "<size=0>x", "<size=-3>x",
        "<size=abc>x", "<sprite=>x", "</b>x", "</color>x", "a < b", "<b", "<size=99999>x",
    };
    for (const std::string& s : kept) {
        RichText t = RichText::parse(s, base());
        std::string expected = s;
        // Only well-formed tags disappear; none of these is.
        EXPECT_EQ(t.visible, expected) << s;
        // Text staying visible is not enough: a rejected tag must not change the style of what
        // follows either.
        for (size_t i = 0; i < t.elements.size(); ++i) EXPECT_EQ(styleOf(t, i), base()) << s;
    }
}

TEST(RichText, LineBreaksAndBrokenUtf8) {
    RichText t = RichText::parse("一\r\n二\xFF", base());
    // The \r\n pair gives a single '\n' element, and the byte 0xFF, which is never valid in UTF-8,
    // gives one U+FFFD: four elements in all.
    ASSERT_EQ(t.elements.size(), 4u);
    EXPECT_EQ(t.elements[1].codepoint, static_cast<uint32_t>('\n'));
    EXPECT_EQ(t.elements[3].codepoint, 0xFFFDu);
    EXPECT_EQ(t.elements[3].charIndex, 3);
}

}  // namespace
