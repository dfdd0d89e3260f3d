#include "game/account/QUtils.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(QUtils, IsNullOrWhiteSpace) {
    struct Case {
        std::optional<std::string_view> text;
        bool blank;
    } cases[] = {
        {std::nullopt, true},     {"", true},         {"   ", true},        {" \t\r\n\v\f", true},
        {"\xE3\x80\x80", true},   // full-width blank from an input method
        {"\xC2\xA0 ", true},      // no-break space
        {"a", false},             {"  a  ", false},   {"中", false},       {"\xFF", false},  // a broken byte is not blank
    };
    for (auto& c : cases) EXPECT_EQ(QUtils::IsNullOrWhiteSpace(c.text), c.blank) << (c.text ? *c.text : "<missing>");
}

TEST(QUtils, GetValueGivesTheDefaultForAnotherType) {
    QTable t = {{"n", 5}, {"s", "text"}, {"big", 4294967296LL}, {"f", 1.5}, {"b", true}, {"nested", {{"k", 1}}}};
    EXPECT_EQ(QUtils::GetValue<int32_t>(t, "n", -1), 5);
    EXPECT_EQ(QUtils::GetValue<std::string>(t, "n", "dflt"), "dflt");  // an integer asked for as a text
    EXPECT_EQ(QUtils::GetValue<int32_t>(t, "s", -1), -1);
    EXPECT_EQ(QUtils::GetValue<int32_t>(t, "big", -1), -1);  // beyond 32 bits
    EXPECT_EQ(QUtils::GetValue<int32_t>(t, "f", -1), -1);    // not an integer
    EXPECT_EQ(QUtils::GetValue<int32_t>(t, "b", -1), -1);
    EXPECT_EQ(QUtils::GetValue<bool>(t, "b", false), true);
    EXPECT_EQ(QUtils::GetValue<std::string>(t, "missing", "dflt"), "dflt");
    EXPECT_EQ(QUtils::GetValue<QTable>(t, "s", QTable::object()), QTable::object());  // a text asked for as a table
    EXPECT_EQ(QUtils::GetValue<std::string>(QTable::array(), "s", "dflt"), "dflt");
}

TEST(QUtils, GetTable) {
    QTable t = {{"s", "text"}, {"nested", {{"k", 1}}}};
    ASSERT_TRUE(QUtils::GetTable(t, "nested"));
    EXPECT_EQ((*QUtils::GetTable(t, "nested"))["k"], 1);
    EXPECT_FALSE(QUtils::GetTable(t, "s"));
    EXPECT_FALSE(QUtils::GetTable(t, "missing"));
}

}  // namespace
}  // namespace game
