// actionControl: resolving a target keyword into the characters it names.
#include "engine/core/Random.h"
#include "game/battle/actionControl.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/targetKeyword.h"

namespace game {

namespace {

// Resolves a target keyword, as seen from the acting character's side, and appends the matching
// characters to the caller's list. The function first gathers the leaders, the stored targets and
// ways to read both rows, then a switch picks from them. In a row the last entry is the front and
// the first is the back. A keyword that matches nobody adds nothing, so callers must expect an
// empty result.
bool hidden(const monsterIconUI* m) { return m->haveBuff("隐匿"); }

// The checked way into a list: unset targets, absent leaders and empty record fields can be handed
// over as they are and are dropped here.
void push(std::vector<monsterIconUI*>& list, monsterIconUI* m) {
    if (monsterIconUI::exists(m)) list.push_back(m);
}

// Takes row members without the existence test that push makes. Hidden ones are left out only when
// the caller asks for it.
void pushAll(std::vector<monsterIconUI*>& list, const std::vector<monsterIconUI*>& from, bool skipHidden = false) {
    for (monsterIconUI* m : from)
        if (!skipHidden || !hidden(m)) list.push_back(m);
}

// One uniform pick, only when there is a candidate.
void pushOneOf(std::vector<monsterIconUI*>& list, const std::vector<monsterIconUI*>& candidates) {
    if (candidates.empty()) return;
    list.push_back(candidates[static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(candidates.size())))]);
}

// The member pointer lets one lookup serve the subject, attacker and defender cases. A missing
// record gives null, which push then drops.
monsterIconUI* recordField(int32_t index, engine::Ref<monsterIconUI> battleData::*field) {
    const battleData* r = battleDataRecord::find(index);
    return r ? (r->*field).get() : nullptr;
}

}  // namespace

