#pragma once
// The current run's progress: difficulty, the pre-rolled steps, the map position, the boss of
// every row after the first, the current boss with its deck and starting minions, the battle
// pause flag, counters and the reward pools. Static state, saved whole in
// "levelProgressInfo.json".
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/awardAfterBattleClass.h"
#include "game/data/battleCardClass.h"
#include "game/data/cardExcel.h"
#include "game/data/characterClass.h"
#include "game/data/difficultyExcel.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/fieldVisit.h"
#include "game/data/levelExcel.h"
#include "game/data/monsterExcel.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"
#include "game/data/tutorialExcel.h"

namespace game {

class levelProgress {
public:
    struct fields {
        bool haveSave = false;                              // a run is stored and can be continued
        std::optional<difficultyInformation> difficulty;    // the run's difficulty row
        std::vector<std::shared_ptr<awardAfterBattleClass>> awardAfterBattleList;  // every step
        int32_t row = 0;                                    // map row
        int32_t column = 0;                                 // 0: the row's boss step; 1 and up: its steps
        int32_t finishLevelCount = 0;                       // steps finished
        std::vector<std::shared_ptr<characterClass>> bossList;  // row r fights entry r - 1
        std::shared_ptr<characterClass> bossCharacter = std::make_shared<characterClass>();  // the current enemy boss
        std::vector<std::shared_ptr<characterClass>> initialMonsterList;  // its starting minions
        std::vector<std::shared_ptr<battleCardClass>> bossDeck;           // its deck
        bool battleIsRunning = true;                        // battle pause flag: false stops the battle
        int32_t notChooseCard = 0;                          // card-reward steps skipped in this run
        int32_t experience = 0;                             // run experience
        int32_t killBossNum = 0;                            // bosses beaten in this run; 10 clears it
        std::vector<treasureInformation> treasureAwardList;  // pool: treasures for rewards and shops
        std::vector<treasureInformation> treasureREList;     // pool: treasures for random events
        std::vector<cardInformation> cardAwardListP1;        // pool: cards of the main profession
        std::vector<cardInformation> cardAwardListU;         // pool: cards of "通用"
        std::vector<enchantmentInformation> enchantmentAwardListMonster;  // pool: stones for minion cards
        std::vector<enchantmentInformation> enchantmentAwardListMagic;    // pool: stones for spell cards
        std::vector<professionPassiveInformation> ppAwardList;            // pool: profession passives
        std::vector<randomEventInformation> randomEventList;              // pool: random events
        std::vector<suggestInformation> suggestList;                      // advice lines, shuffled
        int32_t suggestIndex = 0;                                         // the advice line shown now

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(haveSave);
            GAME_FIELD(difficulty);
            GAME_FIELD(awardAfterBattleList);
            GAME_FIELD(row);
            GAME_FIELD(column);
            GAME_FIELD(finishLevelCount);
            GAME_FIELD(bossList);
            GAME_FIELD(bossCharacter);
            GAME_FIELD(initialMonsterList);
            GAME_FIELD(bossDeck);
            GAME_FIELD(battleIsRunning);
            GAME_FIELD(notChooseCard);
            GAME_FIELD(experience);
            GAME_FIELD(killBossNum);
            GAME_FIELD(treasureAwardList);
            GAME_FIELD(treasureREList);
            GAME_FIELD(cardAwardListP1);
            GAME_FIELD(cardAwardListU);
            GAME_FIELD(enchantmentAwardListMonster);
            GAME_FIELD(enchantmentAwardListMagic);
            GAME_FIELD(ppAwardList);
            GAME_FIELD(randomEventList);
            GAME_FIELD(suggestList);
            GAME_FIELD(suggestIndex);
        }
    };
    static fields state;

    static inline bool& haveSave = state.haveSave;
    static inline std::optional<difficultyInformation>& difficulty = state.difficulty;
    static inline std::vector<std::shared_ptr<awardAfterBattleClass>>& awardAfterBattleList = state.awardAfterBattleList;
    static inline int32_t& row = state.row;
    static inline int32_t& column = state.column;
    static inline int32_t& finishLevelCount = state.finishLevelCount;
    static inline std::vector<std::shared_ptr<characterClass>>& bossList = state.bossList;
    static inline std::shared_ptr<characterClass>& bossCharacter = state.bossCharacter;
    static inline std::vector<std::shared_ptr<characterClass>>& initialMonsterList = state.initialMonsterList;
    static inline std::vector<std::shared_ptr<battleCardClass>>& bossDeck = state.bossDeck;
    static inline bool& battleIsRunning = state.battleIsRunning;
    static inline int32_t& notChooseCard = state.notChooseCard;
    static inline int32_t& experience = state.experience;
    static inline int32_t& killBossNum = state.killBossNum;
    static inline std::vector<treasureInformation>& treasureAwardList = state.treasureAwardList;
    static inline std::vector<treasureInformation>& treasureREList = state.treasureREList;
    static inline std::vector<cardInformation>& cardAwardListP1 = state.cardAwardListP1;
    static inline std::vector<cardInformation>& cardAwardListU = state.cardAwardListU;
    static inline std::vector<enchantmentInformation>& enchantmentAwardListMonster = state.enchantmentAwardListMonster;
    static inline std::vector<enchantmentInformation>& enchantmentAwardListMagic = state.enchantmentAwardListMagic;
    static inline std::vector<professionPassiveInformation>& ppAwardList = state.ppAwardList;
    static inline std::vector<randomEventInformation>& randomEventList = state.randomEventList;
    static inline std::vector<suggestInformation>& suggestList = state.suggestList;
    static inline int32_t& suggestIndex = state.suggestIndex;

    // Lays out a whole run on difficulty position `d`: pools, every step pre-rolled, one boss per
    // row after the first, the advice lines. Expects player.initialize to have run; the caller
    // saves.
    static void initialize(int d);
    // Builds the current boss from its row, scaled by the difficulty and the map row.
    static void setCurrentBoss(const bossInformation& bInfo);
    // Builds the current boss's deck; its minions are scaled by the difficulty.
    static void setBossDeck(const bossInformation& bInfo);
    // Builds the current boss's starting minions, shown in the boss preview.
    static void setInitialMonsterList(const bossInformation& bInfo);
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
