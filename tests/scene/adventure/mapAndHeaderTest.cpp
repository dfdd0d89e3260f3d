// The map, the player header and the boss preview tiles on the level screen.
#include "scene/adventure/levelSceneFixture.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/initialMonsterPrefab.h"
#include "game/meta/runProgress.h"
#include "game/views/tipsUI.h"

namespace leveltest {
namespace {

class mapTest : public levelSceneTest {
protected:
    void SetUp() override {
        levelSceneTest::SetUp();
        // Row 0: one step and a two-option step; row 1: three steps; row 2: six steps.
        layOut({{0, {"卡牌三选一", "金币，休息", "", "", ""}},
                {1, {"卡牌三选一", "卡牌三选一", "卡牌三选一", "", ""}},
                {2, {"卡牌三选一", "卡牌三选一", "卡牌三选一", "卡牌三选一", "卡牌三选一"}}});
        levelProgress::awardAfterBattleList.push_back(std::make_shared<awardAfterBattleClass>(*levelProgress::awardAfterBattleList.back()));
        levelProgress::awardAfterBattleList.back()->column = 6;
        stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
    }
    engine::GameObject* block(int i) { return levelMap::instance->bossList->child(i); }
    engine::GameObject* node(int blockIndex, int n) { return block(blockIndex)->findChild("levelRow")->child(n); }
};

TEST_F(mapTest, ProgressFormulasAtTheFirstStep) {
    open();
    // 11 steps + 10 bosses - 1 = 20; the mini-map counts the step the player stands on.
    EXPECT_FLOAT_EQ(levelMap::miniMapValue(), 1.f / 20.f);
    EXPECT_FLOAT_EQ(levelMap::instance->progressBar->value(), 1.f / 20.f);
    levelMap::instance->showLevelMap();
    EXPECT_EQ(levelMap::instance->progressText->text(), "进度0%");
    levelProgress::finishLevelCount = 7;
    EXPECT_EQ(runProgress::percentText(runProgress::fraction()), "进度35%");
    levelProgress::awardAfterBattleList.clear();
    levelProgress::bossList.clear();
    EXPECT_EQ(runProgress::fraction(), 0.f);  // nothing to divide by
}

TEST_F(mapTest, BlocksNodesFillersAndCovers) {
    levelProgress::row = 1;
    levelProgress::column = 2;
    levelProgress::awardAfterBattleList[1]->selectedLevel = "休息";
    open();
    levelMap::instance->showLevelMap();
    ASSERT_EQ(levelMap::instance->bossList->childCount(), 10);
    EXPECT_TRUE(block(0)->findChild("finish")->activeSelf());  // at row 1 past its boss
    EXPECT_FALSE(block(1)->findChild("finish")->activeSelf());
    EXPECT_FALSE(block(9)->findChild("route")->activeSelf());
    EXPECT_TRUE(block(8)->findChild("route")->activeSelf());

    // Block 0 holds row 0: a passed one-option step (done) and a passed two-option step (the
    // chosen option done, the other covered), then three fillers.
    auto* row0 = block(0)->findChild("levelRow");
    EXPECT_EQ(row0->childCount(), 5);
    auto* first = node(0, 0)->getComponent<levelInMap>();
    EXPECT_TRUE(first->pass);
    EXPECT_TRUE(first->finish1->activeSelf());
    auto* second = node(0, 1)->getComponent<levelInMap>();
    EXPECT_TRUE(second->finish2->activeSelf());
    EXPECT_TRUE(second->mask1->activeSelf());
    EXPECT_FALSE(second->finish1->activeSelf());
    EXPECT_TRUE(second->route2->activeSelf());
    auto* filler = node(0, 4)->getComponent<levelInMap>();
    EXPECT_FALSE(filler->level1->activeSelf());
    EXPECT_TRUE(filler->route1->activeSelf());

    // Row 1: the step before the position is passed, the one at it not.
    EXPECT_TRUE(node(1, 0)->getComponent<levelInMap>()->pass);
    EXPECT_FALSE(node(1, 1)->getComponent<levelInMap>()->pass);
    EXPECT_EQ(block(1)->findChild("levelRow")->childCount(), 5);  // three steps, two fillers
    EXPECT_EQ(block(2)->findChild("levelRow")->childCount(), 6);  // six steps, no filler
    EXPECT_EQ(block(0)->findChild("name")->getComponentInChildren<engine::Text>()->text(), "首领1");

    // Opening it again rebuilds it from scratch.
    levelMap::instance->showLevelMap();
    frames(1);
    EXPECT_EQ(levelMap::instance->bossList->childCount(), 10);
}

// Where the map opens: the current row's steps wholly in view, with the block above them (the boss
// that opens the row) when there is one, and no empty band above the first block or below the last.
TEST_F(mapTest, TheMapOpensOnTheCurrentRowWithItsBossAbove) {
    open();
    auto* view = levelMap::instance->content->parent();
    ASSERT_NE(view, nullptr);
    for (int row : {0, 1, 2, 5, 9, 10}) {
        levelProgress::row = row;
        levelProgress::column = 1;
        levelMap::instance->showLevelMap();
        frames(1);  // the old blocks go and the new ones are laid out at the end of the frame
        const auto v = view->transform().worldRect();
        auto inView = [&](int b) {
            const auto r = block(b)->transform().worldRect();
            return r.y >= v.y - 0.5f && r.y + r.h <= v.y + v.h + 0.5f;
        };
        const int blocks = levelMap::instance->bossList->childCount();
        const int current = std::min(row, blocks - 1);
        EXPECT_TRUE(inView(current)) << "row " << row;
        if (current > 0) {
            EXPECT_TRUE(inView(current - 1)) << "row " << row;
        }
        const auto first = block(0)->transform().worldRect();
        const auto last = block(blocks - 1)->transform().worldRect();
        EXPECT_GE(first.y + first.h, v.y + v.h - 0.5f) << "row " << row;
        EXPECT_LE(last.y, v.y + 0.5f) << "row " << row;
    }
}

TEST_F(mapTest, StepsAfterTheLastBossAreNotDrawnAndBeatenBossesAreMarked) {
    loadJson::levelAll.allLevel.resize(3);  // two bosses
    layOut({});
    levelProgress::row = 2;
    levelProgress::column = 1;
    levelProgress::killBossNum = 2;
    open();
    levelMap::instance->showLevelMap();
    ASSERT_EQ(levelMap::instance->bossList->childCount(), 2);
    EXPECT_TRUE(block(0)->findChild("finish")->activeSelf());
    EXPECT_TRUE(block(1)->findChild("finish")->activeSelf());
    auto* heads = levelMap::instance->bossLevel.get();
    ASSERT_EQ(heads->childCount(), 2);
    EXPECT_FLOAT_EQ(heads->child(1)->child(0)->transform().localScale().x, 1.f);
}

TEST_F(mapTest, HeaderShowsAttackTimesAndWounds) {
    open();
    auto head = heroHead::instance;
    ASSERT_TRUE(head);
    auto& hero = *player::playerCharacter;
    hero.atkTimes.setBasic(1);
    head->show();
    EXPECT_FALSE(head->atkTimesBelowHead->gameObject()->activeSelf());
    hero.atkTimes.setBasic(2);
    hero.hp.setCurrent(hero.hp.Basic() - 1);
    head->show();
    EXPECT_TRUE(head->atkTimesBelowHead->gameObject()->activeSelf());
    EXPECT_EQ(head->atkTimesBelowHead->text(), "x2");
    EXPECT_EQ(head->hpBelowHead->text(), "<color=#FF3E4D>" + std::to_string(hero.hp.Basic() - 1) + "</color>");
    EXPECT_EQ(head->cardNum->text(), std::to_string(player::deck.size()));

    // No "职业流派" on the difficulty: the lock notice instead of the builds' background.
    levelProgress::difficulty->newSystem = "卡牌附魔";
    player::professionPassiveList.push_back(loadJson::professionPassiveAll.allProfessionPassive[0]);
    head->openPlayerInfo();
    EXPECT_TRUE(head->playerInfo->activeSelf());
    EXPECT_TRUE(head->lockNotice->activeSelf());
    EXPECT_FALSE(head->ppBGList->activeSelf());
    EXPECT_EQ(head->professionPassiveList->childCount(), 1);

    head->openDeckPanel();
    EXPECT_TRUE(head->deckPanel->activeSelf());
    EXPECT_EQ(head->content->childCount(), static_cast<int>(player::deck.size()));
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const engine::Rect& in, const engine::Rect& box) {
    return in.x >= box.x && in.y >= box.y && in.x + in.w <= box.x + box.w && in.y + in.h <= box.y + box.h;
}

// Seven treasures (a run's most) stand in one row inside the bar, clear of its counts and buttons.
TEST_F(mapTest, SevenTreasuresFitTheBarInOneRow) {
    open();
    auto head = heroHead::instance;
    ASSERT_TRUE(head);
    ASSERT_FALSE(loadJson::treasureAll.allTreasure.empty());
    player::treasureList.assign(7, loadJson::treasureAll.allTreasure[0]);
    head->show();
    frames(1);
    auto* list = head->treasureList.get();
    ASSERT_EQ(list->childCount(), 7);
    const engine::Rect bar = head->transform().worldRect();
    const engine::Rect deckCount = head->cardNum->transform().worldRect();
    const engine::Rect info = engine::GameObject::find("Canvas/heroHead/openPlayerInfo")->transform().worldRect();
    const float y = list->child(0)->transform().worldRect().y;
    for (int i = 0; i < 7; ++i) {
        engine::Rect t = list->child(i)->transform().worldRect();
        EXPECT_TRUE(inside(t, bar)) << "treasure " << i;
        EXPECT_FLOAT_EQ(t.y, y) << "treasure " << i << " in the first row";
        EXPECT_FALSE(overlaps(t, deckCount)) << "treasure " << i;
        EXPECT_FALSE(overlaps(t, info)) << "treasure " << i;
    }
}

// The deck viewer opens at its first row each time, however far it was scrolled before.
TEST_F(mapTest, DeckViewerOpensAtItsFirstRow) {
    open();
    auto head = heroHead::instance;
    ASSERT_TRUE(head);
    ASSERT_FALSE(player::deck.empty());
    while (player::deck.size() < 40) player::deck.push_back(std::make_shared<battleCardClass>(*player::deck[0]));
    head->openDeckPanel();
    frames(1);
    auto* scroll = engine::ScrollView::enclosing(head->content->child(0));
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->maxScrollOffset(), 0.f);
    scroll->setVerticalNormalizedPosition(0.f);
    frames(1);
    ASSERT_GT(scroll->scrollOffset(), 0.f);
    head->openDeckPanel();
    frames(1);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.f);
}

