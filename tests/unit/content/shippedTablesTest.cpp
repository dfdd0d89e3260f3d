// The shipped content set read back whole: description placeholders against their values, every
// name one row gives for another, and the linter's verdict with every vocabulary in use.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/io/Resources.h"
#include "game/data/contentLinter.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace {

using game::loadJson;

// Loads the shipped tables afresh for each test and only reads them, following the text that ties
// one row to another. Names are resolved with findRowIndex, where a negative index means that no
// row has the name. Lists inside a field are cut by splitList, while fields that hold several
// groups are first cut at semicolons and then matched by position. Most checks do not stop at the
// first failure, so one run can show many content slips together.
class shippedTablesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests below can count on a
    // load that reported no problems.
    void SetUp() override {
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        std::vector<std::string> problems;
        loadJson::loadjson(&problems, true);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    void TearDown() override { loadJson::clear(); }

    // Cuts a list field into its names and drops blank pieces, so an empty field or a stray
    // separator gives no lookup of an empty name.
    static std::vector<std::string> names(const std::string& list) {
        std::vector<std::string> out;
        if (list.empty()) return out;
        for (auto& n : game::textHelper::splitList(list))
            if (!n.empty()) out.push_back(n);
        return out;
    }
};

// Checks both directions: a numbered placeholder needs a piece at its index, and a piece needs a
// placeholder that shows it. With desParam "5，3" and only "A0" in the text, piece 1 would fail.
TEST_F(shippedTablesTest, EveryDescriptionPlaceholderMatchesADesParamPiece) {
    // One letter followed by exactly one digit or "n"; "A12" would be read as "A1" with a plain 2
    // behind it. Static, so the expression is built once.
    static const std::regex placeholder("([AMN])([0-9n])");
    // With no cards the loop would pass without checking anything.
    ASSERT_FALSE(loadJson::cardAll.allCard.empty());
    for (const auto& card : loadJson::cardAll.allCard) {
        const std::string& des = card.des;
        auto pieces = card.desParam.empty() ? std::vector<std::string>{} : game::textHelper::splitList(card.desParam);
        std::set<size_t> shown;
        for (std::sregex_iterator it(des.begin(), des.end(), placeholder), end; it != end; ++it) {
            std::string index = (*it)[2];
            // The "n" form points to no numbered piece, so it neither needs a value nor counts as
            // showing one.
            if (index == "n") continue;
            size_t i = size_t(std::stoi(index));
            EXPECT_LT(i, pieces.size()) << card.name.str() << ": " << (*it)[0] << " has no value";
            // Indices start at 0, so 2 is the third and last piece.
            EXPECT_LE(i, 2u) << card.name.str() << ": the card view fills three pieces at most";
            shown.insert(i);
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_TRUE(game::textHelper::isInt(pieces[i])) << card.name.str() << ": piece \"" << pieces[i] << "\"";
            EXPECT_TRUE(shown.count(i)) << card.name.str() << ": piece " << i << " is never shown";
        }
    }
}

