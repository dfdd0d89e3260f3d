/*
 * Tests content checking at two levels: contentLinter appends problem lines about the tables in
 * memory, while runContentCheck takes an asset folder and a data folder, prints what it finds and
 * returns an exit code. The linter tests use small fixture tables, as loaded or with a single slip
 * added, and search the lines for fragments. Those tables are global state in loadJson, so a case
 * that edits them needs a reload before the next one. The save test writes real files first, then
 * replaces some of them and expects only those to be named.
 */
#include "game/data/ContentCheck.h"

#include <gtest/gtest.h>

#include <fstream>

#include "dataFixture.h"
#include "game/data/contentLinter.h"
#include "game/data/saveGameData.h"

namespace {

namespace fs = std::filesystem;

class contentCheckTest : public datatest::SaveTest {
protected:
    // Runs the check with stdout captured; returns the exit code.
    int check(const std::string& assets, const fs::path& data, std::string& output) {
        // GetCapturedStdout also ends the capture, and gtest allows only one stdout capture at a
        // time, so no early return may come between the two calls.
        testing::internal::CaptureStdout();
        int code = game::runContentCheck(assets, data.string());
        output = testing::internal::GetCapturedStdout();
        return code;
    }

    // Loads nothing itself: it lints whatever tables are in memory, so edits made just before the
    // call are seen. Both passes append to one list.
    std::vector<std::string> lintFixture() {
        std::vector<std::string> problems;
        game::contentLinter::lintForm(problems);
        game::contentLinter::lint(problems);
        return problems;
    }