// The header's attack and health carry captions like its gold and deck, and with wide values
// (two attacks a turn, three-digit health below its top, five-digit gold) nothing runs into
// anything else.
TEST_F(mapTest, HeaderNumbersHaveCaptionsAndKeepApart) {
    open();
    auto head = heroHead::instance;
    ASSERT_TRUE(head);
    auto& hero = player::playerCharacter;
    hero->atk.setBasic(12);
    hero->atkTimes.setBasic(2);
    hero->hp.setBasic(240);
    hero->hp.setCurrent(199);
    player::gold = 98050;
    head->show();
    frames(1);
    auto drawn = [](const char* name) {
        auto* obj = engine::GameObject::find(std::string("Canvas/heroHead/") + name);
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return engine::Rect{};
        engine::Rect r = obj->transform().worldRect();
        if (auto* t = obj->getComponent<engine::Text>()) {
            // The ink, not the box: as wide as the text, as tall as its size.
            const float w = t->preferredWidth(), h = static_cast<float>(t->fontSize());
            r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        }
        return r;
    };
    EXPECT_EQ(engine::GameObject::find("Canvas/heroHead/atkLabel")->getComponent<engine::Text>()->text(), "攻击");
    EXPECT_EQ(engine::GameObject::find("Canvas/heroHead/hpLabel")->getComponent<engine::Text>()->text(), "生命");
    const char* parts[] = {"head", "atkLabel", "atkBelowHead", "atkTimesBelowHead", "hpLabel", "hpBelowHead",
                           "goldLabel", "gold", "cardNumLabel", "cardNum"};
    for (size_t i = 0; i < std::size(parts); ++i)
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(overlaps(drawn(parts[i]), drawn(parts[j]))) << parts[i] << " over " << parts[j];
    EXPECT_LT(drawn("atkLabel").x, drawn("atkBelowHead").x);
    EXPECT_LT(drawn("hpLabel").x, drawn("hpBelowHead").x);
}

