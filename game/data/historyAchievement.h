#pragma once
// Achievement progress across runs: one entry per achievement row, counted by twelve event
// operations that the battle, the item views, the adventure and the settlement call, and the
// list of entries finished since the current run began (drained by the game-over screen).
// Static state, saved in "historyAchievementInfo.json".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/achievementExcel.h"
#include "game/data/fieldVisit.h"

namespace game {

class battleCardClass;
class characterClass;

// Progress of one achievement.
class achievementData {
public:
    achievementInformation achievementInfo;  // a copy of the table row
    int32_t currentCount = 0;
    bool finish = false;  // the target was reached; never counted again

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(achievementInfo);
        GAME_FIELD(currentCount);
        GAME_FIELD(finish);
    }
};

class historyAchievement {
public:
    struct fields {
        std::vector<std::shared_ptr<achievementData>> achievementList;      // one per row, table order
        std::vector<std::shared_ptr<achievementData>> tempAchievementList;  // finished in this run

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(achievementList);
            GAME_FIELD(tempAchievementList);
        }
    };
    static fields state;

    static inline std::vector<std::shared_ptr<achievementData>>& achievementList = state.achievementList;
    static inline std::vector<std::shared_ptr<achievementData>>& tempAchievementList = state.tempAchievementList;

    // Merges saved progress with the current achievement table (once per process).
    static void initialize();
    // Finishes an entry that reached its target and puts it on the finished-in-this-run list.
    static void checkFinish(achievementData& ad);
    // Resets every unfinished entry whose reset word is `clearType`.
    static void clearCount(std::string_view clearType);

    // "玩家造成伤害": a hit above 0 damage (counted for player-side attackers), then the
    // "造成伤害后" reset. The battle passes the characters of its two handles.
    static void causeDamageEvent(const characterClass& attacker, const characterClass& defender, int32_t damageValue,
                                 std::string_view damageType, std::string_view actionType);
    // "通关": a run that killed 10 bosses reaches the game-over screen.
    static void clearanceEvent();
    // "击败首领": a boss win outside the tutorial, after the battle's values were reset.
    static void battleSuccessEvent(std::string_view boss, int32_t turn, int32_t magicNum, int32_t monsterNum);
    // "出牌": the hero plays a card.
    static void heroDiscardEvent(const battleCardClass& bCard);
    // "删牌": a card left the deck through the delete mode.
    static void deleteCardEvent();
    // "精通卡牌": `num` deck cards newly mastered.
    static void masterCardEvent(int32_t num);
    // "加buff": a buff was put on a character; `num` is its stack count after the addition.
    static void addBuffEvent(const characterClass& monster, std::string_view buffName, int32_t num);
    // "随机事件": an event of kind `type` paid out.
    static void randomEventEvent(std::string_view type);
    // "勇者护甲": the hero's armour after an addition.
    static void addShieldEvent(int32_t num);
    // "加能量": a change of the hero's energy (only gains count).
    static void changeEnergyEvent(int32_t num);
    // "玩家回复生命": a heal of a player-side character, before the cap.
    static void restoreHPEvent(const characterClass& monster, int32_t value);
    // "勇者属性": the hero's attribute `name` changed; `num` is the value reported.
    static void changeAttrEvent(std::string_view name, int32_t num);

    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