// Entries are appended and the list is never cleared, so what the caller already holds stays in
// front.
void actionControl::getTargetList(std::string_view targetType, int32_t index, std::vector<monsterIconUI*>& targetList) {
    using k = targetKeyword::kind;
    std::optional<k> kind = targetKeyword::of(targetType);
    monsterIconUI* actor = self();
    // An actor is needed even for keywords that do not depend on a side.
    if (!kind || !actor) return;
    const bool side = actor->playerTeam();
    monsterIconUI* ownLeader = battlefieldControl::leaderOf(side);
    monsterIconUI* otherLeader = battlefieldControl::leaderOf(!side);
    // The rows are read when a case calls for them, and each call gives the list for the side
    // relative to the actor.
    auto own = [side] { return monsterControl::minions(side); };
    auto other = [side] { return monsterControl::minions(!side); };
    monsterIconUI* enemy = enemyTarget.get();
    monsterIconUI* friendly = friendTarget.get();
    auto* rows = monsterControl::instance.get();
    // The spell's target lives on the shared monsterControl instance and counts as unset when that
    // instance is absent.
    monsterIconUI* spell = rows ? rows->magicCurrentTarget.get() : nullptr;
    auto& out = targetList;

    switch (*kind) {
        case k::enemyTarget: push(out, enemy); break;
        case k::enemyTargetMinion:
            // A leader as the stored target yields nothing; no minion is chosen in its place.
            if (enemy && !enemy->isLeader()) push(out, enemy);
            break;
        case k::friendTarget: push(out, friendly); break;
        case k::friendTargetMinion:
            if (friendly && !friendly->isLeader()) push(out, friendly);
            break;
        // The first target that is set wins: the spell's own, then the friendly one, then the
        // enemy one. Existence is tested only after the choice, so a set target that is gone does
        // not fall through to the next.
        case k::spellTarget: push(out, spell ? spell : friendly ? friendly : enemy); break;
        case k::spellTargetMinion: push(out, spell ? spell : friendly); break;
        case k::taunt:
        case k::enemyFrontMinion: {
            std::vector<monsterIconUI*> row = other();
            // Walks from the front to the back and takes the first minion that is not hidden: in a
            // row a, b, c with c hidden, the result is b.
            for (auto it = row.rbegin(); it != row.rend(); ++it)
                if (!hidden(*it)) {
                    out.push_back(*it);
                    return;
                }
            // Reached only when no visible minion stands in the row. Taunt then falls back to the
            // leader unless it is hidden, while enemyFrontMinion stays empty.
            if (*kind == k::taunt && otherLeader && !hidden(otherLeader)) push(out, otherLeader);
            break;
        }
        case k::enemyBackMinion:
            // The same search from the other end, so the rearmost visible minion is taken.
            for (monsterIconUI* m : other())
                if (!hidden(m)) {
                    out.push_back(m);
                    break;
                }
            break;
        case k::friendFrontMinion: {
            std::vector<monsterIconUI*> row = own();
            // Stealth is not considered when picking from the actor's own row.
            if (!row.empty()) out.push_back(row.back());
            break;
        }
        case k::friendBackMinion: {
            std::vector<monsterIconUI*> row = own();
            if (!row.empty()) out.push_back(row.front());
            break;
        }
        case k::friendFrontCharacter: {
            std::vector<monsterIconUI*> row = own();
            // The leader stands in as the front character only when the row is empty.
            if (!row.empty()) out.push_back(row.back());
            else push(out, ownLeader);
            break;
        }
        case k::enemyLeader: push(out, otherLeader); break;
        case k::friendLeader: push(out, ownLeader); break;
        case k::self: push(out, actor); break;
        case k::allEnemies:
            // The leader comes before its minions, which matters to a caller that works through
            // the list in order.
            push(out, otherLeader);
            pushAll(out, other());
            break;
        case k::allEnemyMinions: pushAll(out, other()); break;
        case k::allFriends:
            push(out, ownLeader);
            pushAll(out, own());
            break;
        case k::allFriendMinions: pushAll(out, own()); break;
        case k::everyone:
            // The order here is fixed and does not turn with the actor's side: hero, boss, the
            // player's row, then the enemy row.
            push(out, battlefieldControl::hero());
            push(out, battlefieldControl::boss());
            pushAll(out, monsterControl::minions(true));
            pushAll(out, monsterControl::minions(false));
            break;
        case k::randomEnemy: {
            // Only the player's side respects stealth when it picks at random.
            std::vector<monsterIconUI*> candidates;
            push(candidates, otherLeader);
            // The flag is the actor's side, so true for the player skips hidden minions. The
            // leader was added above without a stealth test.
            pushAll(candidates, other(), side);
            pushOneOf(out, candidates);
            break;
        }
        case k::randomEnemyMinion: {
            std::vector<monsterIconUI*> candidates;
            // If every enemy minion is hidden from the player, the candidates are empty and
            // nothing is picked.
            pushAll(candidates, other(), side);
            pushOneOf(out, candidates);
            break;
        }
        case k::randomFriend: {
            std::vector<monsterIconUI*> candidates;
            // The leader has the same chance as each single minion, and hidden friends stay
            // eligible.
            push(candidates, ownLeader);
            pushAll(candidates, own());
            pushOneOf(out, candidates);
            break;
        }
        case k::randomFriendMinion: pushOneOf(out, own()); break;
        case k::randomAny: {
            std::vector<monsterIconUI*> candidates;
            push(candidates, battlefieldControl::hero());
            push(candidates, battlefieldControl::boss());
            // The filter is tied to the row, not to the actor: hidden minions on the player's side
            // are skipped, those in the enemy row are not.
            pushAll(candidates, monsterControl::minions(true), true);
            pushAll(candidates, monsterControl::minions(false));
            pushOneOf(out, candidates);
            break;
        }
        // These three depend on index; without a matching record they add nothing.
        case k::eventObject: push(out, recordField(index, &battleData::eventObject)); break;
        case k::attacker: push(out, recordField(index, &battleData::attacker)); break;
        case k::defender: push(out, recordField(index, &battleData::defender)); break;
    }
}

}  // namespace game
