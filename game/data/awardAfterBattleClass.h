#pragma once
// One step of a run: the award cell of one level row and column and everything its screen will
// offer, rolled once at run set-up and saved with the run, so a continued game offers the same
// goods. Step screens write back the chosen option, the deletion price, the shop refresh and
// the event goods handed out. Shared between the run's step list and the open step screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/attrShopExcel.h"
#include "game/data/battleCardClass.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/fieldVisit.h"
#include "game/data/levelExcel.h"
#include "game/data/optText.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"

namespace game {

class awardAfterBattleClass {
public:
    int32_t row = 0;              // level-table row (row 0 is the first)
    int32_t column = 0;           // 1-based position of the award cell in the row
    optText awardList;            // the cell: one award name, or two joined by "，"
    optText selectedLevel;        // the option chosen on a two-option step; nothing until chosen
    std::vector<treasureInformation> treasureList;              // treasure choice
    std::vector<std::shared_ptr<battleCardClass>> cardList;     // card choice (3)
    std::vector<enchantmentInformation> enchantmentList;        // stone choice, or a stone reward
    int32_t deleteCardPrice = 0;  // price of the next card deletion on this step
    int32_t goodsIndex = 0;       // first goods a shop shows: 0, or 4 after its refresh
    std::vector<attrShopInformation> attrInShopList;            // attribute shop (8)
    std::vector<treasureInformation> treasureInShopList;        // treasure shop (8)
    std::vector<std::shared_ptr<battleCardClass>> cardInShopList;  // card shop (8)
    std::vector<enchantmentInformation> magicEInShopList;       // spell-stone shop (8)
    std::vector<enchantmentInformation> monsterEInShopList;     // minion-stone shop (8)
    std::optional<randomEventInformation> randomEvent;          // the event of a random-event step
    std::vector<attrShopInformation> attrInRE;                  // "加属性" event (1)
    std::vector<treasureInformation> treasureInRE;              // "特殊宝物" event
    std::vector<std::shared_ptr<battleCardClass>> cardInRE;     // "通用牌" event (3)
    std::vector<enchantmentInformation> enchantmentInRE;        // "特殊附魔" event
    std::vector<professionPassiveInformation> professionPassiveList;  // build choice

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(row);
        GAME_FIELD(column);
        GAME_FIELD(awardList);
        GAME_FIELD(selectedLevel);
        GAME_FIELD(treasureList);
        GAME_FIELD(cardList);
        GAME_FIELD(enchantmentList);
        GAME_FIELD(deleteCardPrice);
        GAME_FIELD(goodsIndex);
        GAME_FIELD(attrInShopList);
        GAME_FIELD(treasureInShopList);
        GAME_FIELD(cardInShopList);
        GAME_FIELD(magicEInShopList);
        GAME_FIELD(monsterEInShopList);
        GAME_FIELD(randomEvent);
        GAME_FIELD(attrInRE);
        GAME_FIELD(treasureInRE);
        GAME_FIELD(cardInRE);
        GAME_FIELD(enchantmentInRE);
        GAME_FIELD(professionPassiveList);
    }
};

}  // namespace game
