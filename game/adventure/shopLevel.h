#pragma once
// The shop step ("宝物商店", "卡牌商店", "附魔商店", "属性商店"): four of the step's eight
// pre-rolled goods, priced from the parameter table with the run's discount, each slot sold
// once; card and stone shops may show the other four once per visit. A stone is paid only once
// it has been applied to a card.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class shopLevel : public engine::Component {
public:
    static inline engine::Ref<shopLevel> instance;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> itemList;  // the four goods views, in slot order
    std::function<engine::GameObject*(engine::GameObject* parent)> card;          // card view template
    std::function<engine::GameObject*(engine::GameObject* parent)> treasureShow;  // treasure view template
    std::function<engine::GameObject*(engine::GameObject* parent)> enchantment;   // stone view template
    std::function<engine::GameObject*(engine::GameObject* parent)> attr;          // attribute tile template
    engine::Ref<engine::Image> shopHead;            // the shopkeeper
    std::array<std::string, 4> headList;            // shopkeeper per kind: treasure, card, stone, attribute
    engine::Ref<engine::GameObject> freshAfterBuy;  // refresh used; its parent is the refresh row
    // Sold mark of each slot; each mark's parent holds the slot's price label "Text".
    std::array<engine::Ref<engine::GameObject>, 4> afterBuyList;
    int itemSoldPrice = 0;   // price of the stone waiting to be applied
    int itemSoldIndex = 0;   // and its slot

    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();  // the step
    awardInformation aInfo;  // the award row
    int freshShopPrice = 0;
    int enchantmentPrice1 = 0;
    int enchantmentPrice2 = 0;
    int attrPrice1 = 0;
    int attrPrice2 = 0;
    int cardPrice1 = 0;
    int cardPrice2 = 0;
    int treasurePrice = 0;

    // The kinds of shop, from the award row's `awardType`.
    enum class shopKind { none, treasure, card, stone, attr };
    // A price whose parameter is missing from the table: the goods cannot be bought.
    static constexpr int noPrice = -1;

    std::array<bool, 4> sold{};  // slots sold on this visit (mirrored by the sold marks)
    bool freshUsed = false;      // the refresh was used on this visit
    bool isOpen = false;         // the shop is the shown step; its controls act only then
    std::array<engine::Ref<engine::GameObject>, 4> slotViews;  // the goods views, by slot

    // Publishes the shop and installs its price refresh for "商品降价".
    void awake() override;
    void onDestroy() override;

    // Opens the shop for step `a1` and its award row `a2`.
    void setItem(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2);
    // Reads the prices from the parameter table and applies the discount (not to the refresh).
    void getPrice();
    // Fill the four slots of the shown batch.
    void setTreasureShop();
    void setCardShop();
    void setEnchantmentShop();
    void setAttrShop();
    // The refresh: the other four goods, once per visit, at the undiscounted price.
    void freshShop();
    // Buys the goods of slot `index` (0 to 3); a stone is paid only once applied.
    void buyItem(int index);
    // Leaves the shop: the step ends.
    void endShopping();
    // Charges the stone bought in slot `itemSoldIndex` after it was applied.
    void sellItem();
    // Re-reads the prices after the discount changed and writes the treasure price on every label.
    void freshTreasurePrice();

    // Where slot `index`'s goods stand in the goods row.
    static float slotX(int index) { return -540.f + 360.f * static_cast<float>(index); }

    shopKind kind() const;
    // The first goods shown: 0, or 4 after the refresh (any other stored value reads as 0).
    int firstGoods() const;
    // Whether slot `index` holds goods in the shown batch.
    bool hasGoods(int index) const;
    // The price of slot `index`'s goods; noPrice when it cannot be bought.
    int priceOfSlot(int index) const;
    // The stones of this shop's card kind.
    const std::vector<enchantmentInformation>* stoneList() const;

private:
    void fillBatch();
    void addGoodsView(int slot);
    void writeLabel(int slot, int price);
    void showSold(int slot, bool on);
    engine::GameObject* soldMark(int slot) const;
};

}  // namespace game
