// The card view's text rules: damage placeholders filled from the parameter text, the spell
// bonus and the owner; keywords of the tip table marked and their rows collected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/loadJson.h"
#include "game/views/cardPrefab.h"

using game::battleCardClass;
using game::cardPrefab;
using game::tipsInformation;

namespace {

// G opens and E closes the colour put round a number that a bonus has raised.
const std::string G = "<color=#0B3B0B>";
const std::string E = "</color>";

// One call of setDesDamage. `param` holds the base values, separated by full-width commas; atk and
// magicAtk take effect only when `owner` is true, while cardDamage belongs to the card itself.
struct DamageCase {
    const char* what;
    std::string des, param;
    bool owner;
    int atk, magicAtk, cardDamage;
    std::string expected;
};

class SetDesDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SetDesDamage, FillsPlaceholders) {
    const DamageCase& c = GetParam();
    battleCardClass card;
    // A card without an owner is a valid input, so the two character bonuses are set only when the
    // case asks for one.
    card.owner = nullptr;
    if (c.owner) {
        card.owner = std::make_shared<game::characterClass>();
        card.owner->atk.setBasic(c.atk);
        card.owner->boss.magicATK.setBasic(c.magicAtk);
    }
    card.magic.cardDamage.setBasic(c.cardDamage);
    EXPECT_EQ(cardPrefab::setDesDamage(c.des, c.param, card), c.expected) << c.what;
}

// A piece's position is the digit it fills. "1，，5" with an attack of 2 has the bases 1, 0 and 5
// and gives 3, 2 and 7. A bonus of zero or below leaves the number uncoloured and removes An: base
// 3 with attack -1 shows a plain 2. An empty parameter differs from an empty piece, as it leaves
// the text untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetDesDamage,
    ::testing::Values(
        DamageCase{"empty parameter leaves every placeholder", "造成A0点伤害An", "", true, 2, 0, 0, "造成A0点伤害An"},
        DamageCase{"the worked example", "造成A0点伤害An", "3", true, 2, 0, 0, "造成" + G + "5" + E + "点伤害" + G + "(+2)" + E},
        DamageCase{"no owner: A and M count 0", "A0 M0 N0|An|Mn|Nn", "3", false, 9, 9, 0, "3 3 3|||"},
        DamageCase{"empty middle piece counts 0", "A0 A1 A2", "1，，5", true, 2, 0, 0,
                   G + "3" + E + " " + G + "2" + E + " " + G + "7" + E},
        DamageCase{"spell bonus alone colours N, also without an owner", "N0 Nn A0", "4", false, 0, 0, 2,
                   G + "6" + E + " " + G + "(+2)" + E + " 4"},
        DamageCase{"spell power goes to M", "M0Mn A0", "1", true, 0, 3, 0, G + "4" + E + G + "(+3)" + E + " 1"},
        DamageCase{"a fourth piece is ignored", "A2 A3", "1，2，3，4", true, 0, 0, 0, "3 A3"},
        DamageCase{"a piece that is not a number counts 0", "A0", "x", true, 1, 0, 0, G + "1" + E},
        DamageCase{"a loss is shown uncoloured and An vanishes", "A0An", "3", true, -1, 0, 0, "2"},
        DamageCase{"every occurrence is replaced", "A0+A0", "2", true, 0, 0, 0, "2+2"}));

