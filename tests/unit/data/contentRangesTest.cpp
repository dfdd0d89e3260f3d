/*
 * Checks the range and uniqueness rules against the shipped tables rather than the small fixture
 * set. One test demands that the shipped data gives no problem at all. The other damages one value
 * or duplicates one row at a time and looks for the matching message. Both work on the global
 * tables, so the shipped set must be loaded before each edit and the linter run after it.
 */
#include "game/data/contentRanges.h"

#include <gtest/gtest.h>

#include "dataFixture.h"

namespace {

using game::loadJson;

class contentRangesTest : public datatest::DataTest {
protected:
    // Swaps the fixture tables loaded by the base SetUp for the shipped ones. The linting itself
    // is done by problems().
    static void lintShipped() {
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        loadJson::loadjson();
    }
    static std::vector<std::string> problems() {
        std::vector<std::string> out;
        game::contentRanges::lint(out);
        return out;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(contentRangesTest, ShippedTablesAreInRangeAndNamesUnique) {
    lintShipped();
    auto found = problems();
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(found.empty()) << found.front();
}

// Values that break run set-up (overflowing scaling, a starting deck that never ends) and
// rows that lookups never reach.
TEST_F(contentRangesTest, ReportsWhatBreaksRunSetUp) {
    struct breakCase {
        std::function<void()> breakIt;
        const char* expected;
    };
    // The first fragment includes row index 1 and its name, so reordering the shipped monster
    // table means updating it.
    const breakCase cases[] = {
        {[] { loadJson::monsterAll.allMonster[1].hp = 2147483647; },
         "monster.allMonster[1] \"新兵训练\": hp 2147483647 is outside 0..100000"},
        {[] { loadJson::monsterAll.allMonster[1].atk = 2147483647; }, "atk 2147483647 is outside"},
        {[] { loadJson::difficultyAll.allDifficulty[0].bossHP = 100000; }, "bossHP 100000 is outside -100..1000"},
        {[] { loadJson::cardAll.allCard[0].initialDeck = 2147483647; }, "initialDeck 2147483647 is outside 0..10"},
        {[] { loadJson::professionPassiveAll.allProfession[0].expLv[3] = 0; }, "expLv 0 is outside 1..1000000"},
        {[] { loadJson::paramAll.allParam[0].value = "-5"; }, "is outside 0.."},
        {[] { loadJson::cardAll.allCard.push_back(loadJson::cardAll.allCard[3]); },
         "again; lookups take the first, so this row is never used"},
        {[] { loadJson::paramAll.allParam.push_back(*std::find_if(loadJson::paramAll.allParam.begin(),
              loadJson::paramAll.allParam.end(), [](auto& p) { return p.name == "金钱奖励"; })); },
         "\"金钱奖励\": row "},
    };
    for (const auto& c : cases) {
        lintShipped();
        c.breakIt();
        auto found = problems();
        // A failure here can come with an empty list, so front() needs the guard.
        EXPECT_TRUE(has(found, c.expected)) << c.expected << "\n" << (found.empty() ? "(none)" : found.front());
    }
}

}  // namespace
