/*
 * Runs the content linter over the shipped tables to check the folders that picture paths must
 * start with. The untouched tables must give no path problem; the second test then spoils rows in
 * memory and compares the linter's lines with a written list.
 */
#include "game/data/pictureColumns.h"

#include <gtest/gtest.h>

#include "dataFixture.h"
#include "game/data/contentLinter.h"

namespace {

// Shipped tables, then one slip per kind of path column; the linter names each.
class pictureColumnsTest : public datatest::DataTest {
protected:
    // The base SetUp loads the small fixture tables, so the root is switched after it and the
    // tables are loaded again. In the other order the linter would look at the fixture's rows.
    void SetUp() override {
        datatest::DataTest::SetUp();
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        game::loadJson::loadjson();
    }
    // Keeps the messages about paths, told by their wording, so other findings do not fail these
    // tests. A new kind of path message has to match one of these fragments or it is dropped here.
    std::vector<std::string> lint() {
        std::vector<std::string> problems;
        game::contentLinter::lint(problems);
        std::vector<std::string> paths;
        for (const auto& p : problems)
            if (p.find("folder") != std::string::npos || p.find("without a picture") != std::string::npos ||
                p.find("not a path") != std::string::npos)
                paths.push_back(p);
        return paths;
    }
};

TEST_F(pictureColumnsTest, ShippedTablesCarryEveryFolder) { EXPECT_TRUE(lint().empty()); }

TEST_F(pictureColumnsTest, LinterNamesEachSlip) {
    using game::loadJson;
    auto& card = loadJson::cardAll.allCard;
    // Both searches run without a bound, so the shipped card table must hold a minion and a spell.
    size_t minion = 0, spell = 0;
    while (!(card[minion].type == "随从")) ++minion;
    while (!(card[spell].type == "法术")) ++spell;
    card[minion].image = "card/" + card[minion].name.str();  // a minion's picture lies in card/monster/
    card[spell].image = "card/monster/x";                    // a spell's under card/ is fine
    loadJson::monsterAll.allBoss[0].head = "head/x";
    loadJson::passiveAll.allPassive[0].image = "";           // no picture is null here
    loadJson::actionAll.allAction[0].particle.reset();       // ... and empty text here
    loadJson::actionAll.allAction[1].particle = "particle/";
    loadJson::heroAll.allHero[0].head.reset();
    loadJson::levelAll.allRandomEvent[0].image = "event/x";

    auto lines = lint();
    // Eight edits give seven lines, since the spell's path is accepted. The order is the linter's,
    // table by table, not that of the edits above.
    const std::vector<std::string> expected = {
        "card.allCard[" + std::to_string(minion) + "] \"" + card[minion].name.str() + "\": image \"card/" +
            card[minion].name.str() + "\" lacks its folder \"card/monster/\"",
        "action.allAction[0] \"" + loadJson::actionAll.allAction[0].name.str() +
            "\": particle is null: a row without a picture holds \"\"",
        "action.allAction[1] \"" + loadJson::actionAll.allAction[1].name.str() +
            "\": particle is \"particle/\": a row without a picture holds \"\"",
        "passive.allPassive[0] \"" + loadJson::passiveAll.allPassive[0].name.str() +
            "\": image is \"\": a row without a picture holds null",
        "monster.allBoss[0] \"" + loadJson::monsterAll.allBoss[0].name.str() +
            "\": head \"head/x\" lacks its folder \"monster/bossHead/\"",
        "level.allRandomEvent[0] \"" + loadJson::levelAll.allRandomEvent[0].name.str() +
            "\": image \"event/x\" lacks its folder \"level/\"",
        "hero.allHero[0] \"" + loadJson::heroAll.allHero[0].name.str() +
            "\": head is null, not a path under \"hero/\"",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
