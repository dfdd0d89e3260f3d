/*
 * Sets the run modifiers back to their starting values: thirteen passive keywords with count 1,
 * four numbers read from the parameter table by row name, the rest to fixed values. The parameter
 * table must be loaded first, and the two battle speeds are left as they were.
 */
#include "game/data/gameParam.h"

#include "game/data/loadJson.h"
#include "game/data/textHelper.h"

namespace game {

gameParam::fields gameParam::state;

const std::array<std::string_view, 13>& gameParam::keyWords() {
    static const std::array<std::string_view, 13> words = {"战吼", "集合", "亡语", "聚灵", "出击", "振奋", "施法",
                                                            "结算", "受击", "鞭策", "杀戮", "恢复", "反击"};
    return words;
}

void gameParam::initialize() {
    keyWordPassiveList.clear();
    for (auto word : keyWords()) keyWordPassiveList.push_back({optText(word), 1});
    // A later row of the same name overwrites an earlier one.
    for (const auto& p : loadJson::paramAll.allParam) {
        // A name without a row in the table leaves its member at the value it had before the call.
        if (p.name == "回血奖励") healAward = textHelper::toInt(p.value);
        else if (p.name == "金钱奖励") goldAward = textHelper::toInt(p.value);
        else if (p.name == "删牌价格增长") deleteCardPriceGrow = textHelper::toInt(p.value);
        else if (p.name == "商品刷新价格") freshShop = textHelper::toInt(p.value);
    }
    discount = 100;
    extraShield = 0;
    notConsume = false;
    notCleanEnergy = false;
    strongForever = false;
    poisonForever = false;
    goldAfterBattle = 0;
}

}  // namespace game
