// The selection modes as one table: for each mode and kind of item, where a pick goes, what the
// confirm button reads and what confirming changes in the run.
#include "scene/adventure/levelSceneFixture.h"

#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/randomEvent.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/tipsUI.h"
#include "game/views/treasureShowPrefab.h"

namespace leveltest {
namespace {

// Checks what picking and confirming do for cards, stones, builds and treasures in each selection
// mode. A view is shown with a mode; picking it fills the selection slot on that mode's screen,
// and confirming changes the player's run and may raise finishLevelCount. The screens are bare
// components added to one object, so a test sets what their panels would normally supply, such as
// the deletion record. Deck, gold and progress are static, and the parts of a test build on each
// other in order.
class selectionTest : public levelSceneTest {
protected:
    void SetUp() override {
        levelSceneTest::SetUp();
        layOut({{0, {"卡牌三选一", "卡牌三选一", "", "", ""}}});
        // The seam gets an empty function before open(), so what opening the step sends through it
        // has no effect; the award screen is not created until further down.
        stepSeams::setAward = [](const stepSeams::stepRecord&, const awardInformation&) {};
        open();
        settle();
        auto* screens = engine::GameObject::create("screens", engine::GameObject::find("Canvas"));
        award = screens->addComponent<chooseAward>();
        copy = screens->addComponent<copyCard>();
        del = screens->addComponent<deleteCard>();
        enchant = screens->addComponent<enchantmentControl>();
        fuse = screens->addComponent<fuseCardLevel>();
        event = screens->addComponent<randomEvent>();
        // The award component has no built panel here, so the two exchange objects it needs are
        // made by hand.
        award->exchangeCardConfirm = engine::GameObject::create("exchangeCardConfirm", screens)->ref();
        award->exchangeCardPanel = engine::GameObject::create("exchangeCardPanel", screens)->ref();
        // Starts inactive, so finding it active later proves that a confirm opened it.
        award->exchangeCardConfirm->setActive(false);
        list = engine::GameObject::create("list", screens);
        frames(1);
    }
    // Without a card the view gets a fresh one from the first data row, with no owner. Tests that
    // change the deck pass the deck's own pointer, because the result is checked on that very
    // object.
    cardPrefab* cardView(cardSelectType mode, std::shared_ptr<battleCardClass> card = nullptr) {
        if (!card) {
            card = std::make_shared<battleCardClass>();
            card->initialize(loadJson::cardAll.allCard[0], nullptr);
        }
        auto* view = cardPrefab::create(list);
        // sel and marked look this component up on the view, so a view made without it could not
        // be used with them.
        cardBeSelected::attach(view);
        view->show(card, mode);
        return view;
    }
    static cardBeSelected* sel(cardPrefab* v) { return v->getComponent<cardBeSelected>(); }
    static bool marked(cardPrefab* v) { return sel(v)->kuang->activeSelf(); }