// Walks the tables one after another and looks up the names their rows give. The small lambdas
// each cover one target table and take the referring row as from, so that a failure tells which
// row holds the dangling name.
TEST_F(shippedTablesTest, EveryNameOneRowGivesForAnotherHasItsRow) {
    const auto& cards = loadJson::cardAll.allCard;
    const auto& magic = loadJson::cardAll.allMagic;
    const auto& actions = loadJson::actionAll.allAction;
    const auto& passives = loadJson::passiveAll.allPassive;
    const auto& monsters = loadJson::monsterAll.allMonster;
    const auto& buffs = loadJson::buffAll.allBuff;
    auto card = [&](const std::string& n, const std::string& from) {
        EXPECT_GE(game::findRowIndex(cards, n), 0) << from << " names the card " << n;
    };
    auto action = [&](const std::string& n, const std::string& from) {
        EXPECT_GE(game::findRowIndex(actions, n), 0) << from << " names the action " << n;
    };
    auto passive = [&](const std::string& n, const std::string& from) {
        EXPECT_GE(game::findRowIndex(passives, n), 0) << from << " names the passive " << n;
    };
    auto monster = [&](const std::string& n, const std::string& from) {
        EXPECT_GE(game::findRowIndex(monsters, n), 0) << from << " names the monster " << n;
    };
    auto buff = [&](const std::string& n, const std::string& from) {
        EXPECT_GE(game::findRowIndex(buffs, n), 0) << from << " names the buff " << n;
    };

    for (const auto& c : cards) {
        for (const auto& p : names(c.passive)) passive(p, c.name);
        // A minion card and its monster are tied by name alone, so renaming one of the two rows
        // breaks the pair; spell cards and their rows in allMagic are tied in the same way.
        if (c.type == "随从") monster(c.name, "the minion card " + c.name.str());
        if (c.type == "法术") {
            EXPECT_GE(game::findRowIndex(magic, c.name), 0) << "spell data of " << c.name.str();
        }
    }
    // "首领特供" may stand in a spell's action list without an action row of its own, so it is left
    // out of the lookup.
    for (const auto& m : magic)
        for (const auto& a : names(m.actionList))
            if (a != "首领特供") action(a, m.name);
    for (const auto& p : passives)
        for (const auto& a : names(p.actionList)) action(a, p.name);
    // This field holds a single name and not a list, and may be empty.
    for (const auto& b : buffs)
        if (!b.passive.empty()) passive(b.passive, b.name);
    for (const auto& m : monsters)
        for (const auto& p : names(m.passiveList)) passive(p, m.name);
    // A boss is spread over two tables: its row here needs a monster row of the same name. The
    // entries of card are lists of monster names, not of cards, in spite of the field's name.
    for (const auto& b : loadJson::monsterAll.allBoss) {
        monster(b.name, "the boss row " + b.name.str());
        for (const auto& c : names(b.magicCard)) card(c, b.name);
        for (const auto& m : names(b.initialMonsterList)) monster(m, b.name);
        for (const auto& g : b.card)
            for (const auto& m : names(g)) monster(m, b.name);
    }
    // What param1 names depends on the keyword: a monster, a card, a list of passives or a buff.
    // Keywords not handled here are passed over without a lookup.
    for (const auto& a : actions) {
        const std::string& k = a.actionType;
        if (k == "召唤随从") monster(a.param1, a.name);
        if (k == "获得卡牌") card(a.param1, a.name);
        if (k == "加局内被动")
            for (const auto& p : names(a.param1)) passive(p, a.name);
        if (k == "加buff" || k == "buff集中" || k == "buff翻倍" || k == "buff转属性") buff(a.param1, a.name);
        auto types = names(a.conType);
        // Conditions and their params are matched by position but cut differently: types at the
        // list separator, params at semicolons, because one param may itself be a list. For
        // "目标拥有buff" the first piece of that list is the buff's name.
        auto params = game::textHelper::split(a.conParam.str(), game::textHelper::semicolon);
        for (size_t i = 0; i < types.size() && i < params.size(); ++i)
            if (types[i] == "目标拥有buff") buff(game::textHelper::splitList(params[i])[0], a.name);
    }
    // Heroes, treasures and profession passives share this form of action; only the keyword that
    // adds passives to the hero has names to look up in param1.
    auto outOfBattle = [&](const std::string& type, const std::string& p1, const std::string& from) {
        if (type == "勇者加被动")
            for (const auto& p : names(p1)) passive(p, from);
    };
    for (const auto& h : loadJson::heroAll.allHero) {
        card(h.specialCard, h.name);
        outOfBattle(h.actionType, h.param1, h.name);
    }
    for (const auto& t : loadJson::treasureAll.allTreasure) {
        for (const auto& p : names(t.passiveList)) passive(p, t.name);
        outOfBattle(t.actionType, t.param1, t.name);
    }
    for (const auto& pp : loadJson::professionPassiveAll.allProfessionPassive) outOfBattle(pp.actionType, pp.param1, pp.name);
    // In spite of its name, damage holds the name of a passive here; an empty value means there is
    // none to look up.
    for (const auto& d : loadJson::difficultyAll.allDifficulty)
        if (!d.damage.empty()) passive(d.damage, d.name);
    for (const auto& e : loadJson::enchantmentAll.allEnchantment) {
        auto words = game::textHelper::split(e.actionType.str(), game::textHelper::semicolon);
        auto params = game::textHelper::split(e.param.str(), game::textHelper::semicolon);
        // Word i belongs to param i, and the loop ends with the shorter of the two. An added
        // passive may be a list of names, an added action is one name.
        for (size_t i = 0; i < words.size() && i < params.size(); ++i) {
            if (words[i] == "加被动")
                for (const auto& p : names(params[i])) passive(p, e.name);
            if (words[i] == "添加动作") action(params[i], e.name);
        }
    }
    auto deck = loadJson::paramText("玩家战斗教学牌组");
    // Must be fatal, since the next line dereferences the optional.
    ASSERT_TRUE(deck.has_value());
    for (const auto& c : names(*deck)) card(c, "the tutorial deck");
}

