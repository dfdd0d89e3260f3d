#pragma once
// One step of a run: the award cell of one level row and column and everything its screen will
// offer, rolled once at run set-up and saved with the run, so a continued game offers the same
// goods. Step screens write back the chosen option, the deletion price, the shop refresh and
// the event goods handed out. Shared between the run's step list and the open step screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

    // Binds the record to level row `r`, 1-based column `c`, and pre-rolls every option of its
    // cell from the run pools (run set-up only).
    void initialize(int r, int c);
    // Pre-rolls one option by its award kind.
    void setAward(const awardInformation& aInfo);
    // The pre-rolls of the option kinds; draws are from the shared generator. A draw that finds
    // an empty list is skipped and logged, so the step offers what it got.
    void setTreasureAward(const awardInformation& aInfo);
    void setCardAward(const awardInformation& aInfo);
    void setEnchantmentAward(const awardInformation& aInfo);
    void setPPAward(const awardInformation& aInfo);
    void setEnchantmentInShop(const awardInformation& aInfo);  // one batch of four
    void setAttrInShop();                                      // one batch of four
    void setCardInShop();                                      // one batch of four
    void setTreasureInShop();                                  // one batch of four
    void setRandomEvent();
    void eAward(const awardInformation& aInfo);

    // The quality a card slot rolls from x in [0, 100): x <= a "普通", x <= a + b "稀有", else
    // "传说".
    static std::string cardQuality(int x, int a, int b);
    // A count parameter: its whole number, or 3 when empty or not a number.
    static int countParam(std::string_view text);
    // The list an option kind fills ("cardList", "enchantmentList", ...); empty for the kinds
    // that pre-roll nothing. Two options of one cell must not share one.
    static std::string filledList(const awardInformation& aInfo);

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