// findKeyword reads the global tip table, so each test starts from the rows set here and leaves
// the table empty.
class FindKeyword : public ::testing::Test {
protected:
    void SetUp() override {
        game::loadJson::clear();
        // The order counts, since the keys are tried from first to last and 阻塞 is also part of
        // 法术阻塞. The empty key has to be skipped: an empty search text would match at every
        // position.
        rows({{"阻塞", "不能施法"}, {"法术阻塞", "无法打出法术"}, {"嘲讽", "吸引攻击"}, {"", "空的键"}});
    }
    void TearDown() override { game::loadJson::clear(); }
    // Replaces the whole table rather than adding to it, so a test can call it again halfway to
    // try another order.
    static void rows(std::vector<std::pair<std::string, std::string>> list) {
        auto& tips = game::loadJson::cardAll.allTips;
        tips.clear();
        for (auto& [k, d] : list) {
            tipsInformation t;
            t.key = k;
            t.des = d;
            tips.push_back(t);
        }
    }
    static std::vector<std::string> keys(const std::vector<tipsInformation>& found) {
        std::vector<std::string> out;
        for (const auto& t : found) out.push_back(t.key.str());
        return out;
    }
};

TEST_F(FindKeyword, MarksEveryOccurrenceAndListsTheRowOnce) {
    std::vector<tipsInformation> found;
    EXPECT_EQ(cardPrefab::findKeyword("嘲讽，再嘲讽", found), "<b>嘲讽</b>，再<b>嘲讽</b>");
    EXPECT_EQ(keys(found), std::vector<std::string>{"嘲讽"});
}

TEST_F(FindKeyword, MarkedTextIsLeftAsItIs) {
    std::vector<tipsInformation> found;
    std::string once = cardPrefab::findKeyword("获得嘲讽", found);
    // The second pass meets a keyword already in bold and must not wrap it again. `found` is
    // carried over, so the row is not listed twice either.
    EXPECT_EQ(cardPrefab::findKeyword(once, found), once);
    EXPECT_EQ(found.size(), 1u);  // listed once across both texts
}

TEST_F(FindKeyword, ShorterKeyInsideLongerOneIsStillMarked) {
    // Table order puts the shorter key first: it is marked, then the longer one around it.
    std::vector<tipsInformation> found;
    // Once 阻塞 is wrapped, a tag stands between 法术 and 阻塞. The longer key no longer occurs in the
    // text, so it is neither marked nor listed.
    EXPECT_EQ(cardPrefab::findKeyword("法术阻塞", found), "法术<b>阻塞</b>");
    EXPECT_EQ(keys(found), (std::vector<std::string>{"阻塞"}));
    // With the longer key first, the whole word is wrapped, and the shorter key is then still
    // found inside it. The result is nested bold with both rows listed.
    rows({{"法术阻塞", "无法打出法术"}, {"阻塞", "不能施法"}});
    // The list gathers finds over several calls, so it is emptied before the second order is
    // tried.
    found.clear();
    EXPECT_EQ(cardPrefab::findKeyword("法术阻塞", found), "<b>法术<b>阻塞</b></b>");
    EXPECT_EQ(keys(found), (std::vector<std::string>{"法术阻塞", "阻塞"}));
}

TEST_F(FindKeyword, EmptyKeyAndUnknownWordsAreSkipped) {
    std::vector<tipsInformation> found;
    EXPECT_EQ(cardPrefab::findKeyword("冲锋", found), "冲锋");
    EXPECT_TRUE(found.empty());
}

TEST_F(FindKeyword, ParametersForTheOtherViews) {
    // Item views and character tips mark again where the bold form stands; a caller that wants
    // every find listed turns listOnce off; the markup itself can differ.
    std::vector<tipsInformation> found;
    // With both flags off, text already in bold is wrapped once more and a row already listed is
    // added again, hence two entries after two calls.
    game::keywordMarking again{"<b>", "</b>", false, false};
    EXPECT_EQ(cardPrefab::findKeyword("<b>嘲讽</b>", found, again), "<b><b>嘲讽</b></b>");
    cardPrefab::findKeyword("嘲讽", found, again);
    EXPECT_EQ(found.size(), 2u);
    // Only the markup is given here; the two flags keep their defaults.
    game::keywordMarking colour{"<color=#FFD866>", "</color>"};
    found.clear();
    EXPECT_EQ(cardPrefab::findKeyword("嘲讽", found, colour), "<color=#FFD866>嘲讽</color>");
}

}  // namespace
