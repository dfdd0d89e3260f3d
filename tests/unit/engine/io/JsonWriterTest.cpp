/*
 * Checks that the compact JSON writer puts out pure ASCII that parses back to the same value.
 * Strings go through appendJsonString directly in the first two tests, and whole values through
 * toCompactJson in the rest, which cover key order, spacing and number forms. The expected texts
 * are exact, so a change in escaping or in the case of hex digits shows up here.
 */
#include "engine/io/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

using engine::toCompactJson;
using nlohmann::json;
using nlohmann::ordered_json;

std::string escaped(std::string_view s) {
    std::string out;
    engine::appendJsonString(out, s);
    return out;
}

struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

// Code points above U+FFFF need a surrogate pair: U+1F600 minus 0x10000 is 0xF600, whose upper ten
// bits 0x3D give D83D and lower ten bits 0x200 give DE00. Delete is escaped as well, though JSON
// does not require it.
TEST(JsonWriter, EscapesEveryCharacterClass) {
    const EscapeCase cases[] = {
        {"empty", "", R"("")"},
        {"plain ascii", "abc XYZ 019 ~", R"("abc XYZ 019 ~")"},
        {"space and printable punctuation", " !#$%&'()*+,-./:;<=>?@[]^_`{|}", R"(" !#$%&'()*+,-./:;<=>?@[]^_`{|}")"},
        {"quotation mark", "a\"b", R"("a\"b")"},
        {"backslash", "a\\b", R"("a\\b")"},
        {"slash stays", "a/b", R"("a/b")"},
        {"backspace", "\b", R"("\b")"},
        {"tab", "\t", R"("\t")"},
        {"line feed", "\n", R"("\n")"},
        {"form feed", "\f", R"("\f")"},
        {"carriage return", "\r", R"("\r")"},
        {"nul", std::string(1, '\0'), R"("\u0000")"},
        {"other control", "\x01\x1f", R"("\u0001\u001F")"},
        {"delete", "\x7f", R"("\u007F")"},
        {"latin-1", "\xc3\xa9", R"("\u00E9")"},
        {"chinese", "普通", R"("\u666E\u901A")"},
        {"full-width comma", "，", R"("\uFF0C")"},
        {"last BMP", "\xef\xbf\xbf", R"("\uFFFF")"},
        {"beyond BMP", "\xf0\x9f\x98\x80", R"("\uD83D\uDE00")"},
        {"highest code point", "\xf4\x8f\xbf\xbf", R"("\uDBFF\uDFFF")"},
        {"mixed", "攻击+1\n", R"("\u653B\u51FB+1\n")"},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.name;
}

// A cut-off sequence that began well gives one replacement, so E6 99 becomes a single U+FFFD.
// Where the second byte can't follow the lead, the bytes are replaced one by one, so ED A0 80
// gives three.
TEST(JsonWriter, InvalidUtf8BecomesReplacementAndLogsOnce) {
    engine::Log::clearRecent();
    const EscapeCase cases[] = {
        {"lone continuation", "a\x80z", R"("a\uFFFDz")"},
        {"overlong", "\xc0\xaf", R"("\uFFFD\uFFFD")"},
        {"truncated at end", "a\xe6\x99", R"("a\uFFFD")"},
        {"truncated before ascii", "\xe6\x99z", R"("\uFFFDz")"},
        {"encoded surrogate", "\xed\xa0\x80", R"("\uFFFD\uFFFD\uFFFD")"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"},
        {"invalid lead", "\xff", R"("\uFFFD")"},
    };
    for (const auto& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.name;
    int warnings = 0;
    // Adds 1 for each matching line; seven broken strings must leave one warning between them.
    for (const auto& line : engine::Log::recent()) warnings += line.find("invalid UTF-8") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(JsonWriter, CompactFormKeepsKeyOrderAndNoSpaces) {
    ordered_json v;
    v["zeta"] = 1;
    v["alpha"] = ordered_json::array({true, false, nullptr, "名字"});
    v["mid"] = ordered_json::object();
    v["mid"]["k"] = ordered_json::array();
    v["名"] = "x";
    EXPECT_EQ(toCompactJson(v), R"({"zeta":1,"alpha":[true,false,null,"\u540D\u5B57"],"mid":{"k":[]},"\u540D":"x"})");

    // The plain json type sorts its keys, so b before a comes out reversed.
    json sorted = {{"b", 1}, {"a", 2}};
    EXPECT_EQ(toCompactJson(sorted), R"({"a":2,"b":1})");
}

TEST(JsonWriter, NumbersAsNlohmannPrintsThem) {
    struct NumberCase {
        // Holding the value as JSON keeps its kind, so 0 prints as an integer and 1.0 keeps its
        // fraction. 0.1f is widened to double first, which is why its extra digits show.
        ordered_json in;
        const char* out;
    };
    const NumberCase cases[] = {
        {0, "0"},
        {-42, "-42"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {1.0, "1.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e14, "100000000000000.0"},
        {1e15, "1e+15"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {0.1f, "0.10000000149011612"},
        {1.5e-7, "1.5e-07"},
        {-0.0, "-0.0"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(toCompactJson(c.in), c.out) << c.in.dump();
}

TEST(JsonWriter, OutputParsesBackToTheSameValue) {
    ordered_json v = {{"text", "普通\t\"引号\"\\ 😀"}, {"n", -7}, {"f", 0.125}, {"list", {1, "二", nullptr}}};
    std::string s = toCompactJson(v);
    // The tab, the quotes, the Chinese text and the emoji must have become escapes, so that
    // printable ASCII is left.
    for (char c : s) EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126);
    EXPECT_EQ(ordered_json::parse(s), v);
}

}  // namespace
