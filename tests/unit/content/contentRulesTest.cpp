// The linter's content rules, each broken once on the shipped tables: the rule must name the
// slip, so that CI fails on it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/io/Resources.h"
#include "game/data/contentLinter.h"
#include "game/data/contentRules.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"

namespace {

using game::loadJson;

// Damages the shipped tables in one way per case and checks that the linter says so in the
// expected words. The tables are static state in loadJson, so an edit lasts until the next load,
// and TearDown clears whatever the last case left. A case therefore runs in a fixed order: load,
// prove the tables give no problems, edit, lint again, search the messages. The placeholder test
// needs no tables; it hands a card built in place straight to the rule and compares the number of
// problems.
class contentRulesTest : public ::testing::Test {
protected:
    // Only the root is set here; loading is left to the loop over the cases, which needs fresh
    // tables each time round.
    void SetUp() override { engine::Resources::setRoot(TEST_ASSETS_DIR); }
    void TearDown() override { loadJson::clear(); }

    static std::vector<std::string> lint() {
        std::vector<std::string> problems;
        game::contentLinter::lint(problems);
        return problems;
    }
    // Matches a fragment anywhere in a message, so a case need not spell out the text around it,
    // such as which table and row the linter names.
    static bool has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Returns a reference into the live table, so writing through it is what damages the content.
    // The reference must not be kept across a reload or an erase in the same list.
    template <class Row>
    static Row& row(std::vector<Row>& list, const char* name) {
        // A value-returning helper cannot use ASSERT, so a wrong name is recorded with EXPECT and
        // the code goes on.
        int i = game::findRowIndex(list, name);
        EXPECT_GE(i, 0) << name;
        // After a failed lookup row 0 is handed out so that the caller still gets a reference;
        // this needs a list with at least one row.
        return list[size_t(i < 0 ? 0 : i)];
    }
};

TEST_F(contentRulesTest, EachBrokenRuleIsReported) {
    // One way to damage the tables: a label for failure output, the edit itself, and a fragment
    // that at least one resulting message must contain.
    struct breakCase {
        const char* what;
        std::function<void()> breakIt;
        const char* expected;
    };
    // Bound to the vector and not to a row, so the lambdas that capture it still reach the current
    // rows after each reload.
    auto& actions = loadJson::actionAll.allAction;
    const breakCase cases[] = {
        {"record edit queued", [&] { row(actions, "当前·加伤害·-2·-1").duration = 0; },
         "\"加伤害\" edits the event's record and needs a negative duration"},
        {"free boss card that returns", [] {
             // The rule joins two tables: the cost stands in the card row and the chance to return
             // in the spell row of the same name, so both are edited.
             row(loadJson::cardAll.allCard, "嘲弄").energy = 0;
             row(loadJson::cardAll.allMagic, "嘲弄").returnToHand = 50;
         }, "\"嘲弄\": a boss card that costs 0 and returns to the hand plays for ever"},
        {"boss card with 返回", [] { row(loadJson::cardAll.allMagic, "铁皮").feature = "返回"; },
         "\"铁皮\": a boss card cannot use \"返回\""},
        {"Latin t", [] { loadJson::tutorialAll.allCombatT[0].content = "出牌test"; },
         "tutorial.allCombatT[0]: the text holds a Latin \"t\""},
        {"null param", [] { loadJson::tutorialAll.allCombatT[0].param = game::optText(); },
         "tutorial.allCombatT[0]: param is null"},
        {"end turn with a param", [] {
             // Gives a param to all end-turn steps, which spares the case from relying on the
             // position of one of them.
             for (auto& s : loadJson::tutorialAll.allCombatT)
                 if (s.action == "结束回合") s.param = "任意";
         }, "\"结束回合\" matches only an empty param"},
        {"tip keys overlap", [] { loadJson::cardAll.allTips.push_back({"中", "一个字"}); },
         "the key \"中\" lies inside the key \"中毒\""},
        {"empty tip key", [] { loadJson::cardAll.allTips.push_back({"", "没有键"}); }, "]: the key is empty"},
        {"feature without a tip", [] { std::erase_if(loadJson::cardAll.allTips, [](auto& t) { return t.key == "嘲讽"; }); },
         "the status word \"嘲讽\" has no tip row"},
        {"buff picture without a tip", [] { loadJson::buffAll.allBuff.push_back({"麻痹", "", "减益", "", 0, "", "回合结束", 1, "buff/麻痹", 0}); },
         "the status word \"麻痹\" has no tip row"},
        {"placeholder without value", [] { row(loadJson::cardAll.allCard, "斩击").des = "造成A1点伤害"; },
         "\"斩击\": \"A1\" has no desParam piece"},
        {"value without placeholder", [] { row(loadJson::cardAll.allCard, "斩击").desParam = "5，3"; },
         "\"斩击\": desParam piece 1 is shown by no placeholder"},
        {"effect file missing", [&] { row(actions, "火花伤害").particle = "particle/不存在"; },
         "the effect \"particle/不存在\" has no file"},
        {"enchant event without the word", [] { row(loadJson::levelAll.allRandomEvent, "古老附魔台").name = "古老祭台"; },
         "a \"特殊附魔\" event needs \"附魔\" in its name"},
        {"later difficulty closes a system", [] { loadJson::difficultyAll.allDifficulty[5].newSystem = "职业流派"; },
         "closes \"卡牌附魔\""},
        {"unknown action keyword", [&] { row(actions, "斩击伤害").actionType = "斩杀"; },
         "\"斩杀\" is not a word of \"动作关键词\""},
        {"key the event never fires", [] { row(loadJson::passiveAll.allPassive, "毒牙").key = "战吼"; },
         "the event \"发动攻击后\" never fires the key \"战吼\""},
        {"hero action the run start resets", [] { loadJson::heroAll.allHero[1].actionType = "商品降价"; },
         "\"商品降价\" is reset when the run starts"},
        {"unused keyword", [] {
             // Every row using the keyword is moved to another known one, so the word falls out of
             // use without an unknown word taking its place.
             for (auto& a : loadJson::actionAll.allAction)
                 if (a.actionType == "buff集中") a.actionType = "buff翻倍";
         }, "vocabulary \"动作关键词\": \"buff集中\" is used by no row the game can reach"},
        {"row nothing reaches", [] { row(loadJson::monsterAll.allBoss, "山贼头目").difficulty1 = 9; },
         "\"山贼头目\": no map row or difficulty can draw it"},
        {"treasure pool too small", [] {
             // Each erase looks up its own index, because the first one shifts the rows behind it.
             // With both rows gone the pool holds 13 where 14 are needed.
             auto& t = loadJson::treasureAll.allTreasure;
             t.erase(t.begin() + game::findRowIndex(t, "钱袋"));
             t.erase(t.begin() + game::findRowIndex(t, "折扣券"));
         }, "profession \"铁卫\" at level 1: the treasure choices and shops needs 14, the pool holds 13"},
        {"card choice pool too small", [] { row(loadJson::cardAll.allCard, "城墙巨像").unlock = 3; },
         "profession \"铁卫\" at level 1: the card choice \"随从卡三选一\" (随从), legendary, needs 3"},
        {"row without a step", [] { loadJson::levelAll.allLevel[3].awardList = {"随从融合", "", "", "", ""}; },
         "difficulty \"简单\": map row 3 keeps no step"},
        {"row without a boss", [] { loadJson::levelAll.allLevel[4].monster = "血色修女"; },
         "difficulty \"简单\": map row 4 has no boss to draw"},
        {"opening step dropped", [] { loadJson::levelAll.allLevel[0].awardList[0] = "职业流派选择"; },
         "difficulty \"简单\": row 0 column 1 holds no step"},
        {"too few events", [] {
             // Needs at least eight rows to erase. From a table of twelve events, for example,
             // four would remain, short of the six the steps need.
             auto& e = loadJson::levelAll.allRandomEvent;
             e.erase(e.begin(), e.begin() + 8);
         }, "the random-event steps needs 6"},
        {"stone shop short of rares", [] {
             // Raises the quality of all rare minion stones, so the shop that needs one rare stone
             // finds none while the number of stones stays the same.
             for (auto& e : loadJson::enchantmentAll.allEnchantment)
                 if (e.type == "随从" && e.quality == "稀有") e.quality = "传说";
         }, "\"随从附魔商店\" (rare stones) needs 1"},
        {"second profession too early", [] {
             // Starts at 1, so the first profession keeps its unlock value and only the later ones
             // are pushed back to 90.
             for (size_t i = 1; i < loadJson::professionPassiveAll.allProfession.size(); ++i)
                 loadJson::professionPassiveAll.allProfession[i].unlockParam = 90;
         }, "opens the second profession before a second profession can be unlocked"},
        {"build without level 3", [] {
             auto& b = loadJson::professionPassiveAll.allProfessionPassive;
             b.erase(b.begin() + game::findRowIndex(b, "坚壁·三"));
         }, "build \"坚壁\" has no level 3"},
    };
    for (const auto& c : cases) {
        // Undoes the edit of the previous case; without the reload the damage would pile up and
        // the check below would stop the test at the second case.
        loadJson::loadjson();
        // Fatal on purpose: if the tables already had problems, a match further down would not
        // prove that this case's edit caused it.
        ASSERT_TRUE(lint().empty()) << "the shipped tables before: " << c.what;
        c.breakIt();
        auto problems = lint();
        // One edit may trigger several rules, so any message may match. When none does, the first
        // message is printed, or nothing if the linter stayed silent.
        EXPECT_TRUE(has(problems, c.expected)) << c.what << (problems.empty() ? "" : "; first: " + problems.front());
    }
}

TEST_F(contentRulesTest, PlaceholderRule) {
    // Reused for all cases; only des and desParam are overwritten, so the other fields keep their
    // defaults and cannot make one case differ from another.
    game::cardInformation card;
    struct placeholderCase {
        const char* des;
        const char* desParam;
        size_t problems;
    };
    // The last number is the exact count of problems. "A0" with "6" gives 0, since index 0 has its
    // piece, and the "An" beside it adds none. "A0" with "3，4" gives 1, because piece 1 is never
    // shown; "六" gives 1, as it is not written in digits. "An" alone with an empty desParam also
    // counts as 1.
    const placeholderCase cases[] = {
        {"造成A0点伤害An", "6", 0},     {"回复M0点生命，抽N1张牌", "8，1", 0}, {"获得5点护甲", "", 0},
        {"造成N0点伤害", "", 1},         {"造成A0点伤害", "六", 1},            {"造成A0点伤害", "3，4", 1},
        {"造成A0，A1，A2，A3点伤害", "1，2，3，4", 2}, {"An", "", 1},
    };
    for (const auto& c : cases) {
        card.des = c.des;
        card.desParam = c.desParam;
        EXPECT_EQ(game::contentRules::placeholderProblems(card).size(), c.problems) << c.des << " / " << c.desParam;
    }
}

}  // namespace
