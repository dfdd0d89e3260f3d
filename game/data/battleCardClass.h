#pragma once
// One card in a deck, hand, pile, shop or reward: its own copy of the card row, an optional
// fused second card, its energy change, its minion body or spell data, four enchantment slots
// and its owner. Cards are shared records (held by std::shared_ptr); `owner` is shared, never
// copied, and only its `playerTeam` is read.
#include <memory>
#include <optional>
#include <vector>

#include "game/data/attrClass.h"
#include "game/data/cardExcel.h"
#include "game/data/characterClass.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/fieldVisit.h"
#include "game/data/magicClass.h"
#include "game/data/optText.h"

namespace game {

class battleCardClass {
public:
    cardInformation card;                    // its own copy of the card row
    std::optional<cardInformation> fuseCard; // the second card fused into it, if any
    game::cardEnergy cardEnergy;             // energy change of playing it (0 or negative)
    std::shared_ptr<characterClass> monster = std::make_shared<characterClass>();  // minion body
    magicClass magic;                        // spell data
    std::vector<optText> enchantmentList = std::vector<optText>(4);  // "空", "未解锁" or a stone's name
    std::vector<enchantmentInformation> eInfoList;  // stones applied, in the order applied
    std::shared_ptr<characterClass> owner = std::make_shared<characterClass>();  // the leader whose card it is

    battleCardClass() = default;
    // A deep copy with its own row copies, minion body, spell and slots; `owner` stays shared.
    battleCardClass(const battleCardClass& c);
    battleCardClass(battleCardClass&&) = default;
    battleCardClass& operator=(const battleCardClass&) = delete;
    battleCardClass& operator=(battleCardClass&&) = default;

    // Fills the card from a card row; `Owner` may be none (reward and shop cards).
    void initialize(const cardInformation& cInfo, std::shared_ptr<characterClass> Owner);
    // The card's side: the player's when it has no owner or its owner is on the player's side.
    bool isPlayerSide() const { return !owner || owner->playerTeam; }

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(card);
        GAME_FIELD(fuseCard);
        GAME_FIELD(cardEnergy);
        GAME_FIELD(monster);
        GAME_FIELD(magic);
        GAME_FIELD(enchantmentList);
        GAME_FIELD(eInfoList);
        GAME_FIELD(owner);
    }
};

}  // namespace game
