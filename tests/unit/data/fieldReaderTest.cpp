/*
 * Tests the path from JSON text to game records and back. The tokenizer is tried alone first, on
 * which texts it accepts and how it decodes escapes. Then whole records are read through
 * loadGameData::readText, which returns false and fills a list of problems, each naming the path
 * of the offending member. The last test writes a record with fieldWriter, reads it back and
 * compares the two texts.
 */
#include "game/data/fieldReader.h"

#include <gtest/gtest.h>

#include "game/data/battleCardClass.h"
#include "game/data/fieldWriter.h"
#include "game/data/jsonTokens.h"
#include "game/data/loadGameData.h"
#include "game/data/passRecordData.h"

namespace {

using game::jsonTokens;

// Covers the grammar in three steps: a table of accepted and rejected texts, the nesting limit,
// and the decoding of escapes into UTF-8.
TEST(jsonTokensTest, StrictJson) {
    struct textCase {
        const char* text;
        bool valid;
    };
    const textCase cases[] = {
        {R"({"a":[1,-2,3.5e2,true,false,null,"x"]})", true},
        {" \t\r\n{}\n", true},
        {"\xEF\xBB\xBF{\"a\":1}", true},               // a byte-order mark
        {R"({"s":"\u00e9\u666E\ud83d\ude00\/\b\f\n\r\t"})", true},
        {"{\"s\":\"普通\"}", true},                     // raw UTF-8
        {"", false},
        {"{", false},
        {R"({"a":1,})", false},
        {R"({"a":1} x)", false},
        {R"({'a':1})", false},
        {R"({"a":01})", false},
        {R"({"a":1.})", false},
        {R"({"a":tru})", false},
        {R"({"a":"\x"})", false},
        {R"({"a":"\u12"})", false},
        {R"({"a":"\ud83d"})", false},                  // a lone surrogate
        {R"({"a":"\ude00"})", false},
        {"{\"a\":\"\x01\"}", false},                   // a control character
        {"{\"a\":\"\xC3\"}", false},                   // cut UTF-8
        {"{\"a\":\"\xED\xA0\x80\"}", false},           // an encoded surrogate
        {"{\"a\":\"abc", false},
    };
    for (const auto& c : cases) {
        jsonTokens t;
        std::string error;
        EXPECT_EQ(t.parse(c.text, error), c.valid) << c.text << " -> " << error;
        // A rejected text must also explain itself, because the caller has nothing else to show.
        if (!c.valid) {
            EXPECT_FALSE(error.empty());
        }
    }
    // The 300 brackets are closed again below, so the text is well formed and depth is the only
    // reason to reject it.
    std::string deep(300, '[');
    jsonTokens t;
    std::string error;
    EXPECT_FALSE(t.parse(deep + std::string(300, ']'), error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);

    ASSERT_TRUE(t.parse(R"({"s":"\u00e9\u666E\ud83d\ude00"})", error));
    EXPECT_EQ(t.textOf(t.tokens()[2]), "é普😀");
}

TEST(fieldReaderTest, TypesAndPaths) {
    struct typeCase {
        const char* text;
        const char* problem;  // empty: reads cleanly
    };
    // Integers are strict: 3.0 is refused although its value is whole, and 2147483648 is one past
    // the 32-bit maximum. A null text and an unknown member, however deeply nested, are not
    // problems.
    const typeCase cases[] = {
        {R"({"energy":-3})", ""},
        {R"({"energy":3.0})", "energy: expected an integer"},
        {R"({"energy":"3"})", "energy: expected an integer"},
        {R"({"energy":2147483648})", "energy: expected a 32-bit integer"},
        {R"({"energy":99999999999999999999})", "energy: expected a 32-bit integer"},
        {R"({"name":5})", "name: expected a text"},
        {R"({"name":null})", ""},
        {R"({"unknown":{"deep":[1,2,{"x":3}]},"energy":1})", ""},
    };
    for (const auto& c : cases) {
        game::cardInformation row;
        std::vector<std::string> problems;
        bool ok = game::loadGameData::readText(c.text, row, problems);
        // An empty expected problem marks a case that must read cleanly.
        if (*c.problem == 0) {
            EXPECT_TRUE(ok) << c.text;
        } else {
            ASSERT_FALSE(ok) << c.text;
            EXPECT_EQ(problems[0], c.problem) << c.text;
        }
    }
    game::passRecord pr;
    std::vector<std::string> problems;
    // The first deck entry is fine and the second has one bad leaf, so exactly one problem is
    // expected, with the zero-based index 1 in its path.
    EXPECT_FALSE(game::loadGameData::readText(R"({"deck":[{"card":{}},{"monster":{"hp":{"Basic":"x"}}}]})", pr, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "deck[1].monster.hp.Basic: expected an integer");
    // Without this, the problem from the previous read could still be the one at index 0.
    problems.clear();
    EXPECT_FALSE(game::loadGameData::readText("[1,2]", pr, problems));
    EXPECT_EQ(problems[0], "expected an object");
}

TEST(fieldReaderTest, KeysInAnyOrderRepeatedKeysStartOver) {
    game::battleCardClass card;
    std::vector<std::string> problems;
    // Out of declaration order, and the monster given twice: the second starts from a new body.
    ASSERT_TRUE(game::loadGameData::readText(
        R"({"owner":null,"monster":{"name":"甲","sortOrder":4},"card":{"name":"牌"},"monster":{"name":"乙"}})", card,
        problems));
    EXPECT_FALSE(card.owner);
    EXPECT_EQ(card.card.name, "牌");
    EXPECT_EQ(card.monster->name, "乙");
    // The 4 came from the first monster object. Seeing 0 shows that the second one did not merge
    // into it.
    EXPECT_EQ(card.monster->sortOrder, 0);
    EXPECT_EQ(card.monster->birthVoice, "monster/上场-人类战士");  // a new body's default

    // A member that is absent keeps its default; a property read applies the setter rules.
    game::battleCardClass other;
    ASSERT_TRUE(game::loadGameData::readText(R"({"cardEnergy":{"Basic":-2,"Passive":-1}})", other, problems));
    // Basic -2 and Passive -1 together give a current value of -3, which the text itself never
    // states.
    EXPECT_EQ(other.cardEnergy.Current(), -3);
    EXPECT_TRUE(other.owner);
    // The list is absent from the text, so its four default entries remain.
    EXPECT_EQ(other.enchantmentList.size(), 4u);
}

// The record is filled with values that are easy to lose: characters that need escaping, negative
// numbers, nulls, optional parts and lists whose length differs from the default.
TEST(fieldReaderTest, WriterAndReaderAgreeOnEveryMember) {
    game::battleCardClass card;
    card.card.name = "火球\"术\\";
    card.card.energy = -2;
    card.fuseCard = game::cardInformation{};
    card.fuseCard->name = "冰锥";
    card.monster->hp.setBasic(7);
    card.monster->hp.setCurrent(-3);
    // The two sides get opposite values so that mixing them up would change the text.
    card.monster->taunt.setOutBattle(true);
    card.monster->taunt.setInBattle(false);
    card.monster->dieState.setInBattle("重生");
    card.monster->passiveList.resize(2);
    card.magic.afterDiscard.setOutBattle("消耗");
    card.enchantmentList = {"空", game::optText(), "锋利"};
    card.eInfoList.resize(1);
    // A new card has an owner, so the reader must actively clear it when it meets the null.
    card.owner.reset();
    std::string text = game::fieldWriter::toJson(card);
    game::battleCardClass back;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::loadGameData::readText(text, back, problems));
    EXPECT_EQ(game::fieldWriter::toJson(back), text);
    // The default list has four entries. Three here means that reading replaces the list instead
    // of adding to it, and the null in the middle keeps its place.
    EXPECT_EQ(back.enchantmentList.size(), 3u);
    EXPECT_TRUE(back.enchantmentList[1].isNull());
}

}  // namespace
