/*
 * Translates the target words of action rows into enum values by scanning one constant table, and
 * lists those words from a second array derived from it at compile time, so the two cannot drift
 * apart.
 */
#include "game/battle/targetKeyword.h"

#include <array>
#include <utility>

namespace game {

namespace {

using k = targetKeyword::kind;

// The size is written by hand: raising it without adding a row would leave an empty word paired
// with enemyTarget, the enumerator of value 0.
constexpr std::array<std::pair<std::string_view, k>, 28> kTable = {{
    {"敌方目标", k::enemyTarget},
    {"敌方目标随从", k::enemyTargetMinion},
    {"友方目标", k::friendTarget},
    {"友方目标随从", k::friendTargetMinion},
    {"法术当前目标", k::spellTarget},
    {"法术当前目标随从", k::spellTargetMinion},
    {"嘲讽随从", k::taunt},
    {"敌方最右随从", k::enemyFrontMinion},
    {"敌方后排随从", k::enemyBackMinion},
    {"友方最右随从", k::friendFrontMinion},
    {"友方后排随从", k::friendBackMinion},
    {"友方前排角色", k::friendFrontCharacter},
    {"敌方首领", k::enemyLeader},
    {"友方首领", k::friendLeader},
    {"自己", k::self},
    {"全体敌方", k::allEnemies},
    {"全体敌方随从", k::allEnemyMinions},
    {"全体友方", k::allFriends},
    {"全体友方随从", k::allFriendMinions},
    {"全体角色", k::everyone},
    {"敌方随机角色", k::randomEnemy},
    {"敌方随机随从", k::randomEnemyMinion},
    {"友方随机角色", k::randomFriend},
    {"友方随机随从", k::randomFriendMinion},
    {"随机角色", k::randomAny},
    {"事件主体", k::eventObject},
    {"攻击者", k::attacker},
    {"受击者", k::defender},
}};

constexpr std::array<std::string_view, kTable.size()> words() {
    std::array<std::string_view, kTable.size()> out{};
    for (size_t i = 0; i < kTable.size(); ++i) out[i] = kTable[i].first;
    return out;
}

// Needs static storage because keywords() hands out a span over it.
constexpr std::array<std::string_view, kTable.size()> kWords = words();

}  // namespace

// Compares whole words, so "敌方目标" never matches the longer "敌方目标随从", and row order does not matter
// while words stay unique.
std::optional<targetKeyword::kind> targetKeyword::of(std::string_view keyword) {
    for (const auto& [word, kind] : kTable)
        if (word == keyword) return kind;
    return std::nullopt;
}

std::span<const std::string_view> targetKeyword::keywords() { return kWords; }

}  // namespace game