TEST_F(mapTest, InfoPanelKeepsBuildsInTheirBoxAndNamesTheSecondProfession) {
    open();
    auto head = heroHead::instance;
    ASSERT_TRUE(head);
    levelProgress::difficulty->newSystem = "职业流派";
    ASSERT_FALSE(loadJson::professionPassiveAll.allProfessionPassive.empty());
    ASSERT_GE(loadJson::professionPassiveAll.allProfession.size(), 2u);
    const auto& build = loadJson::professionPassiveAll.allProfessionPassive[0];
    auto rect = [](const engine::Ref<engine::Text>& t) { return t->transform().worldRect(); };

    // Builds open on this difficulty but none taken yet: the box says so.
    player::professionPassiveList.clear();
    head->openPlayerInfo();
    EXPECT_TRUE(head->noBuildNotice->activeInHierarchy());
    EXPECT_FALSE(head->lockNotice->activeSelf());

    player::profession2 = loadJson::professionPassiveAll.allProfession[1];
    for (size_t held : {1u, 4u, 6u}) {
        player::professionPassiveList.assign(held, build);
        head->openPlayerInfo();
        frames(1);
        auto* list = head->professionPassiveList.get();
        ASSERT_EQ(list->childCount(), static_cast<int>(held));
        EXPECT_FALSE(head->noBuildNotice->activeSelf());
        const engine::Rect box = head->ppBGList->transform().worldRect();
        for (int i = 0; i < list->childCount() && i < 4; ++i)
            EXPECT_TRUE(inside(list->child(i)->transform().worldRect(), box)) << "build " << i << " of " << held;
        for (auto* stat : {&head->drawCard, &head->shield, &head->turnHP, &head->thorny})
            EXPECT_FALSE(overlaps(rect(*stat), box)) << (*stat)->gameObject()->name();
        // A second row waits below, inside a list that scrolls to it.
        auto* list4 = held > 4 ? engine::ScrollView::enclosing(list->child(4)) : nullptr;
        if (held > 4) {
            ASSERT_TRUE(list4);
            list4->reveal(list->child(4));
            EXPECT_TRUE(inside(list->child(4)->transform().worldRect(), box));
        }
    }

    EXPECT_TRUE(head->pIcon2->gameObject()->activeSelf());
    EXPECT_EQ(head->professionName2->text(), player::profession2->name.str());
    EXPECT_EQ(head->pIcon2->sprite(), player::profession2->image.str());
    EXPECT_FALSE(overlaps(head->pIcon2->transform().worldRect(), rect(head->professionName)));
    EXPECT_FALSE(overlaps(rect(head->professionName2), head->pIcon->transform().worldRect()));

    // A run of one profession shows one: a new run stores the main profession as the second.
    for (bool stored : {true, false}) {
        if (stored) player::profession2 = player::profession1;
        else player::profession2.reset();
        head->openPlayerInfo();
        EXPECT_FALSE(head->pIcon2->gameObject()->activeSelf()) << "stored as the main: " << stored;
        EXPECT_FALSE(head->professionName2->gameObject()->activeSelf()) << "stored as the main: " << stored;
    }
}

