// The shop panel: shopkeeper, four goods with their price rows and sold marks, the refresh row.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/adventure/attrInShopPrefab.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepPanelKit.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepViews.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/uiStyle.h"

namespace game::stepPanelBuild {

namespace kit = stepPanelKit;

namespace {

// An attribute goods tile: picture, name on its quality background.
engine::GameObject* attrTemplate(engine::GameObject* parent) {
    // The tile is a small tree: the root carries the frame image and the attrInShopPrefab
    // component, and the children made below are wired into that component's fields as handles.
    // Nothing here sets the icon's picture or picks one of the two name backgrounds; the tile
    // leaves this function unfilled.
    auto* root = engine::GameObject::create("attrInShop", parent);
    root->transform().setSize(250.f, 300.f);
    auto* frame = root->addComponent<engine::Image>();
    uiStyle::dressPanel(frame, engine::Color::rgb(0x2B3444));
    frame->raycastTarget = false;
    auto* tile = root->addComponent<attrInShopPrefab>();
    auto* icon = engine::GameObject::create("icon", root);
    icon->transform().setSize(180.f, 180.f);
    icon->transform().setLocalPosition(0.f, 40.f);
    tile->icon = icon->addComponent<engine::Image>()->ref<engine::Image>();
    tile->icon->raycastTarget = false;
    auto* nameBG = engine::GameObject::create("nameBG", root);
    nameBG->transform().setSize(230.f, 60.f);
    nameBG->transform().setLocalPosition(0.f, -100.f);
    tile->nameBG = nameBG->addComponent<engine::Image>()->ref<engine::Image>();
    tile->nameBG->raycastTarget = false;
    tile->qualityBG = {"ui/品质-普通", "ui/品质-稀有"};
    // The text is a child of nameBG, not of the root, with the same 230 by 60 size and no offset,
    // so it covers its background exactly and moves with it.
    tile->name = kit::text(nameBG, "name", 230, 60, 0, 0, 28)->ref<engine::Text>();
    return root;
}

}  // namespace

void shopPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out) {
    auto* panel = kit::stepPanel(canvas, out.shopPanel, "shopPanel");
    auto* shop = engine::GameObject::create("shopLevel", holder)->addComponent<shopLevel>();
    shop->title = kit::text(panel, "title", 1000, 90, 0, 380, 56, "", 0xF2D9A0)->ref<engine::Text>();
    auto* head = engine::GameObject::create("shopHead", panel);
    head->transform().setSize(150.f, 150.f);
    head->transform().setLocalPosition(-850.f, 350.f);
    shop->shopHead = head->addComponent<engine::Image>()->ref<engine::Image>();
    shop->shopHead->raycastTarget = false;
    shop->headList = {"shop/宝物商人", "shop/卡牌商人", "shop/附魔商人", "shop/属性商人"};

    // Left empty here. The buy buttons below hang on the panel and not on this list, so emptying
    // the list leaves the price rows standing. Measured from the centres, the list ends at 60 -
    // 240 = -180 and the buttons begin at -250 + 35 = -215, a gap of 35.
    auto* items = engine::GameObject::create("itemList", panel);
    items->transform().setSize(1600.f, 480.f);
    items->transform().setLocalPosition(0.f, 60.f);
    shop->itemList = items->ref();
    shop->card = stepViews::cardTemplate;
    shop->attr = attrTemplate;
    // The create function gives the view component, while a template has to return the object it
    // stands on, hence the step through gameObject().
    shop->treasureShow = [](engine::GameObject* p) { return treasureShowPrefab::create(p)->gameObject(); };
    shop->enchantment = [](engine::GameObject* p) { return enchantmentPrefab::create(p)->gameObject(); };

    for (int i = 0; i < 4; ++i) {
        float x = shopLevel::slotX(i);
        std::string name = "buyItem" + std::to_string(i);
        // The slot number is captured by value because the loop variable is gone by the time of a
        // click. The click looks the shop up through its instance, so it does nothing when there
        // is none.
        auto* buy = kit::button(panel, name.c_str(), "", x, -250, [i] {
            if (shopLevel::instance) shopLevel::instance->buyItem(i);
        }, 240, 70, 0x3E5A2E);
        // Renamed before the cover adds its own text called "label", which keeps the two apart by
        // name.
        buy->findChild("label")->setName("Text");  // the slot's price label
        // Hides the price under it: a sold slot reads only "已售出".
        auto* sold = kit::solidCover(buy, "afterBuy");
        kit::text(sold, "label", 240, 70, 0, 0, 28, "已售出", 0xB0B0B0);
        sold->setActive(false);
        // Stored by index, not appended: cover i has to match the i that the same button passes to
        // buyItem.
        shop->afterBuyList[static_cast<size_t>(i)] = sold->ref();
    }

    auto* fresh = kit::button(panel, "freshShop", "刷新商品", 560, -380, [] {
        if (shopLevel::instance) shopLevel::instance->freshShop();
    }, 300, 80);
    fresh->findChild("label")->transform().setLocalPosition(-40.f, 0.f);
    // Centred on 100 and 100 wide, the price spans 50 to 150 and so ends at the right edge of the
    // 300 wide button; the caption was moved 40 to the left to make room for it.
    kit::text(fresh, "price", 100, 80, 100, 0, 28, "", 0xFFD94A);
    auto* used = kit::solidCover(fresh, "freshAfterBuy");  // hides the caption and price under it
    kit::text(used, "label", 300, 80, 0, 0, 28, "已刷新", 0xB0B0B0);
    used->setActive(false);
    shop->freshAfterBuy = used->ref();

    kit::button(panel, "endShopping", "离开", 0, -380, [] {
        if (shopLevel::instance) shopLevel::instance->endShopping();
    });
    out.shopPanel = panel;
}

}  // namespace game::stepPanelBuild
