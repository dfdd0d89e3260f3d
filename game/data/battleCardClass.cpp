/*
 * Copies cards and fills them from a card row, finding the minion or spell data by the card's
 * name.
 */
#include "game/data/battleCardClass.h"

#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"

namespace game {

// A source without a minion body gets a default one, so the copy's `monster` is never null.
battleCardClass::battleCardClass(const battleCardClass& c)
    : card(c.card),
      fuseCard(c.fuseCard),
      cardEnergy(c.cardEnergy),
      monster(std::make_shared<characterClass>(c.monster ? *c.monster : characterClass{})),
      magic(c.magic),
      enchantmentList(c.enchantmentList),
      eInfoList(c.eInfoList),
      owner(c.owner) {}

void battleCardClass::initialize(const cardInformation& cInfo, std::shared_ptr<characterClass> Owner) {
    card = cardInformation(cInfo);
    owner = std::move(Owner);
    // Must follow the `owner` assignment, because the side is read from it.
    bool side = isPlayerSide();
    // Shifts `current` as well: on a new card, energy -2 leaves both at -2.
    cardEnergy.setBasic(cInfo.energy);
    if (card.type == "随从") {
        if (auto row = findRow(loadJson::monsterAll.allMonster, card.name)) monster->initialize(*row, side);
    } else if (card.type == "法术") {
        if (auto row = findRow(loadJson::cardAll.allMagic, card.name)) magic.initialize(*row);
    }
    enchantmentList = {optText("空"), optText("空"), optText("未解锁"), optText("未解锁")};
    eInfoList.clear();
}

}  // namespace game