TEST_F(mapTest, PreviewMarksEveryOccurrenceAndTipsOnceForThreeSeconds) {
    loadJson::cardAll.allTips.push_back({"嘲讽", "敌人必须先攻击它"});
    loadJson::cardAll.allTips.push_back({"冲锋", "上场即可攻击"});
    loadJson::cardAll.allCard.push_back(runtest::card("卫兵", "通用", "随从", "普通"));
    loadJson::cardAll.allCard.back().des = "嘲讽。死亡时，相邻随从获得嘲讽";
    open();
    auto* tile = initialMonsterPrefab::create(engine::GameObject::find("Canvas"));
    auto guard = std::make_shared<characterClass>();
    guard->name = "卫兵";
    guard->atkTimes.setBasic(1);
    tile->show(guard);
    EXPECT_EQ(tile->des->text(),
              "<b><color=#FA5858>嘲讽</color></b>。死亡时，相邻随从获得<b><color=#FA5858>嘲讽</color></b>");
    ASSERT_EQ(tile->tipsList.size(), 1u);
    EXPECT_FALSE(tile->atkTimes->gameObject()->activeSelf());

    engine::PointerEventData e;
    tile->onPointerEnter(e);
    auto* tips = tipsUI::get();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->isShowing());
    tile->onPointerExit(e);
    EXPECT_TRUE(tips->isShowing());
    EXPECT_FLOAT_EQ(tips->shownFor(), 3.f);
    EXPECT_EQ(tips->t->text(), "嘲讽：敌人必须先攻击它");
}

}  // namespace
}  // namespace leveltest