    chooseAward* award = nullptr;
    copyCard* copy = nullptr;
    deleteCard* del = nullptr;
    enchantmentControl* enchant = nullptr;
    fuseCardLevel* fuse = nullptr;
    randomEvent* event = nullptr;
    engine::GameObject* list = nullptr;
};

TEST_F(selectionTest, CardPicksByMode) {
    struct pickCase {
        cardSelectType mode;
        // The slot is a callable returning a reference to the screen's own field, so one table row
        // can read the current pick again after each selection.
        std::function<engine::Ref<cardPrefab>&()> slot;
        const char* button;
    };
    const pickCase cases[] = {
        {cardSelectType::enchantment, [&]() -> auto& { return enchant->selectedCard; }, "附魔"},
        {cardSelectType::copy, [&]() -> auto& { return copy->selectedCard; }, "复制"},
        {cardSelectType::delete_, [&]() -> auto& { return del->selectedCard; }, "删除"},
        {cardSelectType::award, [&]() -> auto& { return award->selectedCard; }, "确定"},
        {cardSelectType::fuse, [&]() -> auto& { return fuse->selectedCard; }, "确定"},
        {cardSelectType::exchange, [&]() -> auto& { return award->cardToExchange; }, "替换"},
        {cardSelectType::universalCard, [&]() -> auto& { return event->selectedCard; }, "确定"},
    };
    for (const auto& c : cases) {
        auto* first = cardView(c.mode);
        auto* second = cardView(c.mode);
        // Picking the second view moves the slot to it and clears the mark on the first. Picking
        // it once more keeps the mark, so selection does not toggle.
        sel(first)->beSelected();
        EXPECT_EQ(c.slot().get(), first);
        EXPECT_TRUE(marked(first));
        EXPECT_EQ(sel(first)->confirmBtnText->text(), c.button);
        sel(second)->beSelected();
        EXPECT_EQ(c.slot().get(), second);
        EXPECT_FALSE(marked(first)) << static_cast<int>(c.mode);
        sel(second)->beSelected();  // picking again keeps it picked
        EXPECT_TRUE(marked(second));
    }
    // In mode none there is no slot to fill, and the view stays unmarked.
    auto* plain = cardView(cardSelectType::none);
    sel(plain)->beSelected();
    EXPECT_FALSE(marked(plain));
}

TEST_F(selectionTest, DeleteChargesTheRisingPriceAndRefusesWithoutGold) {
    loadJson::paramAll.allParam.push_back({"删牌价格增长", "25"});
    // The panel is never opened in this test, so the record that carries the price is supplied
    // directly.
    del->aClass = std::make_shared<awardAfterBattleClass>();
    del->aClass->deleteCardPrice = 50;
    // The price climbs by 25 per deletion: 130 - 50 leaves 80, 80 - 75 leaves 5, and the third
    // price of 100 is refused.
    player::gold = 130;
    size_t deckBefore = player::deck.size();
    auto target = player::deck[0];
    for (int i = 0; i < 3; ++i) {
        // The deck shrinks as the loop runs, so index 1 is the card that began at 2, and index 2
        // the one that began at 4. The starting deck therefore needs at least five cards.
        auto* v = cardView(cardSelectType::delete_, player::deck[static_cast<size_t>(i)]);
        sel(v)->beSelected();
        sel(v)->confirm();
    }
    // 50 and 75 paid; 5 gold left is below 100.
    EXPECT_EQ(player::gold, 5);
    EXPECT_EQ(del->aClass->deleteCardPrice, 100);
    EXPECT_EQ(player::deck.size(), deckBefore - 2);
    // Counts pointers, not names, so another card of the same name would not hide a failed
    // deletion.
    EXPECT_EQ(std::count(player::deck.begin(), player::deck.end(), target), 0);
    EXPECT_EQ(tipsUI::get()->t->text(), "金钱不足");
    EXPECT_EQ(levelProgress::finishLevelCount, 0);  // deleting never ends the step
}

TEST_F(selectionTest, CardConfirmsThatGiveActOnceAndEndTheStep) {
    size_t deck = player::deck.size();
    auto original = player::deck[0];
    auto* v = cardView(cardSelectType::copy, original);
    // Confirming works without a pick first: the view copies the card it shows.
    sel(v)->confirm();
    sel(v)->confirm();  // a double tap on the panel above the mask
    EXPECT_EQ(player::deck.size(), deck + 1);
    // The copy is a new object with the same card name. Sharing the original's pointer would make
    // later changes to one card show on both.
    EXPECT_NE(player::deck.back(), original);
    EXPECT_EQ(player::deck.back()->card.name, original->card.name);
    EXPECT_EQ(levelProgress::finishLevelCount, 1);
    // The double tap above was ignored while the step was ending; the next confirm has to count,
    // so that end is settled first.
    settle();

    auto reward = std::make_shared<battleCardClass>();
    reward->initialize(loadJson::cardAll.allCard[1], nullptr);
    auto* offered = cardView(cardSelectType::award, reward);
    sel(offered)->beSelected();
    sel(offered)->confirm();
    // The reward is not added yet. Confirming opens the exchange, where the player picks a deck
    // card to give up.
    EXPECT_TRUE(award->exchangeCardConfirm->activeSelf());
    auto replaced = player::deck[2];
    auto* old = cardView(cardSelectType::exchange, replaced);
    sel(old)->beSelected();
    sel(old)->confirm();
    EXPECT_FALSE(award->exchangeCardConfirm->activeSelf());
    EXPECT_EQ(std::count(player::deck.begin(), player::deck.end(), replaced), 0);
    // The reward goes to the back of the deck and not into the place of the card it replaces.
    EXPECT_EQ(player::deck.back(), reward);
    // The reward was initialized with a null owner and receives the player character when it joins
    // the deck.
    EXPECT_EQ(reward->owner, player::playerCharacter);
    // One card out and one in, so the size is still the starting count plus the earlier copy.
    EXPECT_EQ(player::deck.size(), deck + 1);
    EXPECT_EQ(levelProgress::finishLevelCount, 2);
}

TEST_F(selectionTest, ItemConfirmsByKind) {
    // A stone in award mode goes into the bag and ends the step.
    auto* stoneView = enchantmentPrefab::create(list);
    stoneView->show(loadJson::enchantmentAll.allEnchantment[1], cardSelectType::award);
    stoneView->click();
    EXPECT_EQ(award->selectedEnchantment.get(), stoneView);
    EXPECT_EQ(stoneView->useBtn->text(), "确定");
    stoneView->confirm();
    // The second confirm must not add another stone or count the step twice.
    stoneView->confirm();
    EXPECT_EQ(player::enchantmentList.size(), 1u);
    EXPECT_EQ(levelProgress::finishLevelCount, 1);
    settle();

    // A stone in the bag asks the enchanting screen for the cards that can take it.
    int asked = -1;
    // Records the request instead of opening a panel. Starting from -1 tells a call with 0, the
    // bag's type, apart from no call at all.
    stepSeams::openCardEnchantmentPanel = [&](int etype) { asked = etype; };
    auto* bagStone = enchantmentPrefab::create(list);
    bagStone->show(loadJson::enchantmentAll.allEnchantment[1], cardSelectType::enchantment);
    bagStone->click();
    EXPECT_EQ(enchant->selectedEnchantment.get(), bagStone);
    EXPECT_EQ(bagStone->useBtn->text(), "使用");
    bagStone->confirm();
    EXPECT_EQ(asked, 0);

    // A build at its top level is not taken; a lower one is, with its level in the title.
    auto top = loadJson::professionPassiveAll.allProfessionPassive[3];
    auto* topView = ppShowPrefab::create(list);
    topView->show(top, cardSelectType::award);
    EXPECT_EQ(topView->name->text(), "火焰");
    // Confirming the top-level build adds nothing and does not count as an end, which the total of
    // 2 further down depends on.
    topView->confirm();
    EXPECT_TRUE(player::professionPassiveList.empty());
    auto* ppView = ppShowPrefab::create(list);
    ppView->show(loadJson::professionPassiveAll.allProfessionPassive[0], cardSelectType::award);
    // The level is added to the title for a build that can be taken, while the top-level one above
    // shows just its name.
    EXPECT_EQ(ppView->name->text(), "火焰1级");
    ppView->click();
    EXPECT_EQ(award->selectedPP.get(), ppView);
    ppView->confirm();
    EXPECT_EQ(player::professionPassiveList.size(), 1u);
    EXPECT_EQ(levelProgress::finishLevelCount, 2);
    settle();

    // A treasure without passives is still taken.
    auto* tView = treasureShowPrefab::create(list);
    tView->show(loadJson::treasureAll.allTreasure[0], cardSelectType::award);
    tView->click();
    EXPECT_EQ(award->selectedTreasure.get(), tView);
    tView->confirm();
    // Stops the test here if the list is not exactly one long, so the next line does not read past
    // an empty list.
    ASSERT_EQ(player::treasureList.size(), 1u);
    EXPECT_EQ(player::treasureList[0].name, loadJson::treasureAll.allTreasure[0].name);
    EXPECT_EQ(levelProgress::finishLevelCount, 3);

    // Display-only views pick and confirm nothing.
    auto* shown = treasureShowPrefab::create(list);
    // Uses a different treasure in mode none: it stays unmarked when clicked, and the list still
    // has the one entry taken before.
    shown->show(loadJson::treasureAll.allTreasure[1], cardSelectType::none);
    shown->click();
    shown->confirm();
    EXPECT_FALSE(shown->kuang->activeSelf());
    EXPECT_EQ(player::treasureList.size(), 1u);
}

}  // namespace
}  // namespace leveltest