    // A fragment must lie within a single line. A check that expects false also passes if the
    // linter's wording changes, so those fragments have to be kept in step with it.
    static bool has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

TEST_F(contentCheckTest, ShippedTablesAreClean) {
    // With an empty data folder there are no saves to judge, so the exit code speaks for the
    // tables alone.
    testsupport::TempDir empty;
    std::string out;
    EXPECT_EQ(check(TEST_ASSETS_DIR, empty.path(), out), 0) << out;
}

TEST_F(contentCheckTest, LinterFindsTheSlipsOfTheFixture) {
    // The fixture tables are small on purpose; these are the problems they hold.
    auto problems = lintFixture();
    EXPECT_TRUE(has(problems, "monster.allBoss[1] \"石像鬼\": card holds 3 entries, not 5"));
    EXPECT_TRUE(has(problems, "professionPassive.allProfession[1] \"战士\": expLv holds 3 entries, not 9"));
    // Only the common side falls short here: 0 of 2 common spells, but 1 of 1 rare.
    EXPECT_TRUE(has(problems, "professionPassive.allProfession[1] \"战士\": the starting deck needs 2 common and 1 rare spell at level 1; found 0 and 1"));
    // The bare row prefix rules out every complaint about that row, whatever its wording.
    EXPECT_FALSE(has(problems, "professionPassive.allProfession[0]"));
    EXPECT_TRUE(has(problems, "monster.allMonster[1] \"石像鬼\": \"没有这个被动\" has no row in passive.allPassive"));
    EXPECT_TRUE(has(problems, "card.allMagic[3] \"冰锥\": \"没有这个动作\" has no row in action.allAction"));
    // Row numbers count from 0, so 10 is the eleventh level.
    EXPECT_TRUE(has(problems, "level.allLevel[10]: \"石像鬼王\" has no row in monster.allBoss"));
    EXPECT_TRUE(has(problems, "param \"开槽器价格\": is missing"));
    EXPECT_TRUE(has(problems, "param \"商品刷新价格\": value \"abc\" is not a whole number"));
    EXPECT_TRUE(has(problems, "param \"卡牌品质概率\": is missing"));
    EXPECT_TRUE(has(problems, "card.allCard[5] \"奥术飞弹\": \"奥术飞弹\" has no row in card.allMagic"));
    EXPECT_FALSE(has(problems, "level.allLevel: holds"));  // eleven rows
    EXPECT_FALSE(has(problems, "level.allLevel[3]"));      // a missing awardList keeps its five entries
}

TEST_F(contentCheckTest, LinterStructuralRules) {
    using game::loadJson;
    struct breakCase {
        const char* what;
        std::function<void()> breakIt;
        const char* expected;
    };
    // The edits pick rows by position: the hero's boss row must come first in allBoss, and the
    // tutorial deck must be the last row of allParam. Reordering the fixture tables breaks these
    // cases.
    const breakCase cases[] = {
        {"hero body without its boss row", [] { loadJson::monsterAll.allBoss.erase(loadJson::monsterAll.allBoss.begin()); },
         "monster.allMonster[0] \"勇者\": \"勇者\" has no row in monster.allBoss"},
        {"boss monster without boss row", [] { loadJson::monsterAll.allBoss.pop_back(); },
         "monster.allMonster[1] \"石像鬼\": \"石像鬼\" has no row in monster.allBoss"},
        {"hero body not a leader", [] { loadJson::monsterAll.allMonster[0].isBOSS = false; },
         "the hero's body is not marked isBOSS"},
        {"ten level rows", [] { loadJson::levelAll.allLevel.pop_back(); }, "level.allLevel: holds 10 rows, not 11"},
        {"card kind", [] { loadJson::cardAll.allCard[0].type = "装备"; }, "type \"装备\" is neither"},
        {"minion card without body", [] { loadJson::cardAll.allCard[2].name = "无名随从"; },
         "card.allCard[2] \"无名随从\": \"无名随从\" has no row in monster.allMonster"},
        {"energy above 0", [] { loadJson::cardAll.allCard[0].energy = 2; }, "energy 2 is above 0"},
        {"unknown award", [] { loadJson::levelAll.allLevel[1].awardList[1] = "金钱，宝箱"; },
         "level.allLevel[1]: \"宝箱\" has no row in level.allAward"},
        {"boss deck card", [] { loadJson::monsterAll.allBoss[1].magicCard = "小鬼，幻影"; },
         "\"幻影\" has no row in card.allCard"},
        {"achievement type", [] { loadJson::achievementAll.allAchievement[0].type = "击败首领们"; },
         "type \"击败首领们\" is counted by no event"},
        {"tutorial deck", [] { loadJson::paramAll.allParam.back().value = "打击，不存在"; },
         "param \"玩家战斗教学牌组\": \"不存在\" has no row in card.allCard"},
        {"slot opener", [] { loadJson::enchantmentAll.allEnchantment[0].name = "开孔器"; },
         "row 0 must be the slot opener"},
        {"hero special card", [] { loadJson::heroAll.allHero[0].specialCard = "神器"; },
         "hero.allHero[0] \"艾琳\": \"神器\" has no row in card.allCard"},
        {"tutorial card", [] { loadJson::tutorialAll.allCombatT[0].param = "火球"; },
         "tutorial.allCombatT[0]: the card \"火球\" is not in the tutorial deck"},
        {"tutorial character", [] {
             // Action and param change together: with this action the param is checked as a
             // character, while the case above, which keeps the fixture's action, has it checked
             // as a card.
             auto& s = loadJson::tutorialAll.allCombatT[0];
             s.action = "点击图标";
             s.param = "路人";
         },
         "tutorial.allCombatT[0]: \"路人\" is no character of the tutorial battle"},
    };
    for (const auto& c : cases) {
        // Undoes the previous case's edit. Without it the first two cases would together empty
        // allBoss, and the later use of allBoss[1] would be out of range.
        datatest::loadTables("tables");
        c.breakIt();
        // The fixture has problems of its own, so the case looks for its expected line instead of
        // counting lines.
        EXPECT_TRUE(has(lintFixture(), c.expected)) << c.what;
    }
    // The hero and the tutorial boss's starting minions are characters the battle meets.
    for (const char* who : {"勇者", "木人"}) {
        datatest::loadTables("tables");
        // The full-width comma separates two names, so "木人" is found as the second entry of the
        // list and not as part of one long name.
        loadJson::monsterAll.allBoss[1].initialMonsterList = "骷髅，木人";
        loadJson::tutorialAll.allCombatT[0].action = "点击图标";
        loadJson::tutorialAll.allCombatT[0].param = who;
        // Only this one message must be absent; the fixture's other problems are still in the
        // list.
        EXPECT_FALSE(has(lintFixture(), "is no character of the tutorial battle")) << who;
    }
}

TEST_F(contentCheckTest, MissingListsAndBrokenTables) {
    std::vector<std::string> problems;
    // The root has to be set before loadjson, which reads the tables from under it.
    engine::Resources::setRoot(std::string(TEST_FIXTURES_DIR) + "/broken");
    game::loadJson::loadjson(&problems, true);
    // Adds to the list loadjson has already filled, so the checks below cover both steps without
    // telling which one reported a line.
    game::contentLinter::lintForm(problems);
    EXPECT_TRUE(has(problems, "table \"card\": list \"allTips\" is missing"));
    EXPECT_TRUE(has(problems, "table \"monster\": not one JSON object"));
    EXPECT_TRUE(has(problems, "table \"action\": missing"));
    std::string out;
    // The same folder goes through the full check, which must turn its problems into exit code 1
    // and printed lines.
    EXPECT_EQ(check(std::string(TEST_FIXTURES_DIR) + "/broken", dir.path(), out), 1);
    EXPECT_NE(out.find("check: table \"card\": allCard[1]: unknown key \"enrgy\""), std::string::npos) << out;
}

TEST_F(contentCheckTest, SaveFilesRoundTrip) {
    // The run comes from the tables the check reads, so its deck names real rows.
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    game::loadJson::loadjson();
    game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
    game::gameParam::initialize();
    game::unlockProgress::initialize();
    game::historyAchievement::initialize();
    ASSERT_TRUE(game::saveGameData::saveData());
    ASSERT_TRUE(game::saveGameData::saveAchievement());
    ASSERT_TRUE(game::saveGameData::saveSetting());
    game::passRecord pr;
    pr.passTime = "2024";
    game::passRecordData::passGame(pr);
    std::string out;
    // This clean result is the baseline: after it, new findings can only come from the three files
    // overwritten or added below.
    EXPECT_EQ(check(TEST_ASSETS_DIR, dir.path(), out), 0) << out;

    // A file from another writer (spaces), one that does not read, and one missing a key.
    std::ofstream(dir / "settingInfo.json") << R"({"mainVolume": 100, "musicVolume": 100, "voiceVolume": 100})";
    // The text is valid JSON, but true stands where an integer is expected, so the file fails at
    // reading and never gets as far as the comparison.
    std::ofstream(dir / "gameParamInfo.json") << R"({"timeScale":true})";
    // A record with one key does read; the difference shows when it is written back with the keys
    // it lacked.
    std::ofstream(dir / "passRecord7.json") << R"({"passTime":"x"})";
    // Each temporary stream closes at the end of its own statement, so all three files are
    // complete on disk before the check opens them.
    EXPECT_EQ(check(TEST_ASSETS_DIR, dir.path(), out), 1);
    // The opening brace is byte 0 and the colon byte 13, so the space after it is byte 14, where
    // the rewritten text already has the 1 of 100.
    EXPECT_NE(out.find("save \"settingInfo.json\": rewritten text differs from the file at byte 14"), std::string::npos) << out;
    EXPECT_NE(out.find("save \"gameParamInfo.json\": does not read: timeScale: expected an integer"), std::string::npos) << out;
    EXPECT_NE(out.find("save \"passRecord7.json\": rewritten text differs"), std::string::npos) << out;
    // The player file was left as saved, so trouble in its neighbours must not cause it to be
    // named.
    EXPECT_EQ(out.find("playerInfo.json"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(dir / "gameParamInfo.json"));  // the check moves nothing
}

}  // namespace
