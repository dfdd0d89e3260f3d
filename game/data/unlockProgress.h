#pragma once
// The profile: lifetime boss count, win streak, account experience and level, one usage entry
// per card, treasure, hero and profession row (in table order), and the tutorial flags. Static
// state, saved whole in "unlockProgressInfo.json".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/cardUsage.h"
#include "game/data/fieldVisit.h"

namespace game {

class unlockProgress {
public:
    struct fields {
        int32_t killBossNum = 0;    // bosses beaten in all runs
        int32_t winningStreak = 0;  // runs cleared in a row
        int32_t experienceU = 0;    // account experience toward the next level
        int32_t levelU = 1;         // account level
        std::vector<cardUsage> cardUsageList;
        std::vector<treasureUsage> treasureUsageList;
        std::vector<heroUsage> heroUsageList;
        std::vector<professionUsage> professionUsageList;  // entry i belongs to profession row i
        bool finishCombatTutorial = false;
        bool useImageTutorial = true;  // the tutorial with picture help was chosen

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(killBossNum);
            GAME_FIELD(winningStreak);
            GAME_FIELD(experienceU);
            GAME_FIELD(levelU);
            GAME_FIELD(cardUsageList);
            GAME_FIELD(treasureUsageList);
            GAME_FIELD(heroUsageList);
            GAME_FIELD(professionUsageList);
            GAME_FIELD(finishCombatTutorial);
            GAME_FIELD(useImageTutorial);
        }
    };
    static fields state;

    static inline int32_t& killBossNum = state.killBossNum;
    static inline int32_t& winningStreak = state.winningStreak;
    static inline int32_t& experienceU = state.experienceU;
    static inline int32_t& levelU = state.levelU;
    static inline std::vector<cardUsage>& cardUsageList = state.cardUsageList;
    static inline std::vector<treasureUsage>& treasureUsageList = state.treasureUsageList;
    static inline std::vector<heroUsage>& heroUsageList = state.heroUsageList;
    static inline std::vector<professionUsage>& professionUsageList = state.professionUsageList;
    static inline bool& finishCombatTutorial = state.finishCombatTutorial;
    static inline bool& useImageTutorial = state.useImageTutorial;

    // Merges the saved usage lists with the current tables (once per process).
    static void initialize();
    // The unlock test of heroes and professions: only "击杀首领" with enough lifetime bosses.
    static bool checkUnlock(std::string_view type, int32_t param);
    // Marks a card ("卡牌") or a treasure ("宝物") as found.
    static void findNew(std::string_view name, std::string_view thing);
    // The level of the first profession entry of that name; 0 when there is none.
    static int32_t getProfessionLevel(std::string_view pName);
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
