#pragma once
// The target keywords of an action row, as the action runner resolves them: one table from the
// keyword to the kind of target list it names. A keyword the table does not hold names nothing.
#include <optional>
#include <span>
#include <string_view>

namespace game {

class targetKeyword {
public:
    enum class kind {
        enemyTarget,          // "敌方目标"
        enemyTargetMinion,    // "敌方目标随从"
        friendTarget,         // "友方目标"
        friendTargetMinion,   // "友方目标随从"
        spellTarget,          // "法术当前目标"
        spellTargetMinion,    // "法术当前目标随从"
        taunt,                // "嘲讽随从"
        enemyFrontMinion,     // "敌方最右随从"
        enemyBackMinion,      // "敌方后排随从"
        friendFrontMinion,    // "友方最右随从"
        friendBackMinion,     // "友方后排随从"
        friendFrontCharacter, // "友方前排角色"
        enemyLeader,          // "敌方首领"
        friendLeader,         // "友方首领"
        self,                 // "自己"
        allEnemies,           // "全体敌方"
        allEnemyMinions,      // "全体敌方随从"
        allFriends,           // "全体友方"
        allFriendMinions,     // "全体友方随从"
        everyone,             // "全体角色"
        randomEnemy,          // "敌方随机角色"
        randomEnemyMinion,    // "敌方随机随从"
        randomFriend,         // "友方随机角色"
        randomFriendMinion,   // "友方随机随从"
        randomAny,            // "随机角色"
        eventObject,          // "事件主体"
        attacker,             // "攻击者"
        defender,             // "受击者"
    };

    // The kind a keyword names, or nothing for a word the table does not hold.
    static std::optional<kind> of(std::string_view keyword);
    // Every keyword of the table, in its order.
    static std::span<const std::string_view> keywords();
};

}  // namespace game