// Passing a report makes the linter also write lines on its vocabularies; each line must contain
// "(complete)", so a listed word that no content uses fails here even when no problem was raised.
TEST_F(shippedTablesTest, LinterIsCleanAndEveryVocabularyIsFullyUsed) {
    std::vector<std::string> problems, report;
    game::contentLinter::lintForm(problems);
    game::contentLinter::lint(problems, &report);
    for (const auto& p : problems) ADD_FAILURE() << p;
    // An empty report would let the loop below pass without looking at a single vocabulary.
    ASSERT_FALSE(report.empty());
    for (const auto& line : report) EXPECT_NE(line.find("(complete)"), std::string::npos) << line;
}

// Exact counts pin the map rows, the difficulties and each profession's treasures and builds; the
// lower bounds leave the other tables room to grow.
TEST_F(shippedTablesTest, SizesTheRunRelies) {
    EXPECT_GE(loadJson::heroAll.allHero.size(), 4u);
    EXPECT_GE(loadJson::professionPassiveAll.allProfession.size(), 4u);
    EXPECT_EQ(loadJson::levelAll.allLevel.size(), 11u);
    EXPECT_EQ(loadJson::difficultyAll.allDifficulty.size(), 6u);
    EXPECT_GE(loadJson::monsterAll.allBoss.size(), 22u);  // the hero's row, the tutorial's and twenty or more
    EXPECT_GE(loadJson::enchantmentAll.allEnchantment.size(), 16u);
    EXPECT_GE(loadJson::levelAll.allRandomEvent.size(), 12u);
    EXPECT_GE(loadJson::achievementAll.allAchievement.size(), 30u);
    // The hero's row has to stay first in the monster table, so new monsters go behind it.
    EXPECT_EQ(loadJson::monsterAll.allMonster[0].name.str(), "勇者");
    std::vector<int> unlocks;
    for (const auto& h : loadJson::heroAll.allHero) unlocks.push_back(h.unlockParam);
    // Compares the whole list in table order, so a fifth hero or two swapped rows fail here,
    // although the size check above would accept both.
    EXPECT_EQ(unlocks, (std::vector<int>{0, 1, 3, 6}));
    for (const auto& p : loadJson::professionPassiveAll.allProfession) {
        size_t cards = 0, treasures = 0;
        std::set<std::string> builds;
        // Adds 1 for each card whose profession equals this name exactly; cards with another
        // profession value do not help to reach the 30.
        for (const auto& c : loadJson::cardAll.allCard) cards += c.profession == p.name.str();
        for (const auto& t : loadJson::treasureAll.allTreasure) treasures += t.profession == p.name.str();
        // Several rows can belong to one build, such as its levels, so the names go into a set and
        // each build counts once.
        for (const auto& b : loadJson::professionPassiveAll.allProfessionPassive)
            if (b.profession == p.name.str()) builds.insert(b.build);
        EXPECT_GE(cards, 30u) << p.name.str();
        EXPECT_EQ(treasures, 8u) << p.name.str();
        EXPECT_EQ(builds.size(), 3u) << p.name.str();
    }
}

}  // namespace
