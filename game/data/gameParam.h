#pragma once
// The run's modifiers and the battle speed: counts of the thirteen passive keywords, the price
// factor, extra armour and the flags that treasures, profession passives, events and shop goods
// switch on. Static state, saved whole in "gameParamInfo.json".
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/data/fieldVisit.h"
#include "game/data/optText.h"

namespace game {

// A passive keyword with how many times a player-side event of that keyword reaches the
// passives (below 1: not at all).
struct keyWordPassive {
    optText keyWord;
    int32_t count = 1;

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(keyWord);
        GAME_FIELD(count);
    }
};

class gameParam {
public:
    // The thirteen passive keywords, in their order.
    static const std::array<std::string_view, 13>& keyWords();

    struct fields {
        int32_t timeScale = 1;        // battle speed, 1 to 4
        int32_t timeScaleBefore = 1;  // the speed to restore when the next battle starts
        std::vector<keyWordPassive> keyWordPassiveList;
        int32_t healAward = 0;            // parameter "回血奖励"
        int32_t goldAward = 0;            // parameter "金钱奖励"
        int32_t discount = 100;           // shop price factor in percent; never below 0
        int32_t deleteCardPriceGrow = 0;  // parameter "删牌价格增长"
        int32_t extraShield = 0;          // armour added to every armour gain on the player's side
        int32_t freshShop = 0;            // parameter "商品刷新价格"
        bool notConsume = false;          // a consumed hero spell may go to the discard pile instead
        bool notCleanEnergy = false;      // the hero keeps unspent energy at turn end
        bool strongForever = false;       // "强化" loses no stacks at turn end
        bool poisonForever = false;       // "中毒" loses no stacks at turn end
        int32_t goldAfterBattle = 0;      // extra gold after every won battle

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(timeScale);
            GAME_FIELD(timeScaleBefore);
            GAME_FIELD(keyWordPassiveList);
            GAME_FIELD(healAward);
            GAME_FIELD(goldAward);
            GAME_FIELD(discount);
            GAME_FIELD(deleteCardPriceGrow);
            GAME_FIELD(extraShield);
            GAME_FIELD(freshShop);
            GAME_FIELD(notConsume);
            GAME_FIELD(notCleanEnergy);
            GAME_FIELD(strongForever);
            GAME_FIELD(poisonForever);
            GAME_FIELD(goldAfterBattle);
        }
    };
    static fields state;

    static inline int32_t& timeScale = state.timeScale;
    static inline int32_t& timeScaleBefore = state.timeScaleBefore;
    static inline std::vector<keyWordPassive>& keyWordPassiveList = state.keyWordPassiveList;
    static inline int32_t& healAward = state.healAward;
    static inline int32_t& goldAward = state.goldAward;
    static inline int32_t& discount = state.discount;
    static inline int32_t& deleteCardPriceGrow = state.deleteCardPriceGrow;
    static inline int32_t& extraShield = state.extraShield;
    static inline int32_t& freshShop = state.freshShop;
    static inline bool& notConsume = state.notConsume;
    static inline bool& notCleanEnergy = state.notCleanEnergy;
    static inline bool& strongForever = state.strongForever;
    static inline bool& poisonForever = state.poisonForever;
    static inline int32_t& goldAfterBattle = state.goldAfterBattle;

    // Resets the run modifiers at run start (the battle speed is kept).
    static void initialize();
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
