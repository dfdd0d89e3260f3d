// The fusion screen: slots filled from the candidate lists, the preview, the confirm.
#include "game/views/cardPrefab.h"
#include "stepScreenFixture.h"

namespace {

using game::fuseCardLevel;

// Drives the fusion screen with two follower cards that SetUp adds to the tables, each with a
// monster row of the same name. A test shows the screen for one kind of fusion, opens a candidate
// list with selectCard (true for the material, false for the main card), picks from it, previews
// with fuseButton and commits with confirmFuse. The ended counter shows that the step ends once.
class FuseScreen : public steptest::StepScreenTest {
protected:
    void SetUp() override {
        StepScreenTest::SetUp();
        fc = fuseCardLevel::instance.get();
        for (const char* name : {"小鬼", "骷髅"}) {
            game::cardInformation c;
            c.name = name;
            c.type = "随从";
            c.energy = -2;
            game::loadJson::cardAll.allCard.push_back(c);
            game::monsterInformation m;
            m.name = name;
            m.hp = 3;
            game::loadJson::monsterAll.allMonster.push_back(m);
        }
    }
    // Each call makes a separate object, so two cards of one name can be told apart by pointer. A
    // name without a table row gives a card that was not initialized.
    std::shared_ptr<game::battleCardClass> deckCard(const char* name) {
        auto c = std::make_shared<game::battleCardClass>();
        for (const auto& row : game::loadJson::cardAll.allCard)
            if (row.name == name) c->initialize(row, game::player::playerCharacter);
        return c;
    }
    // Picks candidate `i` of the open list and confirms it.
    void pick(int i) {
        // Sets the selection by hand in place of a click. The index must name a card in the open
        // list, since the view is used without a null check.
        auto* view = fc->content->child(i)->getComponent<game::cardPrefab>();
        fc->selectedCard = view->ref<game::cardPrefab>();
        fc->confirmSelect();
    }
    fuseCardLevel* fc = nullptr;
};

TEST_F(FuseScreen, MaterialMainPreviewConfirm) {
    auto twinA = deckCard("小鬼"), twinB = deckCard("小鬼"), other = deckCard("骷髅");
    game::player::deck = {twinA, twinB, other};
    fc->show("随从融合");
    EXPECT_EQ(textAt("fuseCardPanel/title"), "随从融合");
    EXPECT_EQ(textAt("fuseCardPanel/notice"),
              "将一张随从牌作为原料与另一张随从牌融合，融合后会<b><color=#FA5858>丢弃原料牌上的附魔石</color></b>");
    fc->fuseButton();
    EXPECT_TRUE(logged("请选择融合原料卡牌"));
    fc->selectCard(true);
    EXPECT_EQ(textAt("fuseCardPanel/candidatePanel/notice2"), "请选择1张随从牌作为融合原料");
    EXPECT_EQ(fc->content->childCount(), 3);
    EXPECT_FALSE(activeAt("fuseCardPanel/candidatePanel/emptyNotice"));
    pick(1);  // the second 小鬼
    EXPECT_EQ(fc->currentMaterial, twinB);
    fc->fuseButton();
    EXPECT_TRUE(logged("请选择融合主体卡牌"));
    fc->selectCard(false);
    EXPECT_EQ(fc->content->childCount(), 2);  // not the material
    pick(0);
    EXPECT_EQ(fc->currentTarget, twinA);
    fc->fuseButton();
    EXPECT_TRUE(activeAt("fuseCardPanel/fuseCardInfoPanel"));
    EXPECT_EQ(fc->cardContent->childCount(), 1);
    EXPECT_TRUE(game::player::deck.size() == 3u);  // the preview changes nothing
    fc->confirmFuse();
    // The repeated confirm must change nothing: 3 cards less the 2 used plus the fused one leave
    // 2, with the new card last.
    fc->confirmFuse();
    ASSERT_EQ(game::player::deck.size(), 2u);
    EXPECT_EQ(game::player::deck[0], other);
    EXPECT_EQ(game::player::deck[1]->monster->name, "小鬼+小鬼");
    // The energies of both cards add up: -2 + -2 = -4.
    EXPECT_EQ(game::player::deck[1]->cardEnergy.Basic(), -4);
    EXPECT_EQ(ended, 1);
}

TEST_F(FuseScreen, SkipAndHelp) {
    fc->show("法术融合");
    fc->showHelpText();
    EXPECT_NE(textAt("fuseCardPanel/helpPanel/helpText").find("·【消耗】牌和非消耗牌融合后为【消耗】牌"), std::string::npos);
    fc->closeHelp();
    fc->selectCard(true);
    EXPECT_EQ(fc->content->childCount(), 0);
    // An empty list says why rather than standing blank.
    EXPECT_TRUE(activeAt("fuseCardPanel/candidatePanel/emptyNotice"));
    EXPECT_EQ(textAt("fuseCardPanel/candidatePanel/emptyNotice"), "没有可以融合的卡牌");
    fc->jump();
    // A second skip must not end the step again.
    fc->jump();
    EXPECT_EQ(ended, 1);
}

}  // namespace
