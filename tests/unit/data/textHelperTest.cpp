/*
 * Pins how game text is cut into pieces and read as numbers: empty pieces survive a split, and
 * text that is not wholly an integer in int range becomes the fallback.
 */
#include "game/data/textHelper.h"

#include <gtest/gtest.h>

namespace {

using game::textHelper;
using list = std::vector<std::string>;

TEST(textHelperTest, SplitKeepsEmptyPieces) {
    EXPECT_EQ(textHelper::splitList(""), list{""});
    // The parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ(textHelper::splitList("嘲讽，重生"), (list{"嘲讽", "重生"}));
    EXPECT_EQ(textHelper::splitList("，a，，"), (list{"", "a", "", ""}));
    EXPECT_EQ(textHelper::splitList("a,b"), list{"a,b"});  // only the full-width comma separates
    EXPECT_EQ(textHelper::split("甲；乙", textHelper::semicolon), (list{"甲", "乙"}));
    EXPECT_EQ(textHelper::split("火球+冰锥", textHelper::plus), (list{"火球", "冰锥"}));
}

TEST(textHelperTest, LenientIntegersAndPercentages) {
    struct intCase {
        const char* text;
        int value;
    };
    // Outer whitespace and one sign are accepted, and 2147483648, one past INT_MAX, gives 0 rather
    // than wrapping.
    const intCase cases[] = {{"15", 15},   {" -3 ", -3},  {"+7", 7},      {"", 0},           {"abc", 0},
                             {"1.5", 0},   {"12a", 0},    {"- 3", 0},     {"2147483647", 2147483647},
                             {"-2147483648", -2147483647 - 1}, {"2147483648", 0}, {"\t42\n", 42}};
    for (const auto& c : cases) EXPECT_EQ(textHelper::toInt(c.text), c.value) << '"' << c.text << '"';
    // The second argument replaces 0 as the result for unreadable text.
    EXPECT_EQ(textHelper::toInt("x", 3), 3);
    EXPECT_TRUE(textHelper::isInt(" 5"));
    EXPECT_FALSE(textHelper::isInt("五"));

    EXPECT_EQ(textHelper::percent(10, 25), 2);    // 2.5 cut toward zero
    EXPECT_EQ(textHelper::percent(-10, 25), -2);
    EXPECT_EQ(textHelper::percent(150, 80), 120);
    EXPECT_TRUE(textHelper::contains("卡牌附魔，卡牌融合", "卡牌融合"));
    EXPECT_FALSE(textHelper::contains("副职业", "卡牌"));
}

}  // namespace
