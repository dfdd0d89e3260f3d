// The stone bag: its backing and the line an empty bag shows.
#include "engine/ui/ScrollView.h"
#include "game/views/enchantmentPrefab.h"
#include "stepScreenFixture.h"

namespace {

using BagTest = steptest::StepScreenTest;

bool inside(const engine::Rect& in, const engine::Rect& box) {
    // Touching edges count as inside. Both rectangles must be in the same space, which is why the
    // callers pass world rectangles for both.
    return in.x >= box.x && in.y >= box.y && in.x + in.w <= box.x + box.w && in.y + in.h <= box.y + box.h;
}

TEST_F(BagTest, StonesStandOnTheBacking) {
    auto* ec = game::enchantmentControl::instance.get();
    game::player::enchantmentList.assign(7, steptest::stoneRow("厚皮石", "随从"));  // more than one row
    ec->openEnchantmentPanel();
    frames(1);
    EXPECT_FALSE(activeAt("enchantmentPanel/emptyNotice"));
    auto* box = canvas->findChild("enchantmentPanel/box");
    ASSERT_NE(box, nullptr);
    const engine::Rect backing = box->transform().worldRect();
    for (const char* part : {"title", "closeEnchantmentPanel"})
        EXPECT_TRUE(inside(canvas->findChild(std::string("enchantmentPanel/") + part)->transform().worldRect(), backing))
            << part;
    // The loop below would pass without checking anything if no views were built, so the count is
    // asserted first.
    ASSERT_EQ(ec->bagViews.size(), 7u);
    for (auto& view : ec->bagViews) {
        auto* stone = view->getComponent<game::enchantmentPrefab>();
        stone->click();  // a stone of the second row is scrolled up with its button
        EXPECT_TRUE(inside(view->transform().worldRect(), backing));
        EXPECT_TRUE(inside(view->findChild("useBtn")->transform().worldRect(), backing));
    }
}

// A full bag scrolled to its last row opens at its first row the next time.
TEST_F(BagTest, ABagOpenedAgainStartsAtItsFirstRow) {
    auto* ec = game::enchantmentControl::instance.get();
    game::player::enchantmentList.assign(20, steptest::stoneRow("厚皮石", "随从"));
    ec->openEnchantmentPanel();
    frames(1);
    auto* list = canvas->findChild("enchantmentPanel/stoneList");
    ASSERT_NE(list, nullptr);
    auto* scroll = list->getComponent<engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // With nothing to scroll, the offset would be 0 at the end whatever reopening does. The 20
    // stones and this check make sure the list overflows.
    ASSERT_GT(scroll->maxScrollOffset(), 0.f);
    // The normalized position and the offset run in opposite directions: position 0 is the bottom
    // of the list, while offset 0 is its top.
    scroll->setVerticalNormalizedPosition(0.f);  // the last row
    frames(1);
    ASSERT_GT(scroll->scrollOffset(), 0.f);
    ec->openEnchantmentPanel();
    frames(1);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.f);
}

TEST_F(BagTest, AnEmptyBagSaysSoAndSoDoesOneJustEmptied) {
    auto* ec = game::enchantmentControl::instance.get();
    game::player::enchantmentList.clear();
    ec->openEnchantmentPanel();
    frames(1);
    EXPECT_TRUE(activeAt("enchantmentPanel/emptyNotice"));
    EXPECT_EQ(textAt("enchantmentPanel/emptyNotice"), "背包是空的");

    // The card has the same type as the stone, "随从", so the stone can be applied to it.
    auto minion = steptest::cardOf("小鬼", "随从");
    game::player::deck = {minion};
    game::player::enchantmentList = {steptest::stoneRow("厚皮石", "随从")};
    // The bag is already open here. Opening it again shows the new stone list and switches the
    // notice off.
    ec->openEnchantmentPanel();
    frames(1);
    EXPECT_FALSE(activeAt("enchantmentPanel/emptyNotice"));
    auto* stone = ec->bagViews.at(0)->getComponent<game::enchantmentPrefab>();
    // The stone is selected, then confirmed, and only then put on the card. Applying it takes the
    // last stone out of the bag, so the notice has to return without another call to
    // openEnchantmentPanel.
    stone->click();
    stone->confirm();
    ASSERT_TRUE(ec->applyToCard(minion));
    frames(1);
    EXPECT_TRUE(activeAt("enchantmentPanel")) << "the bag stays open";
    EXPECT_TRUE(activeAt("enchantmentPanel/emptyNotice")) << "its last stone was used";
}

}  // namespace
