#pragma once
// The current run's hero: hero row, the two professions, the hero's body, gold, profession
// passives, treasures, the deck, the starting picks shown when the run opens and the stones in
// the bag. Static state, saved whole in "playerInfo.json".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/battleCardClass.h"
#include "game/data/characterClass.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/fieldVisit.h"
#include "game/data/heroExcel.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"

namespace game {

class player {
public:
    // The saved fields, kept together so a read can be undone and defaults restored at once.
    struct fields {
        std::optional<heroInformation> hero;                 // the hero's table row
        std::optional<professionInformation> profession1;    // the run's profession
        std::optional<professionInformation> profession2;    // the second profession
        std::shared_ptr<characterClass> playerCharacter;     // the hero's body; the battle uses it itself
        int32_t gold = 200;
        std::vector<professionPassiveInformation> professionPassiveList;  // chosen in this run
        std::vector<treasureInformation> treasureList;
        std::vector<std::shared_ptr<battleCardClass>> deck;  // every card's owner is playerCharacter
        std::vector<std::shared_ptr<battleCardClass>> initialCard;  // one card of each starting pick
        std::vector<enchantmentInformation> enchantmentList;  // stones in the bag, not yet applied

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(hero);
            GAME_FIELD(profession1);
            GAME_FIELD(profession2);
            GAME_FIELD(playerCharacter);
            GAME_FIELD(gold);
            GAME_FIELD(professionPassiveList);
            GAME_FIELD(treasureList);
            GAME_FIELD(deck);
            GAME_FIELD(initialCard);
            GAME_FIELD(enchantmentList);
        }
    };
    static fields state;

    static inline std::optional<heroInformation>& hero = state.hero;
    static inline std::optional<professionInformation>& profession1 = state.profession1;
    static inline std::optional<professionInformation>& profession2 = state.profession2;
    static inline std::shared_ptr<characterClass>& playerCharacter = state.playerCharacter;
    static inline int32_t& gold = state.gold;
    static inline std::vector<professionPassiveInformation>& professionPassiveList = state.professionPassiveList;
    static inline std::vector<treasureInformation>& treasureList = state.treasureList;
    static inline std::vector<std::shared_ptr<battleCardClass>>& deck = state.deck;
    static inline std::vector<std::shared_ptr<battleCardClass>>& initialCard = state.initialCard;
    static inline std::vector<enchantmentInformation>& enchantmentList = state.enchantmentList;

    // Starts the run's hero; `p1` is the position of the profession in the profession table.
    static void initialize(const heroInformation& heroInfo, int p1);
    // Builds the starting deck from the card table and the profession's level.
    static void setDeck();
    // Applies an out-of-battle action (of a hero, treasure, profession passive or event).
    static void playerOutBattleAcion(const std::string& actionType, const std::string& param1, const std::string& param2);
    // Gives the hero a passive for the run.
    static void playerAddPassive(const std::string& passiveName);
    // The run's second profession when it has one of its own: a run without one stores the
    // main profession there, which the views must not show twice.
    static const professionInformation* secondProfession() {
        if (!profession2 || profession2->name.empty()) return nullptr;
        if (profession1 && profession1->name == profession2->name) return nullptr;
        return &*profession2;
    }
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
