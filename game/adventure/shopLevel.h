#pragma once
// The shop step ("宝物商店", "卡牌商店", "附魔商店", "属性商店"): four of the step's eight
// pre-rolled goods, priced from the parameter table with the run's discount, each slot sold
// once; card and stone shops may show the other four once per visit. A stone is paid only once
// it has been applied to a card.
#include <array>
#include <functional>
#include <memory>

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

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
