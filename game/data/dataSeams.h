#pragma once
// Calls the run state makes into subsystems built later. Each is installed by its owner at
// start-up; until then the call logs once and does nothing.
#include <functional>
#include <string>

namespace game {

class characterClass;

class dataSeams {
public:
    // The attribute rule by name and layer ("生命", "基础", +3 ...): the battle's
    // actionStaticFunction::changeAttr.
    static inline std::function<void(characterClass& character, const std::string& attrName,
                                     const std::string& attrType, int value)>
        changeAttr;
    // The open shop step re-reads its prices after the discount changed: shopLevel's
    // freshTreasurePrice. Does nothing when no shop is open.
    static inline std::function<void()> freshShopPrice;

    // Runs `changeAttr`, or logs once that no attribute rule is installed.
    static void callChangeAttr(characterClass& character, const std::string& attrName, const std::string& attrType,
                               int value);
    // Runs `freshShopPrice` when installed.
    static void callFreshShopPrice();
};

}  // namespace game
