/*
 * Answers, for a battle event, which passives of a listener may fire and in what order. Small
 * tests compare the event's characters with the listener, by identity or by team; constant arrays
 * pair keys with those tests, and one table row per event points at its array. The lookup at the
 * end turns the event's number into a row. Rows only view the arrays, so these must keep static
 * lifetime.
 */
#include "game/battle/passiveEventRule.h"

#include <array>

#include "game/battle/battlefieldControl.h"
#include "game/battle/monsterIconUI.h"

namespace game {

namespace {

using view = passiveEventRule::view;
using L_t = const monsterIconUI&;

// A missing character fails both this test and the next one, so neither is the negation of the
// other: a hit without an attacker counts as neither friendly nor hostile.
bool same(const monsterIconUI* m, L_t L) { return m && m->playerTeam() == L.playerTeam(); }
bool other(const monsterIconUI* m, L_t L) { return m && m->playerTeam() != L.playerTeam(); }

bool eIsL(const view& v, L_t L) { return v.E == &L; }
bool eSame(const view& v, L_t L) { return same(v.E, L); }
bool eOther(const view& v, L_t L) { return other(v.E, L); }
// The team test alone also accepts the listener itself, so the identity check is what keeps a
// character from answering its own event as a friend.
bool eOtherFriend(const view& v, L_t L) { return v.E != &L && same(v.E, L); }
bool always(const view&, L_t) { return true; }
bool aIsL(const view& v, L_t L) { return v.A == &L; }
bool aSame(const view& v, L_t L) { return same(v.A, L); }
bool aOtherFriend(const view& v, L_t L) { return v.A != &L && same(v.A, L); }
bool dIsL(const view& v, L_t L) { return v.D == &L; }
bool dSame(const view& v, L_t L) { return same(v.D, L); }
bool dOtherFriend(const view& v, L_t L) { return v.D != &L && same(v.D, L); }

// Puts the death condition in front of another test. With monsterDie false, only the "自身" bucket
// of kQuit can still fire.
bool diedAnd(bool (*test)(const view&, L_t), const view& v, L_t L) { return v.monsterDie && test(v, L); }

// "鞭策": the listener lost hit points during the hero's turn.
bool whipped(const view& v, L_t L) {
    auto* field = battlefieldControl::instance.get();
    monsterIconUI* current = field ? field->currentCharacter.get() : nullptr;
    // Checking current first keeps a missing current character from matching a null hero.
    return v.E == &L && current && current == battlefieldControl::hero();
}

using bucket = passiveEventRule::bucket;

constexpr std::array<bucket, 4> kEnter = {{{"战吼", eIsL}, {"自带", eIsL}, {"集合", eOtherFriend}, {"敌人", eOther}}};
// When the listener itself dies, "亡语", "聚灵" and "自身" fire in that order; when an enemy dies, "敌人"
// and then "聚灵".
const std::array<bucket, 5> kQuit = {{
    {"亡语", [](const view& v, L_t L) { return diedAnd(eIsL, v, L); }},
    {"其他友方", [](const view& v, L_t L) { return diedAnd(eOtherFriend, v, L); }},
    {"敌人", [](const view& v, L_t L) { return diedAnd(eOther, v, L); }},
    {"聚灵", [](const view& v, L_t L) { return diedAnd(always, v, L); }},
    {"自身", eIsL},
}};
// Buckets are not exclusive: a listener hurt during the hero's turn fires "自身", "鞭策" and "友方",
// while a hurt teammate fires only its "友方".
constexpr std::array<bucket, 4> kLoseHP = {{{"自身", eIsL}, {"鞭策", whipped}, {"友方", eSame}, {"敌人", eOther}}};
constexpr std::array<bucket, 1> kRestoreHP = {{{"恢复", eIsL}}};
constexpr std::array<bucket, 2> kEnergy = {{{"自身", eIsL}, {"敌人", eOther}}};
constexpr std::array<bucket, 2> kTurnStart = {{{"自身", eIsL}, {"其他友方", eOtherFriend}}};
constexpr std::array<bucket, 2> kDraw = {{{"友方", eSame}, {"敌人", eOther}}};
constexpr std::array<bucket, 1> kBeforeSpell = {{{"敌人", eOther}}};
constexpr std::array<bucket, 4> kDiscard = {{{"施法", eSame}, {"友方", eSame}, {"自身", eIsL}, {"敌人", eOther}}};
// Both buckets share one test, so their place in the array alone makes "结算" run before "自身".
constexpr std::array<bucket, 2> kTurnEnd = {{{"结算", eIsL}, {"自身", eIsL}}};
// The buckets tested on the damage dealer are skipped for a crush or a tick of poison or bleeding.
const std::array<bucket, 4> kDamage = {{
    {"自身加攻", [](const view& v, L_t L) { return !v.overTime && aIsL(v, L); }},
    {"友方加攻", [](const view& v, L_t L) { return !v.overTime && aSame(v, L); }},
    {"自身减伤", dIsL},
    {"敌人减攻", [](const view& v, L_t L) { return !v.overTime && other(v.A, L); }},
}};
constexpr std::array<bucket, 2> kSelfFriends = {{{"自身", eIsL}, {"友方", eSame}}};
constexpr std::array<bucket, 1> kKill = {{{"杀戮", eIsL}}};
// The leader counts as its own teammate: attacking, it fires "出击", "自身" and "振奋", while its
// friends fire "振奋" and "其他友方".
const std::array<bucket, 4> kAfterAttack = {{
    {"出击", aIsL},
    {"自身", aIsL},
    {"振奋", [](const view& v, L_t L) { return v.A && v.A->isLeader() && same(v.A, L); }},
    {"其他友方", aOtherFriend},
}};
const std::array<bucket, 5> kBeAttacked = {{
    {"受击", dSame},
    {"自身", dIsL},
    {"友方", dSame},
    {"其他友方", dOtherFriend},
    {"敌方首领", [](const view& v, L_t L) { return v.D && v.D->isLeader() && other(v.D, L); }},
}};
// Only the one attacked may answer here: its record's attacker is the character that may
// strike back, so a passive of its friends would aim at it. Friends answer "受到攻击后".
constexpr std::array<bucket, 1> kCanCounter = {{{"反击", aIsL}}};
constexpr std::array<bucket, 3> kAfterCounter = {{{"自身", aIsL}, {"友方", aSame}, {"其他友方", aOtherFriend}}};
constexpr std::array<bucket, 2> kSacrifice = {{{"自身", eIsL}, {"其他友方", eOtherFriend}}};

// In the order of battleEvent; doPassive has none.
const std::array<passiveEventRule, battleEventCount - 1> kRules = {{
    {"战斗开始后", "战斗开始", {}},
    {"首领觉醒时", "首领觉醒", {}},
    {"进入战场时", {}, kEnter},
    {"退出战场时", {}, kQuit},
    {"失去生命时", {}, kLoseHP},
    {"回复生命时", {}, kRestoreHP},
    {"获得能量时", {}, kEnergy},
    {"能量减少时", {}, kEnergy},
    {"回合开始时", {}, kTurnStart},
    {"抽牌后", {}, kDraw},
    {"法术牌生效前", {}, kBeforeSpell},
    {"打出法术牌后", {}, kDiscard},
    {"回合结束时", {}, kTurnEnd},
    {"伤害加减", {}, kDamage},
    {"伤害乘除", {}, kDamage},
    {"圣盾抵消时", {}, kSelfFriends},
    {"击杀敌方随从时", {}, kKill},
    {"发动攻击后", {}, kAfterAttack},
    {"受到攻击后", {}, kBeAttacked},
    {"可以反击时", {}, kCanCounter},
    {"发动反击后", {}, kAfterCounter},
    {"获得护甲后", {}, kSelfFriends},
    {"牺牲随从时", {}, kSacrifice},
}};

}  // namespace

const passiveEventRule* passiveEventRule::of(battleEvent e) {
    const auto i = static_cast<int32_t>(e);
    // Rejects doPassive, which is 0, and values past the last event before they can index the
    // table.
    if (i < 1 || i >= battleEventCount) return nullptr;
    // Rows start at event 1, hence the shift: event 3 reads kRules[2], "进入战场时". Inserting an event
    // without its row at the same place would shift the later events onto wrong rules.
    return &kRules[static_cast<size_t>(i - 1)];
}

}  // namespace game
