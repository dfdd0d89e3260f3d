#pragma once
// The card table ("json/card"): the cards, the keyword tips and the spell data of spell cards.
#include <cstdint>
#include <vector>

#include "game/data/excelHolder.h"
#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// One card row.
struct cardInformation {
    optText name;        // the key by which monster and spell rows, usage entries and decks find it
    optText profession;  // owning profession, "通用" (any) or "初始" (starting cards)
    optText type;        // "随从" (minion card) or "法术" (spell card)
    optText quality;     // "普通", "稀有" or "传说"
    optText des;
    optText desParam;     // values the card view puts into the description
    int32_t energy = 0;   // energy change of playing it, 0 or negative
    optText word;         // a tag word; "干扰" marks an interference card
    int32_t unlock = 0;   // level from which it is offered; 1 or less: from the start
    optText passive;      // "，"-list of passives its leader gains while it is in the deck
    int32_t initialDeck = 0;  // copies in the starting deck (profession "初始")
    optText image;
    int32_t priority = 0;  // the enemy boss plays the first playable card with the highest

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(profession);
        GAME_FIELD(type);
        GAME_FIELD(quality);
        GAME_FIELD(des);
        GAME_FIELD(desParam);
        GAME_FIELD(energy);
        GAME_FIELD(word);
        GAME_FIELD(unlock);
        GAME_FIELD(passive);
        GAME_FIELD(initialDeck);
        GAME_FIELD(image);
        GAME_FIELD(priority);
    }
};

// A keyword tip: the keyword as written in descriptions and its explanation.
struct tipsInformation {
    optText key;
    optText des;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(key);
        GAME_FIELD(des);
    }
};

// Spell data of a spell card, keyed by the card name.
struct magicInformation {
    optText name;
    int32_t returnToHand = 0;  // percent chance to return to the hand
    optText feature;           // "，"-list of "消耗", "临时", "返回", "固有", "保留"
    optText actionList;        // "，"-list of action names

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(name);
        GAME_FIELD(returnToHand);
        GAME_FIELD(feature);
        GAME_FIELD(actionList);
    }
};

class cardExcel : public excelHolder {
public:
    std::vector<cardInformation> allCard;
    std::vector<tipsInformation> allTips;
    std::vector<magicInformation> allMagic;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(allCard);
        GAME_FIELD(allTips);
        GAME_FIELD(allMagic);
    }
};

}  // namespace game
